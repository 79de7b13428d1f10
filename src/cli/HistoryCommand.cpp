#include "CliCommand.h"
#include "CliIo.h"
#include "CliSettings.h"
#include "base/LocalTime.h"
#include "document/ApplyCopy.h"
#include "document/ApplyHistoryFile.h"
#include "document/ClaimFile.h"
#include "document/DamagedFile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <climits>

namespace kesora::cli {

namespace {

const QString kUsage
    = QStringLiteral("usage: kesora-cli history list [--json] | add FILE.ent | delete N  [--settings FILE]");

int usageError(const QString &message)
{
    printError(message);
    printError(kUsage);
    return 2;
}

int listHistory(const ApplyHistoryList &list, bool json)
{
    if (json) {
        QJsonArray records;
        for (const ApplyHistoryRecord &r : list) {
            records.append(QJsonObject{{QStringLiteral("applicationDate"), r.applicationDate},
                                       {QStringLiteral("claimTotal"), r.claimTotal},
                                       {QStringLiteral("copyPath"), r.copyPath}});
        }
        printJson(QJsonDocument(records));
        return 0;
    }
    QString out;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const ApplyHistoryRecord &r = list[i];
        out += QStringLiteral("%1  %2  %3  %4\n")
                   .arg(i, 3)
                   .arg(formatLocalTime(r.applicationDate, "%Y/%m/%d"))
                   .arg(r.claimTotal, 8)
                   .arg(r.copyPath);
    }
    printOut(out.isEmpty() ? QStringLiteral("no prints recorded\n") : out);
    return 0;
}

int addToHistory(ApplyHistoryList &list, const AppSettings &settings, const QString &path)
{
    ClaimData claim;
    if (const ClaimFileResult result = loadClaimFile(claim, path); !result) {
        printError(QStringLiteral("cannot read %1: %2").arg(path, result.error));
        return 1;
    }
    const qint32 total = qint32(std::clamp<qint64>(claim.ClaimTotal(), INT_MIN, INT_MAX));
    QString error;
    if (!SaveApplyCopy(claim, total, list, settings, &error)) {
        printError(QStringLiteral("cannot keep a copy of %1: %2").arg(path, error));
        return 1;
    }
    QString saveError;
    SaveApplyHistory(list, settings, &saveError);
    if (!saveError.isEmpty()) {
        printError(QStringLiteral("cannot write %1: %2").arg(ApplyHistoryFilePath(settings), saveError));
        return 1;
    }
    printOut(QStringLiteral("record %1: %2 yen, copy %3\n").arg(list.size() - 1).arg(total).arg(list.last().copyPath));
    return 0;
}

int deleteFromHistory(ApplyHistoryList &list, const AppSettings &settings, const QString &number)
{
    bool ok = false;
    const int index = number.toInt(&ok);
    if (!ok || index < 0 || index >= list.size()) {
        printError(QStringLiteral("no record %1 (the history holds %2)").arg(number).arg(list.size()));
        return 1;
    }
    const ApplyRecordDeletion deletion = DeleteApplyRecords(list, {list[index]}, settings);
    for (const QString &kept : deletion.copiesRefused)
        printError(QStringLiteral("kept %1: it lies outside the history folder").arg(kept));
    QString error;
    SaveApplyHistory(list, settings, &error);
    if (!error.isEmpty()) {
        printError(QStringLiteral("cannot write %1: %2").arg(ApplyHistoryFilePath(settings), error));
        return 1;
    }
    printOut(QStringLiteral("deleted record %1%2\n")
                 .arg(index)
                 .arg(deletion.copiesDeleted ? QStringLiteral(" and its copy") : QString()));
    return 0;
}

} // namespace

int runHistory(const CommandArguments &arguments)
{
    QStringList args = arguments.positional;
    AppSettings settings = loadSettings();
    if (args.isEmpty())
        return usageError(QStringLiteral("history needs list, add or delete"));
    const QString action = args.takeFirst();

    ApplyHistoryList list;
    const bool loaded = LoadApplyHistory(list, settings);
    if (action == u"list" && args.isEmpty())
        return listHistory(list, arguments.isSet(QStringLiteral("json")));
    const bool writes = (action == u"add" || action == u"delete") && args.size() == 1;
    if (writes && !loaded) { // a damaged history is kept before it is written over
        StderrNotifier notifier;
        KeepDamagedFile(ApplyHistoryFilePath(settings),
                        QCoreApplication::translate("kesora::DamagedFile", "印刷履歴ファイル"), notifier);
    }
    if (action == u"add" && args.size() == 1)
        return addToHistory(list, settings, args.first());
    if (action == u"delete" && args.size() == 1)
        return deleteFromHistory(list, settings, args.first());
    return usageError(QStringLiteral("unknown history command"));
}

} // namespace kesora::cli
