#include "core/claim/MergeCardRead.h"

#include "core/base/Notifier.h"
#include "core/history/StationDbLookup.h"
#include "core/station/CStationDb.h"

#include <QCoreApplication>

namespace kesora {

QString stationDbOpenFailedMessage()
{
    return QCoreApplication::translate("kesora::MergeCardRead", "駅名情報データベースの接続に失敗しました。");
}

CardReadOutcome MergeCardRead(ClaimData &claim, const CardBlocks &blocks, const QString &connectString,
                              const QString &password, const VisitLookup &visits, Notifier &notifier)
{
    claim.cardHeader.value = 3;
    claim.cardHeader.idm = blocks.idm;
    claim.cardHeader.pmm = blocks.pmm;
    claim.balanceList.clear();
    claim.greenTicket.fromLineCode = 0;
    claim.greenTicket.fromStationCode = 0;

    CCardHistory history(claim);
    history.SetBlocks(blocks.history, blocks.greenTicket);

    CStationDb db;
    std::unique_ptr<StationDbLookup> lookup;
    if (db.OpenStationDb(connectString, password))
        lookup = std::make_unique<StationDbLookup>(db, notifier);
    else
        notifier.warning(stationDbOpenFailedMessage());

    const qsizetype before = claim.entries.size();
    CardReadOutcome outcome;
    outcome.balance = history.ConvertHistory(lookup.get(), visits);
    outcome.added = int(claim.entries.size() - before);
    db.Close();
    return outcome;
}

} // namespace kesora
