/*
 * Opens the user's card journal from the settings, reports a journal that failed or was kept aside
 * as translated text, and runs the one-time scan of printed trips. The journal is handed over only
 * after that scan has been attempted.
 */
#include "core/journal/UserJournal.h"

#include "core/document/AppSettings.h"
#include "core/document/ApplyHistoryFile.h"
#include "core/files/Paths.h"

#include <QCoreApplication>
#include <QDir>

namespace kesora {

QString UserJournalPath()
{
    return JoinPath(GetAppDataFolder(), QStringLiteral("Journal.sqlite"));
}

QString journalFailedText(const QString &why)
{
    return QCoreApplication::translate("kesora::CardJournal", "カード履歴を保存できませんでした: %1").arg(why);
}

QString journalSavedText(int newRecords)
{
    return QCoreApplication::translate("kesora::CardJournal", "履歴 %1件を保存しました").arg(newRecords);
}

UserJournal OpenUserJournal(const AppSettings &settings, const QString &path)
{
    UserJournal user;
    // With the setting off, the result has no journal and no error, so callers show nothing.
    if (!settings.Journal)
        return user;
    auto journal = std::make_unique<CardJournal>();
    const CardJournal::OpenResult opened = journal->open(path);
    // A failed open sets only error, and keptAsideMessage stays empty.
    if (!opened) {
        user.error = opened.error;
        return user;
    }
    // A kept-aside journal still opened a fresh file, so work continues and the message is only
    // informative.
    if (opened.state == CardJournal::OpenState::KeptAside) {
        user.keptAsideMessage
            = QCoreApplication::translate("kesora::CardJournal",
                                          "カード履歴ファイル %1 を読めなかったため、%2 として残し、新しく始めました。")
                  .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(opened.keptAsidePath));
    }
    if (journal->needsPrintHistoryScan()) {
        ApplyHistoryList history;
        const QString historyPath = ApplyHistoryFilePath(settings);
        // With no history path, an empty list is scanned.
        if (!historyPath.isEmpty())
            LoadApplyHistory(history, historyPath);
        journal->scanPrintHistory(history); // a failure is tried again the next time
    }
    user.journal = std::move(journal);
    return user;
}

} // namespace kesora
