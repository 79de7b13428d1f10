#pragma once

#include "core/document/ClaimData.h"
#include "core/history/CCardHistory.h"

namespace kesora {

class Notifier;

/// The message shown when the station database cannot be opened for a conversion.
QString stationDbOpenFailedMessage();

/// What one card read delivered: the card's identity and its raw blocks.
struct CardBlocks
{
    Idm idm{};
    Idm pmm{};
    QList<Block> history; ///< block order: newest first
    Block greenTicket{};  ///< all zero when the card has none
};

struct CardReadOutcome
{
    qint32 balance = -1; ///< balance of the newest record, -1 for an empty history
    int added = 0;       ///< entries appended to the claim
};

/// Does what a successful card read does once its blocks have arrived: sets the card header,
/// rebuilds the balance list, marks the green ticket absent until the card shows one, and
/// converts the history against the station database (a database that cannot be opened is
/// reported once through the notifier; the entries are still added, without names).
CardReadOutcome MergeCardRead(ClaimData &claim, const CardBlocks &blocks, const QString &connectString,
                              const QString &password, const VisitLookup &visits, Notifier &notifier);

} // namespace kesora
