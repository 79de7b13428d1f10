/*
 * Tests the apply-history dialog and how its outcome is carried out. CApplyHistoryInfoDlg lists an
 * ApplyHistoryList, sorts by column, marks rows for deletion after a confirming message box, and
 * records a copy chosen for showing; during the dialog the history and the files stay untouched.
 * CarryOutApplyHistoryChoice then takes the marked records and the chosen path. It deletes copies
 * only inside the history folder, reports any others, rewrites the stored history, and opens a
 * chosen copy as an untitled document. The ApplyHistoryCarryOut fixture supplies a temporary home
 * folder, settings pointing at it, and a document with its actions. keptCopy saves claim files
 * into the history folder.
 */
#include "AnswerRecorder.h"
#include "TestFiles.h"
#include "core/base/LocalTime.h"
#include "gui/dialogs/CApplyHistoryInfoDlg.h"
#include "gui/dialogs/ShowApplyHistoryDialog.h"
#include "core/document/AppSettings.h"
#include "core/document/ApplyHistoryFile.h"
#include "core/document/ClaimFile.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/main/DocumentActions.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// Collects the text of column c from every top-level row, in display order.
QStringList column(const CApplyHistoryInfoDlg &dialog, int c)
{
    QStringList texts;
    for (int row = 0; row < dialog.list()->topLevelItemCount(); ++row)
        texts.append(dialog.list()->topLevelItem(row)->text(c));
    return texts;
}

// Local midnight of the given day in January 2024. The dereference relies on the date being valid.
qint64 day(int d)
{
    return *makeLocalTime(2024, 1, d);
}

TEST(ApplyHistoryInfoDlg, EachColumnSortsDescendingFirstThenAlternates)
{
    const ApplyHistoryList history{{day(3), 900, "a"}, {day(1), 1200, "b"}, {day(2), 80, "c"}};
    CApplyHistoryInfoDlg dialog(history);
    // Before any sort, the rows keep the order of the list passed in.
    EXPECT_EQ(column(dialog, 0), (QStringList{"2024/01/03", "2024/01/01", "2024/01/02"}));

    // The first sort on a column is descending and the next one reverses it. Amounts compare as
    // numbers: 1200 ranks above 900 and 80, which a text comparison would not give.
    dialog.sortByColumn(1);
    EXPECT_EQ(column(dialog, 1), (QStringList{"1200", "900", "80"}));
    dialog.sortByColumn(1);
    EXPECT_EQ(column(dialog, 1), (QStringList{"80", "900", "1200"}));
    dialog.sortByColumn(0); // its own flag: descending first
    EXPECT_EQ(column(dialog, 0), (QStringList{"2024/01/03", "2024/01/02", "2024/01/01"}));
}

TEST(ApplyHistoryInfoDlg, DeleteMarksAndSelectsThePreviousRow)
{
    const ApplyHistoryList history{{day(1), 100, "a"}, {day(2), 200, "b"}, {day(3), 300, "c"}, {day(4), 400, "d"}};
    CApplyHistoryInfoDlg dialog(history);
    QTreeWidget *list = dialog.list();
    // Every message box is answered Yes and its text is kept, so each delete is confirmed.
    test::AnswerRecorder boxes(QMessageBox::Yes);

    // Deleting row 2 (amount 300) selects row 1. Deleting row 0 keeps the selection at row 0,
    // because there is no earlier row.
    list->setCurrentItem(list->topLevelItem(2));
    dialog.deleteSelected();
    EXPECT_EQ(list->indexOfTopLevelItem(list->selectedItems().value(0)), 1);
    list->setCurrentItem(list->topLevelItem(0));
    dialog.deleteSelected();
    EXPECT_EQ(list->indexOfTopLevelItem(list->selectedItems().value(0)), 0);
    EXPECT_EQ(column(dialog, 1), (QStringList{"200", "400"}));
    // markedForDeletion keeps the order of deletion: c, then a.
    EXPECT_EQ(dialog.markedForDeletion(), (ApplyHistoryList{history[2], history[0]}));

    list->clearSelection();
    dialog.deleteSelected(); // nothing selected: nothing marked, nothing asked
    // With nothing selected, showSelected records no copy path.
    dialog.showSelected();
    EXPECT_EQ(dialog.markedForDeletion().size(), 2);
    EXPECT_TRUE(dialog.chosenCopyPath().isEmpty());
    // Only the two confirmed deletes asked a question.
    EXPECT_EQ(boxes.texts.size(), 2);
}

class ApplyHistoryCarryOut : public testing::Test
{
protected:
    void SetUp() override
    {
        // ApplyHistoryFolder derives the folder from DefaultPath. Copies saved there count as the
        // history's own copies during the carry-out.
        ASSERT_TRUE(home.isValid());
        settings.DefaultPath = home.path();
        folder = ApplyHistoryFolder(settings);
        ASSERT_FALSE(folder.isEmpty());
    }

    // Saves a claim with the given application date and entries entries at fare 500 into the
    // history folder, and returns its path.
    QString keptCopy(const QString &name, qint64 date, int entries = 1)
    {
        ClaimData claim;
        claim.applicationDate = date;
        for (int n = 0; n < entries; ++n) {
            EntryPtr entry = CreateEntry();
            entry->fare = 500;
            claim.entries.append(entry);
        }
        const QString path = folder + "/" + name;
        saveClaimFile(claim, path, true);
        return path;
    }

    QTemporaryDir home;
    AppSettings settings;
    QString folder;
    CNorvaneDoc doc{settings};
    QWidget window;
    RecentFileList recent{3};
    // actions is built from doc, window and recent. Members initialize in declaration order, so
    // those three must stay above it.
    DocumentActions actions{doc, &window, recent};
};

TEST_F(ApplyHistoryCarryOut, DeletesOnlyOnCloseAndOnlyCopiesInTheHistoryFolder)
{
    const QString outside = home.path() + "/mine.ent";
    test::writeAll(outside, "keep me");
    const ApplyHistoryRecord first{day(1), 100, keptCopy("Apply240101-000000.ent", day(1))};
    const ApplyHistoryRecord second{day(2), 200, keptCopy("Apply240102-000000.ent", day(2))};
    const ApplyHistoryRecord foreign{day(3), 300, outside};
    // The third record's copy lies outside the history folder.
    doc.applyHistory() = {first, second, foreign};

    CApplyHistoryInfoDlg dialog(doc.applyHistory());
    {
        test::AnswerRecorder agreed(QMessageBox::Yes);
        dialog.deleteSelected(); // first
        // After the first record is marked, row 1 of the remaining list is the foreign record.
        dialog.list()->setCurrentItem(dialog.list()->topLevelItem(1));
        dialog.deleteSelected(); // foreign
    }
    EXPECT_TRUE(QFile::exists(first.copyPath)); // marked, not yet deleted
    // The document's history is unchanged until the choice is carried out.
    EXPECT_EQ(doc.applyHistory().size(), 3);

    test::AnswerRecorder boxes;
    // The recorder now answers with its default. Its one message names the outside file, which is
    // left on disk, while its record still leaves the history along with the first.
    CarryOutApplyHistoryChoice(doc, actions, &window, {dialog.markedForDeletion(), {}});
    EXPECT_FALSE(QFile::exists(first.copyPath));
    EXPECT_TRUE(QFile::exists(second.copyPath));
    EXPECT_TRUE(QFile::exists(outside));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.constFirst().contains("mine.ent"));
    EXPECT_EQ(doc.applyHistory(), (ApplyHistoryList{second}));

    ApplyHistoryList stored;
    // The stored history file is rewritten to match the document.
    EXPECT_TRUE(LoadApplyHistory(stored, ApplyHistoryFilePath(settings)));
    EXPECT_EQ(stored, (ApplyHistoryList{second}));
}

TEST_F(ApplyHistoryCarryOut, ShowOpensTheCopyUntitledWithItsStoredDate)
{
    const ApplyHistoryRecord record{day(31), 500, keptCopy("Apply240131-000000.ent", day(31))};
    doc.applyHistory() = {record};
    CApplyHistoryInfoDlg dialog(doc.applyHistory());
    // With a single row, showSelected picks it and accepts the dialog, taking its path and stored
    // date.
    dialog.showSelected();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenCopyPath(), record.copyPath);
    EXPECT_EQ(dialog.chosenDate(), record.applicationDate);

    // Opening a kept copy leaves the document untitled and unmodified, takes date and entries from
    // the file, and keeps the copy on disk.
    CarryOutApplyHistoryChoice(doc, actions, &window, {dialog.markedForDeletion(), dialog.chosenCopyPath()});
    EXPECT_TRUE(doc.pathName().isEmpty());
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.claim().applicationDate, day(31));
    ASSERT_EQ(doc.claim().entries.size(), 1);
    EXPECT_EQ(doc.claim().entries.first()->fare, 500);
    EXPECT_TRUE(QFile::exists(record.copyPath));
}

// Finds a push button by its exact text. Returns nullptr when none matches.
QPushButton *button(const QDialog &dialog, const QString &text)
{
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

TEST_F(ApplyHistoryCarryOut, DeleteAsksFirstAndCancelKeepsRecordAndCopy)
{
    // Amount 1234567 checks the thousands separators in the question.
    const ApplyHistoryRecord record{day(31), 1234567, keptCopy("Apply240131-153000.ent", day(31))};
    const ApplyHistoryRecord other{day(30), 300, keptCopy("Apply240130-090000.ent", day(30))};
    doc.applyHistory() = {record, other};
    CApplyHistoryInfoDlg dialog(doc.applyHistory());
    QPushButton *remove = button(dialog, QStringLiteral("削除"));
    ASSERT_NE(remove, nullptr);

    {
        // Cancelling the question leaves nothing marked and the row still listed.
        test::AnswerRecorder cancelled(QMessageBox::Cancel);
        remove->click();
        ASSERT_EQ(cancelled.texts.size(), 1);
        const QString &question = cancelled.texts.constFirst();
        EXPECT_TRUE(question.contains(QStringLiteral("2024/01/31"))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("1,234,567"))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("控えのファイルも一緒に削除"))) << question.toStdString();
    }
    EXPECT_TRUE(dialog.markedForDeletion().isEmpty());
    EXPECT_EQ(column(dialog, 0), (QStringList{"2024/01/31", "2024/01/30"}));
    // Carrying out an empty choice changes neither the history nor the files.
    CarryOutApplyHistoryChoice(doc, actions, &window, {dialog.markedForDeletion(), {}});
    EXPECT_EQ(doc.applyHistory(), (ApplyHistoryList{record, other}));
    EXPECT_TRUE(QFile::exists(record.copyPath));

    // A fresh dialog whose delete button acts on its first row, record.
    CApplyHistoryInfoDlg again(doc.applyHistory());
    {
        test::AnswerRecorder agreed(QMessageBox::Yes);
        button(again, QStringLiteral("削除"))->click();
        // Yes is asked once and marks only record. Only its copy goes, and other stays.
        EXPECT_EQ(agreed.texts.size(), 1);
    }
    EXPECT_EQ(again.markedForDeletion(), (ApplyHistoryList{record}));
    CarryOutApplyHistoryChoice(doc, actions, &window, {again.markedForDeletion(), {}});
    EXPECT_EQ(doc.applyHistory(), (ApplyHistoryList{other}));
    EXPECT_FALSE(QFile::exists(record.copyPath));
    EXPECT_TRUE(QFile::exists(other.copyPath));
}

TEST_F(ApplyHistoryCarryOut, PrintsOfOneDayShowTheirTimeAndEntryCount)
{
    // The print time column comes from copy names of the form Apply plus date and time. A -2
    // suffix still parses, and a copy that is gone still shows its time but no count. A name
    // outside the pattern shows a count but no time.
    const ApplyHistoryRecord morning{day(31), 500, keptCopy("Apply240131-091500.ent", day(31))};
    const ApplyHistoryRecord noon{day(31), 500, keptCopy("Apply240131-120000.ent", day(31), 3)};
    const ApplyHistoryRecord sameSecond{day(31), 500, keptCopy("Apply240131-120000-2.ent", day(31), 2)};
    const ApplyHistoryRecord lost{day(31), 500, folder + "/Apply240131-170000.ent"}; // its copy is gone
    const ApplyHistoryRecord byHand{day(31), 500, keptCopy("kept by hand.ent", day(31))};
    CApplyHistoryInfoDlg dialog({morning, noon, sameSecond, lost, byHand});
    // Columns 2 and 3 are the print date-time and the entry count.
    EXPECT_EQ(dialog.list()->headerItem()->text(2), QStringLiteral("印刷日時"));
    EXPECT_EQ(dialog.list()->headerItem()->text(3), QStringLiteral("件数"));
    EXPECT_EQ(column(dialog, 2),
              (QStringList{"2024/01/31 09:15", "2024/01/31 12:00", "2024/01/31 12:00", "2024/01/31 17:00", ""}));
    // The counts are read from the copies: 1, 3, 2, blank for the absent file, 1.
    EXPECT_EQ(column(dialog, 3), (QStringList{"1", "3", "2", "", "1"}));

    // Sorting by count is descending, with the blank count last.
    dialog.sortByColumn(3);
    EXPECT_EQ(column(dialog, 3), (QStringList{"3", "2", "1", "1", ""}));
    dialog.sortByColumn(2);
    // Sorting by time is descending, so 17:00 comes first.
    EXPECT_EQ(column(dialog, 2).first(), QStringLiteral("2024/01/31 17:00"));
}

} // namespace
