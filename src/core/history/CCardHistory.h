#pragma once

#include "core/document/ClaimData.h"
#include "core/history/GreenTicketRecord.h"
#include "core/history/HistoryRecord.h"

#include <functional>

namespace kesora {

class StationLookup;

/// The same card trip: IDm bytes 1 to 7 (byte 0 is not compared: the same card can answer
/// with another first byte), date and serial.
bool IsSameCardTrip(const Entry &a, const Entry &b);

/// Visit destination last entered for a station name; empty when none.
using VisitLookup = std::function<QString(const QString &stationName)>;

/// One card read turned into claim entries: walks the history from the oldest record to the
/// newest, prices each trip from the change of balance, skips what is no expense and what the
/// claim already holds, names the stations and rebuilds the balance list and the green ticket.
class CCardHistory
{
public:
    explicit CCardHistory(ClaimData &claim);

    /// The blocks of the last read: history in block order (newest first), green ticket
    /// (all zero when none). olderBalances, when given, holds for each block the balance of
    /// the record before it on the card (-1: unknown); without it each block is priced against
    /// the next block and the oldest one is unpriced.
    void SetBlocks(QList<Block> history, const Block &greenTicket, QList<qint32> olderBalances = {});

    /// Entries for which this answers true are not added (and counted in Excluded()).
    void SetExclusion(std::function<bool(const Entry &)> excluded) { m_excluded = std::move(excluded); }
    int Excluded() const { return m_excludedCount; }

    /// Builds the entry of one record, or none. previousBalance is -1 before the first record;
    /// it always moves on to this record's balance, and one balance record is always appended.
    EntryPtr MakeEntry(const HistoryRecord &record, qint32 &previousBalance);

    /// Converts every record of the read and appends the new entries to the claim in walking
    /// order. db may be null (no station database): names stay empty. Returns the balance of the
    /// newest record, or -1 when the read held none.
    qint32 ConvertHistory(StationLookup *db, const VisitLookup &visits);

    /// Fills the claim's green ticket when the card holds one; false leaves it unchanged.
    bool DecodeGreenTicket(StationLookup *db);

private:
    bool IsDuplicate(const Entry &entry) const;
    void NameBusRecord(Entry &entry, StationLookup *db, const VisitLookup &visits) const;
    void NameRailRecord(Entry &entry, StationLookup *db, const VisitLookup &visits) const;

    ClaimData &m_claim;
    QList<Block> m_history;
    QList<qint32> m_olderBalances;
    Block m_greenTicket{};
    std::function<bool(const Entry &)> m_excluded;
    int m_excludedCount = 0;
};

} // namespace kesora
