#pragma once

#include "core/document/ClaimData.h"
#include "core/history/GreenTicketRecord.h"
#include "core/history/HistoryRecord.h"

#include <functional>

namespace kesora {

class StationLookup;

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
    /// (all zero when none).
    void SetBlocks(QList<Block> history, const Block &greenTicket);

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
    Block m_greenTicket{};
};

} // namespace kesora
