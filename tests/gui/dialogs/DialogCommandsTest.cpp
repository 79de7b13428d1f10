/*
 * Checks that installDialogCommands puts its actions on the main frame with the expected enabled
 * states, and that the standard CSV save dialog carries its title and an options button that calls
 * back. Enabled states are recomputed through frame.commands().update(), so each group of checks
 * follows an update.
 */
#include "NoPcscService.h"
#include "gui/dialogs/CCsvFileDlg.h"
#include "gui/dialogs/DialogCommands.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/main/CommandNames.h"
#include "gui/main/CommandSet.h"
#include "gui/main/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

TEST(DialogCommands, PrintHistoryIsEnabledWhileTheHistoryHoldsRecords)
{
    AppSettings settings;
    CNorvaneDoc doc{settings};
    doc.onNewDocument();
    RecentFileList recent{3};
    CMainFrame frame{doc, recent};
    int saves = 0;
    installDialogCommands(
        frame, doc, [&saves] { ++saves; }, test::NoPcscService::instance());
    frame.commands().update();
    // On a fresh document, apply-history and CSV save are off while admin settings and about are
    // on.
    EXPECT_FALSE(frame.action(cmd::kApplyHistory)->isEnabled());
    EXPECT_TRUE(frame.action(cmd::kAdminSettings)->isEnabled());
    EXPECT_TRUE(frame.action(cmd::kAbout)->isEnabled());
    EXPECT_FALSE(frame.action(cmd::kCsvSave)->isEnabled());

    // One history record is enough to enable the apply-history command; its file path need not
    // exist.
    doc.applyHistory().append({0, 100, QStringLiteral("/nowhere/Apply.ent")});
    frame.commands().update();
    EXPECT_TRUE(frame.action(cmd::kApplyHistory)->isEnabled());
}

TEST(StandardCsvFileDlg, CarriesTheOptionsButtonAndItsTitle)
{
    bool optionsOpened = false;
    QString title;
    // Queued before askCsvPath, so it runs inside the modal save dialog: it records the title,
    // presses the options button, then rejects, which makes askCsvPath return an empty path.
    QTimer::singleShot(0, [&title] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("オプション..."))
                button->click();
        }
        dialog->reject();
    });
    StandardCsvFileDlg files;
    EXPECT_TRUE(files
                    .askCsvPath(nullptr, QStringLiteral("/tmp/Entry.csv"),
                                [&optionsOpened](QWidget *) { optionsOpened = true; })
                    .isEmpty());
    EXPECT_EQ(title, "CSVファイル保存");
    EXPECT_TRUE(optionsOpened);
}

} // namespace
