/*
 * Tests the CSV settings dialog, the save dialog with its options button, and the export command
 * that links both to the settings and the document. The settings dialog is built from
 * CsvDialogValues. After accept() it returns edited values whose CsvOutputItem is a
 * comma-separated list of column numbers, taken from ticked rows in list order. Each modal dialog
 * is driven by a zero-delay single-shot timer queued before the call that opens it, so the
 * callback runs inside that dialog's event loop and finds it as the active modal widget. The
 * export tests put a scripted save dialog in place through CCsvFileDlg::install and remove it in
 * TearDown.
 */
#include "AnswerRecorder.h"
#include "TestFiles.h"
#include "gui/dialogs/CCsvFileDlg.h"
#include "gui/dialogs/CCsvSettingDlg.h"
#include "gui/dialogs/ExportCsvCommand.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// Collects, in list order, the text of each row whose tick state matches ticked, so one call gives
// the chosen columns and another the rest.
QStringList rowTexts(const CCsvSettingDlg &dialog, bool ticked)
{
    QStringList texts;
    for (int row = 0; row < dialog.columnList()->count(); ++row) {
        const QListWidgetItem *item = dialog.columnList()->item(row);
        if ((item->checkState() == Qt::Checked) == ticked)
            texts.append(item->text());
    }
    return texts;
}

// Sets only the column list and the encoding, leaving every other field at CsvDialogValues'
// defaults.
CsvDialogValues valuesWithColumns(const QString &columns)
{
    CsvDialogValues values;
    values.CsvOutputItem = columns;
    values.CsvEncodingName = QStringLiteral("cp932");
    return values;
}

// "9,2,99" puts 運賃 then 日付 at the top, ticked and in the given order; 99 matches no column and
// adds no row; the nine unticked columns follow in table order, and the first row is current.
TEST(CsvSettingDlg, ShowsTheChosenColumnsFirstThenTheRestInTableOrder)
{
    CCsvSettingDlg dialog(valuesWithColumns(QStringLiteral("9,2,99")));
    EXPECT_EQ(rowTexts(dialog, true), (QStringList{"運賃", "日付"}));
    EXPECT_EQ(rowTexts(dialog, false),
              (QStringList{"入場会社名", "入場路線名", "入場駅名", "出場会社名", "出場路線名", "出場駅名", "残高",
                           "訪問先", "備考"}));
    EXPECT_EQ(dialog.columnList()->currentRow(), 0);
}

TEST(CsvSettingDlg, MovesRowsAndBuildsTheColumnListFromTheTicks)
{
    CCsvSettingDlg dialog(valuesWithColumns(QStringLiteral("9,2")));
    QListWidget *list = dialog.columnList();

    // With row 0 current, moveUp has nowhere to go, and with the last row current neither has
    // moveDown, so the two checks below see the starting order.
    dialog.moveUp(); // first row: nothing moves
    list->setCurrentRow(list->count() - 1);
    dialog.moveDown(); // last row: nothing moves
    EXPECT_EQ(list->item(0)->text(), "運賃");
    EXPECT_EQ(list->item(list->count() - 1)->text(), "備考");

    list->setCurrentRow(0);
    dialog.moveDown(); // 運賃 below 日付, keeping its tick
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->item(0)->text(), "日付");
    list->item(list->count() - 1)->setCheckState(Qt::Checked); // 備考
    dialog.accept();
    // The number list follows list order, not numeric order: 日付 (2), 運賃 (9), then the newly ticked
    // 備考 (12) give "2,9,12".
    EXPECT_EQ(dialog.values().CsvOutputItem, "2,9,12");
}

TEST(CsvSettingDlg, TakesTheBoxesAndTheEncodingAndAllowsNoColumnAtAll)
{
    CsvDialogValues values = valuesWithColumns(QStringLiteral("2,5"));
    values.CsvEncodingName = QStringLiteral("utf-8-bom");
    values.CsvApplyOnly = 1;
    values.CsvOutputHeader = 0;
    CCsvSettingDlg dialog(values);
    // Unticking every row is allowed, and accept() then stores an empty column list.
    for (int row = 0; row < dialog.columnList()->count(); ++row)
        dialog.columnList()->item(row)->setCheckState(Qt::Unchecked);
    dialog.accept();
    EXPECT_EQ(dialog.values().CsvOutputItem, "");
    EXPECT_EQ(dialog.values().CsvApplyOnly, 1);
    EXPECT_EQ(dialog.values().CsvOutputHeader, 0);
    EXPECT_EQ(dialog.values().CsvEncodingName, "utf-8-bom");
}

TEST(CsvSettingDlg, TheFormulaBoxTurnsNeutralizingOffAndOn)
{
    // Runs once with neutralizing stored on and once off, so the click must flip the value in both
    // directions.
    for (const int stored : {1, 0}) {
        CsvDialogValues values = valuesWithColumns(QStringLiteral("2"));
        values.CsvNeutralizeFormulas = stored;
        CCsvSettingDlg dialog(values);
        QCheckBox *box = nullptr;
        // The box is found by 数式 in its label; if several match, the last one wins.
        for (QCheckBox *b : dialog.findChildren<QCheckBox *>()) {
            if (b->text().contains(u"数式"))
                box = b;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), stored != 0);
        // click() toggles the box as a user would, so after accept() 1 becomes 0 and 0 becomes 1.
        box->click();
        dialog.accept();
        EXPECT_EQ(dialog.values().CsvNeutralizeFormulas, 1 - stored);

        // Round-trips the new value through applyTo and fromSettings, showing it survives being
        // stored in AppSettings and read back.
        AppSettings settings;
        dialog.values().applyTo(settings);
        EXPECT_EQ(settings.CsvNeutralizeFormulas, 1 - stored);
        EXPECT_EQ(CsvDialogValues::fromSettings(settings).CsvNeutralizeFormulas, 1 - stored);
    }
}

// After the options dialog closes with Enter, focus is back on the options button. A second Enter
// must save under the proposed name rather than reopen the options, so the options open once and
// the file dialog has closed.
TEST(CsvFileDlg, EnterSavesAfterTheOptionsWereConfirmed)
{
    QTemporaryDir dir;
    const QString proposed = dir.filePath(QStringLiteral("Entry.csv"));
    AppSettings settings;
    int optionsOpened = 0;
    // Stands in for the options action: it counts each opening and queues a timer that presses
    // Enter on the settings dialog. It then opens that dialog through OpenCsvOptions with the file
    // dialog as parent.
    const auto openOptions = [&](QWidget *parent) {
        ++optionsOpened;
        // Queued before OpenCsvOptions blocks in the dialog's event loop, so it fires while the
        // settings dialog is the active modal widget.
        QTimer::singleShot(0, [] {
            auto *options = qobject_cast<CCsvSettingDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(options, &enter); // OK
        });
        OpenCsvOptions(settings, parent);
    };
    bool stillOpen = false;
    // Queued before askCsvPath, so it runs once the file dialog is modal, and all of it, nested
    // options dialog included, happens before askCsvPath returns.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QPushButton *options = nullptr;
        for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
            if (b->text() == u"オプション...")
                options = b;
        }
        ASSERT_NE(options, nullptr);
        // Setting focus first places it on the button when the options dialog closes, which is the
        // situation the Enter below tests.
        options->setFocus();
        options->click();
        // The options have closed; the focus is back on their button. Enter.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(options, &enter);
        // If Enter left the dialog open, the test rejects it itself, so askCsvPath returns and the
        // failure shows through stillOpen instead of a hang.
        stillOpen = dialog->isVisible();
        if (stillOpen)
            dialog->reject();
    });
    const QString chosen = StandardCsvFileDlg().askCsvPath(nullptr, proposed, openOptions);
    EXPECT_EQ(optionsOpened, 1);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(chosen, proposed);
}

/// Presses "オプション..." (unticking all but the fare, with the given OK or cancel) and then
/// answers the save dialog with a fixed path.
class ScriptedCsvFileDlg final : public CCsvFileDlg
{
public:
    // Records the proposed path and, if asked, opens the options through the command's callback. A
    // queued script ticks only 運賃 and then accepts or rejects. It returns the fixed answer, whose
    // default empty value the export tests treat as a cancelled save.
    QString askCsvPath(QWidget *, const QString &proposedPath,
                       const std::function<void(QWidget *dialog)> &openOptions) override
    {
        proposed = proposedPath;
        if (pressOptions) {
            QTimer::singleShot(0, [this] {
                auto *dialog = qobject_cast<CCsvSettingDlg *>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                for (int row = 0; row < dialog->columnList()->count(); ++row) {
                    QListWidgetItem *item = dialog->columnList()->item(row);
                    item->setCheckState(item->text() == "運賃" ? Qt::Checked : Qt::Unchecked);
                }
                confirmOptions ? dialog->accept() : dialog->reject();
            });
            openOptions(nullptr);
        }
        return answer;
    }

    // When false, askCsvPath never opens the options dialog.
    bool pressOptions = false;
    // Chooses whether the scripted options dialog is accepted or rejected.
    bool confirmOptions = true;
    // Returned as the chosen path.
    QString answer;
    // The path the command proposed, kept for the tests to inspect.
    QString proposed;
};

class ExportCsvCommandTest : public testing::Test
{
protected:
    // Points the save folder at a fresh temporary directory and gives the document one entry: fare
    // 200 and a remark ending in an emoji, the character the write test expects to be replaced. It
    // installs the scripted dialog so ExportCsvCommand asks it instead of a real file dialog.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        settings.CsvSavePath = folder.path();
        EntryPtr entry = CreateEntry();
        entry->fare = 200;
        entry->remarks = QStringLiteral("雨😀");
        doc.claim().entries.append(entry);
        CCsvFileDlg::install(&files);
    }
    // Uninstalls the scripted dialog before the fixture and its files member are destroyed.
    void TearDown() override { CCsvFileDlg::install(nullptr); }

    QTemporaryDir folder;
    AppSettings settings;
    // Declared after settings, so the document is built from settings that are already
    // constructed, since members initialize in declaration order.
    CNorvaneDoc doc{settings};
    ScriptedCsvFileDlg files;
};

TEST_F(ExportCsvCommandTest, OptionsConfirmedStayWhenTheSaveIsCancelled)
{
    files.pressOptions = true;
    // The scripted save returns an empty path, so the command returns false. Yet the options
    // accepted before it have already set the columns to "9", the fare alone, and the save folder
    // is unchanged.
    EXPECT_FALSE(ExportCsvCommand(doc, nullptr));
    EXPECT_EQ(settings.CsvOutputItem, "9");
    EXPECT_EQ(settings.CsvSavePath, folder.path());
    EXPECT_TRUE(files.proposed.startsWith(folder.path() + "/Entry"));
    EXPECT_TRUE(files.proposed.endsWith(".csv"));

    files.confirmOptions = false; // cancelled options change nothing
    settings.CsvOutputItem = QStringLiteral("2,5");
    // With the options rejected, the columns set just before stay "2,5".
    EXPECT_FALSE(ExportCsvCommand(doc, nullptr));
    EXPECT_EQ(settings.CsvOutputItem, "2,5");
}

TEST_F(ExportCsvCommandTest, WritesRemembersTheFolderAndReportsReplacedCharacters)
{
    // A subfolder different from CsvSavePath shows that the chosen file's folder, not the old
    // setting, is remembered.
    const QString other = folder.path() + "/other";
    ASSERT_TRUE(QDir().mkpath(other));
    files.answer = other + "/out.csv";
    // Fare and remarks only, with no header, so the file holds exactly one line.
    settings.CsvOutputItem = QStringLiteral("9,12");
    settings.CsvOutputHeader = 0;
    test::AnswerRecorder boxes;
    EXPECT_TRUE(ExportCsvCommand(doc, nullptr));
    EXPECT_EQ(settings.CsvSavePath, other);
    // Each field is quoted and the line ends with CR LF; the remark's emoji becomes '?', the one
    // replaced character the message reports.
    EXPECT_EQ(test::readAll(files.answer), QByteArray("\"200\",\"\x89\x4A?\"\r\n"));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.constFirst().contains("1 文字")) << boxes.texts.constFirst().toStdString();
}

TEST_F(ExportCsvCommandTest, AFileThatCannotBeWrittenIsReported)
{
    // The folder "missing" is never created, so the write fails; the command still returns true
    // and reports the failure in one message box.
    files.answer = folder.path() + "/missing/out.csv";
    test::AnswerRecorder boxes;
    EXPECT_TRUE(ExportCsvCommand(doc, nullptr));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.constFirst().startsWith("CSVファイルを保存できませんでした。"));
}

} // namespace
