/*
 * Drives the print-format command end to end. A CMainFrame gets the command from
 * installPrintFormatCommand, and triggering cmd::kPrintFormat opens a modal CPrintFormatDlg. The
 * command does not return until that dialog closes, so each test queues a zero-delay timer before
 * triggering it; the timer's callback finds the dialog as the active modal widget and acts on it.
 * The checks then look at the document's print format and at the file named by
 * settings.FormatFilePath, read back with ReadFormatFile or compared byte for byte.
 */
#include "gui/printedit/PrintFormatCommand.h"
#include "PrintEditSupport.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/main/CommandNames.h"
#include "gui/main/DocumentActions.h"
#include "gui/main/CMainFrame.h"
#include "core/document/ClaimFile.h"
#include "core/print/PrintFormatFile.h"
#include "core/files/Paths.h"
#include "gui/printedit/CListFormatDlg.h"
#include "gui/printedit/CListEditTextDlg.h"
#include "gui/printedit/CPrintFormatDlg.h"
#include "gui/printedit/TenthsSpin.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kesora;

namespace {

// Fixture whose members, built in declaration order, leave a frame holding a new document with the
// command installed, its format file not yet written.
class PrintFormatCommandTest : public testing::Test
{
protected:
    /// Runs the command and lets act work on the modal editor once it is shown.
    void runCommand(std::function<void(CPrintFormatDlg &)> act)
    {
        // The timer must be queued before trigger(), because trigger() only returns after the
        // modal dialog closes; a zero-delay timer fires inside the dialog's own event loop once it
        // is showing.
        QTimer::singleShot(0, [act] {
            auto *dialog = qobject_cast<CPrintFormatDlg *>(QApplication::activeModalWidget());
            // ASSERT_NE here only leaves the lambda: with no dialog, act is skipped and the
            // failure is recorded.
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        frame.action(cmd::kPrintFormat)->trigger();
    }

    // Holds the format file the fixture points settings at; QTemporaryDir removes it with the
    // fixture.
    QTemporaryDir dir;
    AppSettings settings;
    // The document is built from settings, so settings must be declared, and thus constructed,
    // before it.
    CNorvaneDoc doc{settings};
    // The built-in list, not the shipped form: it must fit the landscape paper chosen below.
    bool started = (settings.FormatFilePath = dir.filePath(QStringLiteral("doc.fmt")),
                    doc.setFirstNewDocumentLoader([this] { doc.printFormat().Load(QString(), QString()); }),
                    doc.onNewDocument(), true);
    RecentFileList recent{3};
    // Built after doc and recent, which it takes; the command is installed on it only afterwards,
    // through installed.
    CMainFrame frame{doc, recent};
    // Like started, this bool only lets setup run during member initialisation, after frame
    // exists; neither value is read.
    bool installed = (installPrintFormatCommand(frame, doc), true);
};

TEST_F(PrintFormatCommandTest, OkReplacesAndSavesTheFormatCancelLeavesIt)
{
    // A copy, so the later checks compare with the format as it was before any dialog ran.
    const PrintFormat before = doc.printFormat();
    runCommand([](CPrintFormatDlg &dialog) {
        // A new format and a new paper are both made before reject(), and neither may reach the
        // document.
        dialog.newFormat();
        dialog.paperCombo()->setCurrentIndex(1);
        dialog.reject();
    });
    EXPECT_EQ(doc.printFormat().elements, before.elements);
    // Cancel writes nothing: FormatFilePath names a file in the empty temporary folder.
    EXPECT_FALSE(QFileInfo::exists(settings.FormatFilePath));

    runCommand([](CPrintFormatDlg &dialog) {
        // Replaces the element editor with one that gives the new box a 10 to 40 mm square and
        // returns true, so addElement keeps it.
        dialog.setElementEditor([](QWidget *, PrintElement &e, const PageMm &, bool) {
            e.editRect = {10, 10, 40, 40};
            return true;
        });
        dialog.kindCombo()->setCurrentIndex(1); // ボックス
        dialog.addElement();
        // Index 1 is the landscape paper, which the built-in list fits.
        dialog.paperCombo()->setCurrentIndex(1);
        dialog.accept();
    });
    const PrintFormat &after = doc.printFormat();
    ASSERT_EQ(after.elements.size(), before.elements.size() + 1);
    // Edit rectangles are whole millimetres, stored rects tenths: {10, 10, 40, 40} mm comes back
    // as {100, 100, 400, 400}.
    EXPECT_EQ(after.elements.back().rect, (PrintRect{100, 100, 400, 400}));
    EXPECT_EQ(after.orientation, kOrientationLandscape);
    // Accepting a new format leaves the claim document unmodified; the format is written to its
    // own file instead.
    EXPECT_FALSE(doc.isModified());

    PrintFormatHeader header;
    ElementList saved;
    // The file written on OK reads back with the same element count and orientation as the
    // document.
    ASSERT_TRUE(ReadFormatFile(settings.FormatFilePath, header, saved));
    EXPECT_EQ(saved.size(), after.elements.size());
    EXPECT_EQ(header.orientation, kOrientationLandscape);

    // A path under folders that do not exist makes the save fail, and the box it raises is
    // answered with Ok.
    settings.FormatFilePath = dir.filePath(QStringLiteral("no/such/folder/doc.fmt"));
    test::AnswerBoxes ok(QMessageBox::Ok);
    runCommand([](CPrintFormatDlg &dialog) { dialog.accept(); });
    // Exactly one box, the save-failure message, is shown.
    EXPECT_EQ(ok.texts, QStringList{QStringLiteral("保存に失敗しました。")});
}

// A claim opened at start (command line, AutoLoad) is the run's first claim: the editor must
// open on the user's format, and OK must not replace it with an empty one.
TEST(PrintFormatCommandAfterOpen, EditsTheUsersFormat)
{
    QTemporaryDir dir;
    AppSettings settings;
    settings.DefaultPath = dir.path();
    settings.FormatFilePath = dir.filePath(QStringLiteral("mine.fmt"));
    PrintFormat mine;
    // Load with empty paths gives the built-in format, as in the fixture; the added title makes
    // the count differ from it, so the count shows which format the editor opened.
    mine.Load(QString(), QString());
    mine.elements.push_back(CreateElement(KIND_TITLE));
    ASSERT_TRUE(mine.Save(settings.FormatFilePath));
    ClaimData claim;
    claim.entries.append(CreateEntry());
    const QString claimPath = dir.filePath(QStringLiteral("Entry.ent"));
    // A claim with one entry for openFile to load as the run's first document.
    saveClaimFile(claim, claimPath);

    CNorvaneDoc doc{settings};
    RecentFileList recent{3};
    CMainFrame frame{doc, recent};
    installPrintFormatCommand(frame, doc);
    ASSERT_TRUE(frame.documentActions().openFile(claimPath));
    std::size_t shown = 0;
    // Records how many elements the editor was given, then presses OK so the command writes the
    // file back.
    QTimer::singleShot(0, [&shown] {
        auto *dialog = qobject_cast<CPrintFormatDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->elements().size();
        dialog->accept();
    });
    frame.action(cmd::kPrintFormat)->trigger();
    // Equal to mine's count only if the editor opened the user's file rather than the built-in
    // list.
    EXPECT_EQ(shown, mine.elements.size());
    PrintFormatHeader header;
    ElementList saved;
    ASSERT_TRUE(ReadFormatFile(settings.FormatFilePath, header, saved));
    // OK wrote the user's elements back, not an empty or built-in list.
    EXPECT_EQ(saved.size(), mine.elements.size());
}

/// A form whose positions, sizes and fonts have tenths and whose column faces are empty, as
/// forms made by hand or by other tools hold them.
PrintFormat formWithTenths()
{
    PrintFormat format;
    // Margins and positions in tenths of a millimetre with non-zero last digits, so any rounding
    // to whole millimetres would change the saved bytes.
    format.leftMargin = 15;
    format.topMargin = -5;
    PrintElement list = CreateDefaultList();
    list.rect = {105, 723, 0, 0};
    list.rowHeight = 65;
    list.rowCount = 25;
    list.outputCondition = LIST_FIXED_ROWS;
    list.fontHeight = 38;
    // An empty face and a plain format string, values the editor must keep as they were read.
    list.fontFace.clear();
    list.format = QStringLiteral("%s");
    list.lineWidth = 2;
    format.elements.push_back(list);
    // Columns are laid side by side: left runs 0, 175 and 340 as each width is added.
    qint32 left = 0;
    for (const auto &[kind, width, height] :
         {std::tuple{KIND_COL_DATE, 175, 35}, {KIND_COL_FARE, 165, 38}, std::tuple{KIND_COL_REMARKS, 455, 34}}) {
        PrintElement column = CreateElement(kind);
        column.rect.left = left;
        column.columnWidth = width;
        column.fontHeight = height;
        left += width;
        format.elements.push_back(column);
    }
    PrintElement title = CreateElement(KIND_TITLE);
    title.rect = {785, 125, 0, 0};
    title.text = QStringLiteral("交通費精算書");
    title.fontHeight = 95;
    format.elements.push_back(title);
    PrintElement line = CreateElement(KIND_LINE);
    line.rect = {740, 225, 1362, 225};
    line.lineWidth = 3;
    format.elements.push_back(line);
    PrintElement text = CreateElement(KIND_TEXT);
    text.rect = {100, 2292, 0, 0};
    text.text = QStringLiteral("合計");
    text.fontHeight = 38;
    format.elements.push_back(text);
    PrintElement stamp = CreateElement(KIND_STAMP);
    stamp.rect = {1305, 320, 1510, 525};
    stamp.text = QStringLiteral("部長");
    // A stamp with font height 0, which must also come back unchanged.
    stamp.fontHeight = 0;
    format.elements.push_back(stamp);
    return format;
}

QByteArray fileBytes(const QString &path)
{
    // Returns the whole content, or an empty array if the file cannot be opened, so a missing file
    // fails the isEmpty check instead of matching another missing file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Changing one column's width in the editor and pressing OK rewrites the format file with that
// width changed and every other byte as it was: no position rounded to whole millimetres, no
// font height or face the user did not touch.
TEST(PrintFormatEditorKeepsTheFile, OneColumnWiderChangesOnlyItsWidth)
{
    QTemporaryDir dir;
    const QString tenthsPath = dir.filePath(QStringLiteral("tenths.fmt"));
    ASSERT_TRUE(formWithTenths().Save(tenthsPath));
    // The format shipped in the program data folder; the test stops if it is not there.
    const QString shippedPath = QDir(GetProgramDataFolder()).filePath(QStringLiteral("Default.fmt"));
    ASSERT_TRUE(QFileInfo::exists(shippedPath)) << shippedPath.toStdString();

    // Runs once on the shipped file and once on the hand-made tenths file.
    for (const QString &source : {shippedPath, tenthsPath}) {
        SCOPED_TRACE(source.toStdString());
        AppSettings settings;
        settings.FormatFilePath = dir.filePath(QStringLiteral("edited.fmt"));
        // QFile::copy does not overwrite an existing file, so the previous round's copy is removed
        // first.
        QFile::remove(settings.FormatFilePath);
        ASSERT_TRUE(QFile::copy(source, settings.FormatFilePath));
        CNorvaneDoc doc{settings};
        doc.onNewDocument();
        RecentFileList recent{3};
        CMainFrame frame{doc, recent};
        installPrintFormatCommand(frame, doc);

        // What the file should hold afterwards: the last column 2 mm wider, nothing else.
        PrintFormat expected = doc.printFormat();
        const QString expectedPath = dir.filePath(QStringLiteral("expected.fmt"));
        // Saving the format as loaded must give the source's bytes; otherwise a difference after
        // OK could come from loading rather than from the edit.
        ASSERT_TRUE(expected.Save(expectedPath));
        ASSERT_EQ(fileBytes(expectedPath), fileBytes(source)); // the file reads and writes back whole
        // Searched from the end, so it is the list's last column that changes.
        auto lastColumn = std::find_if(expected.elements.rbegin(), expected.elements.rend(),
                                       [](const PrintElement &e) { return IsListColumn(e.kind); });
        ASSERT_NE(lastColumn, expected.elements.rend());
        // 20 tenths is the 2 mm of the comment above.
        const qint32 newWidth = lastColumn->columnWidth + 20;
        lastColumn->columnWidth = newWidth;
        ASSERT_TRUE(expected.Save(expectedPath));

        // Each nested timer is queued just before the call that opens the next modal dialog, so it
        // runs inside that dialog's loop: editor, then list dialog, then column dialog.
        QTimer::singleShot(0, [newWidth] {
            auto *editor = qobject_cast<CPrintFormatDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            QTimer::singleShot(0, [editor, newWidth] {
                auto *lists = qobject_cast<CListFormatDlg *>(QApplication::activeModalWidget());
                ASSERT_NE(lists, nullptr);
                // The last checked row of the column list is the one edited.
                int lastTicked = 0;
                for (int i = 0; i < lists->columnList()->count(); ++i) {
                    if (lists->columnList()->item(i)->checkState() == Qt::Checked)
                        lastTicked = i;
                }
                lists->columnList()->setCurrentRow(lastTicked);
                QTimer::singleShot(0, [newWidth] {
                    auto *column = qobject_cast<CListColumnDlg *>(QApplication::activeModalWidget());
                    ASSERT_NE(column, nullptr);
                    // The spin shows millimetres, so the width in tenths is divided by 10.
                    column->findChild<TenthsSpin *>(QStringLiteral("width"))->setValue(newWidth / 10.0);
                    column->accept();
                });
                lists->editColumn();
                lists->accept();
            });
            // Row 0 is the list, and editing it opens the list dialog.
            editor->select(0);
            editor->editSelectedElement();
            editor->accept();
        });
        frame.action(cmd::kPrintFormat)->trigger();

        const QByteArray written = fileBytes(settings.FormatFilePath);
        ASSERT_FALSE(written.isEmpty());
        EXPECT_EQ(written, fileBytes(expectedPath));
        // The file did change, so the match above is not the source written back untouched.
        EXPECT_NE(written, fileBytes(source));
    }
}

} // namespace
