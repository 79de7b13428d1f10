/*
 * Applies a card read to a claim by resetting the card header, balance list and green ticket and
 * converting the blocks into entries. When a journal is given, it supplies older balances and
 * deleted trips beforehand and unticks printed trips afterwards. The station database is opened
 * only for the conversion, and closed again by WithStationLookup. The remaining functions build
 * the texts and journal records that go with a read.
 */
#include "core/claim/MergeCardRead.h"

#include "core/base/Notifier.h"
#include "core/claim/PrintedTrips.h"
#include "core/history/StationDbLookup.h"
#include "core/journal/CardJournal.h"
#include "core/station/CStationDb.h"

#include <QCoreApplication>

namespace kesora {

QString stationDbOpenFailedMessage()
{
    return QCoreApplication::translate("kesora::MergeCardRead", "駅名情報データベースの接続に失敗しました。");
}

JournalRead JournalReadOf(const CardBlocks &blocks, qint64 readAt)
{
    return JournalRead{.idm = blocks.idm,
                       .pmm = blocks.pmm,
                       .history = blocks.history,
                       .greenTicket = blocks.greenTicket,
                       .readAt = readAt};
}

QString cardReadResultText(const CardReadOutcome &outcome)
{
    QString text = QCoreApplication::translate("kesora::MergeCardRead", "カードから%1件の利用を追加しました。")
                       .arg(outcome.added);
    if (outcome.skippedDeleted > 0)
        text += u' '
            + QCoreApplication::translate("kesora::MergeCardRead", "%1件は削除済みのため追加しませんでした")
                  .arg(outcome.skippedDeleted);
    if (outcome.addedPrinted > 0)
        text += u' '
            + QCoreApplication::translate("kesora::MergeCardRead", "%1件は印刷済みのためチェックを外しました")
                  .arg(outcome.addedPrinted);
    return text;
}

void WithStationLookup(const QString &connectString, const QString &password, Notifier &notifier,
                       const std::function<void(StationLookup *)> &f)
{
    CStationDb db;
    std::unique_ptr<StationDbLookup> lookup;
    // When opening fails, f still runs, with a null lookup, after a single warning.
    if (db.OpenStationDb(connectString, password))
        lookup = std::make_unique<StationDbLookup>(db, notifier);
    else
        notifier.warning(stationDbOpenFailedMessage());
    f(lookup.get());
    // The lookup is built on db, so it is destroyed before the database is closed.
    lookup.reset();
    db.Close();
}

namespace {

// For each block, the balance of the record before it: the next block of the read, and for the
// oldest block what an earlier read saw before it.
QList<qint32> olderBalances(const QList<Block> &history, const Idm &idm, CardJournal &journal)
{
    QList<qint32> balances;
    // Each block's older balance is the next block's balance: with 3 blocks, blocks 0 and 1 take
    // the balances of blocks 1 and 2.
    for (qsizetype i = 0; i + 1 < history.size(); ++i)
        balances.append(HistoryRecord(history[i + 1]).balance());
    // Only the oldest block asks the journal, which may not know it.
    if (!history.isEmpty())
        balances.append(journal.olderBalance(idm, history.last()).value_or(-1));
    return balances;
}

} // namespace

CardReadOutcome MergeCardRead(ClaimData &claim, const CardBlocks &blocks, const QString &connectString,
                              const QString &password, const VisitLookup &visits, Notifier &notifier,
                              const ReadJournalContext &journal)
{
    // Card header and green ticket are rewritten for each read, and the balance list is emptied,
    // before the conversion fills it.
    claim.cardHeader.value = 3;
    claim.cardHeader.idm = blocks.idm;
    claim.cardHeader.pmm = blocks.pmm;
    claim.balanceList.clear();
    claim.greenTicket.fromLineCode = 0;
    claim.greenTicket.fromStationCode = 0;

    CCardHistory history(claim);
    // Trips held outside the journal are always excluded; the journal's list is added only when
    // the claim has a file key.
    QSet<TripKey> deleted = journal.deletedHere;
    if (journal.journal) {
        history.SetBlocks(blocks.history, blocks.greenTicket,
                          olderBalances(blocks.history, blocks.idm, *journal.journal));
        if (!journal.claimKey.isEmpty())
            deleted.unite(journal.journal->deletedFrom(journal.claimKey));
    } else {
        history.SetBlocks(blocks.history, blocks.greenTicket);
    }
    // With nothing deleted, no exclusion is installed.
    if (!deleted.isEmpty())
        history.SetExclusion([&deleted](const Entry &entry) { return deleted.contains(TripKeyOf(entry)); });

    // The entry count before conversion gives the number appended: 10 before and 14 after makes
    // added 4.
    const qsizetype before = claim.entries.size();
    CardReadOutcome outcome;
    WithStationLookup(connectString, password, notifier,
                      [&](StationLookup *lookup) { outcome.balance = history.ConvertHistory(lookup, visits); });
    outcome.added = int(claim.entries.size() - before);
    outcome.skippedDeleted = history.Excluded();
    if (journal.journal)
        outcome.addedPrinted = UntickPrintedTrips(claim.entries.mid(before), *journal.journal);
    return outcome;
}

} // namespace kesora
