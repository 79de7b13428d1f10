#include "printedit/PrintFormatCommand.h"
#include "PrintEditSupport.h"
#include "document/AppSettings.h"
#include "document/NorvaneDoc.h"
#include "document/RecentFileList.h"
#include "main/CommandIds.h"
#include "main/MainFrame.h"
#include "print/PrintFormatFile.h"
#include "printedit/CPrintFormatDlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kesora;

namespace {

class PrintFormatCommandTest : public testing::Test
{
protected:
    /// Runs the command and lets act work on the modal editor once it is shown.
    void runCommand(std::function<void(CPrintFormatDlg &)> act)
    {
        QTimer::singleShot(0, [act] {
            auto *dialog = qobject_cast<CPrintFormatDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        frame.action(ID_PRINT_FORMAT)->trigger();
    }

    QTemporaryDir dir;
    AppSettings settings;
    CNorvaneDoc doc { settings };
    // The built-in list, not the shipped form: it must fit the landscape paper chosen below.
    bool started = (settings.FormatFilePath = dir.filePath(QStringLiteral("doc.fmt")),
                    doc.setFirstNewDocumentLoader([this] { doc.printFormat().Load(QString(), QString()); }),
                    doc.OnNewDocument());
    RecentFileList recent { 3 };
    CMainFrame frame { doc, recent };
    bool installed = (installPrintFormatCommand(frame, doc), true);
};

TEST_F(PrintFormatCommandTest, OkReplacesAndSavesTheFormatCancelLeavesIt)
{
    const PrintFormat before = doc.printFormat();
    runCommand([](CPrintFormatDlg &dialog) {
        dialog.NewFormat();
        dialog.paperCombo()->setCurrentIndex(1);
        dialog.reject();
    });
    EXPECT_EQ(doc.printFormat().elements, before.elements);
    EXPECT_FALSE(QFileInfo::exists(settings.FormatFilePath));

    runCommand([](CPrintFormatDlg &dialog) {
        dialog.setElementEditor([](QWidget *, PrintElement &e, const PageMm &, bool) {
            e.editRect = { 10, 10, 40, 40 };
            return true;
        });
        dialog.kindCombo()->setCurrentIndex(1); // ボックス
        dialog.AddElement();
        dialog.paperCombo()->setCurrentIndex(1);
        dialog.accept();
    });
    const PrintFormat &after = doc.printFormat();
    ASSERT_EQ(after.elements.size(), before.elements.size() + 1);
    EXPECT_EQ(after.elements.back().rect, (PrintRect { 100, 100, 400, 400 }));
    EXPECT_EQ(after.orientation, kOrientationLandscape);
    EXPECT_FALSE(doc.isModified());

    PrintFormatHeader header;
    ElementList saved;
    ASSERT_TRUE(ReadFormatFile(settings.FormatFilePath, header, saved));
    EXPECT_EQ(saved.size(), after.elements.size());
    EXPECT_EQ(header.orientation, kOrientationLandscape);

    settings.FormatFilePath = dir.filePath(QStringLiteral("no/such/folder/doc.fmt"));
    test::AnswerBoxes ok(QMessageBox::Ok);
    runCommand([](CPrintFormatDlg &dialog) { dialog.accept(); });
    EXPECT_EQ(ok.texts, QStringList { QStringLiteral("保存に失敗しました。") });
}

} // namespace
