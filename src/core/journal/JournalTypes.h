#pragma once

#include "core/document/Entry.h"
#include "core/history/HistoryRecord.h"

#include <QHashFunctions>
#include <QDate>
#include <QList>

#include <optional>

namespace kesora {

/// A card trip as a claim knows it: the card, the record's serial and its date. A claim entry
/// carries no record bytes, so this is what printed and deleted trips are remembered by.
struct TripKey
{
    Idm idm{};
    qint32 serial = 0;
    qint64 dateTime = 0;

    bool operator==(const TripKey &) const = default;
};

inline size_t qHash(const TripKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, qHashRange(key.idm.begin(), key.idm.end()), key.serial, key.dateTime);
}

/// True for an entry that came from a card record (a hand-made line has no trip key).
bool IsCardTrip(const Entry &entry);
TripKey TripKeyOf(const Entry &entry);

/// The card's IDm as 16 upper-case hex digits, and back (nothing for any other text).
QString IdmHex(const Idm &idm);
std::optional<Idm> IdmFromHex(const QString &text);

/// One successful card read as the journal keeps it.
struct JournalRead
{
    Idm idm{};
    Idm pmm{};
    QList<Block> history; ///< block order: newest first; an empty block ends it
    Block greenTicket{};  ///< all zero when the card has none
    qint64 readAt = 0;    ///< seconds since 1970 UTC
};

/// A card the journal knows.
struct JournalCard
{
    Idm idm{};
    QDate firstDate; ///< date of the oldest dated record; null when none
    QDate lastDate;  ///< date of the newest dated record
    int recordCount = 0;
    qint64 lastReadAt = 0;
    qint32 lastBalance = -1; ///< balance at the last read, -1 when unknown
};

/// One history record of a card, with what the journal knows around it.
struct JournalRecord
{
    Idm idm{};
    Block bytes{};
    qint32 serial = 0;
    std::optional<qint64> dateTime; ///< none for impossible date bits
    qint32 balance = 0;
    /// The balance of the record just before this one on the card, when a read saw both.
    std::optional<qint32> olderBalance;
    qint64 readAt = 0;               ///< when a read first saw it
    std::optional<qint64> printedAt; ///< when a claim holding this trip was printed

    /// Fare from the balance change; none when the older record was never seen.
    std::optional<qint32> fare() const
    {
        return olderBalance ? std::optional<qint32>(*olderBalance - balance) : std::nullopt;
    }
};

/// Which records to list: a card (or all) and a period of record dates, both ends included.
struct JournalFilter
{
    std::optional<Idm> idm = std::nullopt;
    std::optional<QDate> from = std::nullopt;
    std::optional<QDate> to = std::nullopt;
};

} // namespace kesora
