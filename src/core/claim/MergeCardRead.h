#pragma once

#include "core/document/ClaimData.h"
#include "core/history/CCardHistory.h"
#include "core/journal/JournalTypes.h"

#include <QSet>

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
    qint32 balance = -1;    ///< balance of the newest record, -1 for an empty history
    int added = 0;          ///< entries appended to the claim
    int skippedDeleted = 0; ///< trips not added because the user deleted them from this claim
    int addedPrinted = 0;   ///< trips added unticked because they were printed before
};

class CardJournal;

/// What the card journal adds to a read: fares across reads, trips printed before, trips the
/// user deleted from this claim.
struct ReadJournalContext
{
    CardJournal *journal = nullptr; ///< none: the read is converted as the card alone tells
    QString claimKey;               ///< JournalClaimKey of the claim's file; empty while untitled
    QSet<TripKey> deletedHere;      ///< trips deleted from the claim and not yet in the journal
};

/// Does what a successful card read does once its blocks have arrived: sets the card header,
/// rebuilds the balance list, marks the green ticket absent until the card shows one, and
/// converts the history against the station database (a database that cannot be opened is
/// reported once through the notifier; the entries are still added, without names).
CardReadOutcome MergeCardRead(ClaimData &claim, const CardBlocks &blocks, const QString &connectString,
                              const QString &password, const VisitLookup &visits, Notifier &notifier,
                              const ReadJournalContext &journal = {});

/// The read as the card journal keeps it.
JournalRead JournalReadOf(const CardBlocks &blocks, qint64 readAt);

/// "カードから%1件の利用を追加しました。" and what else the read has to say (trips not added
/// back, trips printed before), for the status bar and the command line.
QString cardReadResultText(const CardReadOutcome &outcome);

/// Runs f with a station lookup on the database of connectString, or with none (after telling
/// the notifier) when it cannot be opened.
void WithStationLookup(const QString &connectString, const QString &password, Notifier &notifier,
                       const std::function<void(StationLookup *)> &f);

} // namespace kesora
