#pragma once

#include "core/document/CsvExport.h"
#include "core/document/Entry.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace kesora {

class ArchiveReader;
class ArchiveWriter;

/// The card of the last read: a 16-bit value (3 after a read), the IDm and the PMm.
struct CardHeader
{
    quint16 value = 0;
    Idm idm{};
    Idm pmm{};

    bool operator==(const CardHeader &) const = default;
};

/// One line of the balance list: every history record of the last read, with or without entry.
struct BalanceRecord
{
    std::optional<qint64> dateTime; ///< none when the record's date bits are impossible
    QString terminalName;
    QString processName;
    qint32 charge = 0;  ///< magnitude of a negative fare, else 0
    qint32 payment = 0; ///< the fare when it is 0 or more, else 0
    qint32 balance = 0;
    std::uint8_t terminalKind = 0; ///< the codes behind the names, for a code no name is known for
    std::uint8_t processKind = 0;

    bool operator==(const BalanceRecord &) const = default;
};

/// The green-car ticket found on the last card read; absent while both "from" codes are 0.
struct GreenTicketInfo
{
    quint8 fromLineCode = 0;
    quint8 fromStationCode = 0;
    quint8 toLineCode = 0;
    quint8 toStationCode = 0;
    std::optional<qint64> purchaseTime; ///< none when the record's time bits are impossible
    qint32 price = 0;
    quint8 touchLineCode = 0;
    quint8 touchStationCode = 0;
    std::optional<qint64> touchTime;
    QString fromStationName;
    QString toStationName;
    QString touchStationName;

    bool isPresent() const { return fromLineCode != 0 || fromStationCode != 0; }
};

/// What an entry file says about itself, as found by ClaimData::Read.
struct EntryFileInfo
{
    int version = 0;       ///< 1, 2 or 3
    qint32 keepDate = 0;   ///< non-zero in print-history copies
    qint64 storedDate = 0; ///< the application date as stored, used only when keepDate is set
};

/// The claim: application date, entries in display and print order, and what the last card
/// read left behind (card header, green ticket, balance list), which is never stored.
class ClaimData
{
public:
    ClaimData();

    qint64 applicationDate = 0;
    CardHeader cardHeader;
    GreenTicketInfo greenTicket;
    EntryList entries;
    QList<BalanceRecord> balanceList;

    /// Empties entries and balances, zeroes the card header, marks the green ticket absent and
    /// sets the application date to now; the green ticket's other fields stay.
    void Clear();

    /// Sum of the fares of the claimed entries.
    qint64 ClaimTotal() const;

    /// Writes an entry file (always the newest version). With historyCopy only claimed entries
    /// are written and the application date is marked to be kept. Throws ArchiveException;
    /// a claim without entries fails before anything is written.
    void Write(ArchiveWriter &archive, bool historyCopy) const;

    /// Replaces the application date and entries with those of an entry file of any version.
    /// Throws ArchiveException and leaves the claim empty on any failure.
    EntryFileInfo Read(ArchiveReader &archive);

    /// Writes the entries as CSV with the settings' columns, claimed-only choice, header and
    /// encoding: every value in double quotes (inner quotes doubled), lines ending CR LF.
    /// Written through a temporary file, so a failed export keeps a previous file.
    CsvExportResult ExportCsv(const AppSettings &settings, const QString &path) const;
    CsvExportResult ExportCsv(const CsvOptions &options, const QString &path) const;
    /// The CSV text before encoding; empty when there is no entry or no column.
    QString CsvText(const CsvOptions &options) const;
};

/// Sum of the fares of the claimed entries of a list.
qint64 SumClaimedFares(const EntryList &entries);

/// Yen amount with a separator between every group of three digits, padded to six places as
/// the printed forms expect: 1234 -> " 1,234", 500 -> "   500", 1234567 -> "1,234,567". A
/// negative amount carries one leading minus ("-1,234"). Takes 64 bits, so totals never clamp.
QString FormatAmount(qint64 value);

} // namespace kesora
