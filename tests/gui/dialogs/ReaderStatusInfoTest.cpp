/*
 * Opens the about box through the main frame's about action and presses its
 * application-information button. It checks that, with no PC/SC service, the reader row names the
 * library found at the path in the settings. Two nested zero-delay timers reach the about box and
 * then the information dialog, each while it is the active modal widget.
 */
#include "FakeFelicaHandle.h"
#include "NoPcscService.h"
#include "gui/dialogs/CAboutDlg.h"
#include "gui/dialogs/CDiagInfoDlg.h"
#include "gui/dialogs/DialogCommands.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/main/CommandNames.h"
#include "gui/main/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// Without a PC/SC service the reader is the FeliCa library's, from the path in the settings.
TEST(ReaderStatusInfo, TheApplicationInformationAsksTheFelicaLibraryOfTheSettings)
{
    test::FakeFelicaHandle library; // a working reader that names itself "FeliCa Library 2.0"
    AppSettings settings;
    settings.FelicaLibraryPath = library.path();
    CNorvaneDoc doc{settings};
    doc.setFirstNewDocumentLoader([] {});
    doc.onNewDocument();
    RecentFileList recent{3};
    CMainFrame frame{doc, recent};
    installDialogCommands(
        frame, doc, [] {}, test::NoPcscService::instance());

    QString status;
    QTimer::singleShot(0, [&status] {
        auto *about = qobject_cast<CAboutDlg *>(QApplication::activeModalWidget());
        if (!about) {
            ADD_FAILURE() << "no about box";
            return;
        }
        // Queued before the button click opens the information dialog, so it fires inside that
        // dialog's event loop.
        QTimer::singleShot(0, [&status] {
            auto *info = qobject_cast<CDiagInfoDlg *>(QApplication::activeModalWidget());
            if (!info) {
                ADD_FAILURE() << "no application information";
                return;
            }
            // Row 5 is the card reader row. It shows 確認中… until the reader answer arrives, so the
            // test waits up to 30 seconds for it to change.
            const auto reader = [info] { return info->rows().at(5).second; };
            EXPECT_TRUE(QTest::qWaitFor([&] { return reader() != QStringLiteral("確認中…"); }, 30000));
            status = reader();
            info->reject();
        });
        for (QPushButton *button : about->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("アプリ情報"))
                button->click();
        }
        // Rejecting the about box once the information dialog has returned lets trigger() return.
        about->reject();
    });
    frame.action(cmd::kAbout)->trigger();
    // status stays empty if either dialog was missing, so this check fails as well.
    EXPECT_EQ(status, QStringLiteral("FeliCa Library 2.0"));
}

} // namespace
