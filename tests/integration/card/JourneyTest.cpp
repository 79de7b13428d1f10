// The whole story in the real program: a card on a real PC/SC stack becomes a claim that is
// edited, saved, exported, printed and found again in the print history.
#include "PcscRig.h"
#include "gui/card/CardReadCommand.h"
#include "core/card/PcscApi.h"
#include "core/station/CStationDb.h"
#include "gui/common/MessageBox.h"
#include "gui/controls/CImprintCtrlEx.h"
#include "gui/controls/CListCtrlEx.h"
#include "gui/dialogs/CCsvFileDlg.h"
#include "gui/dialogs/ExportCsvCommand.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/common/FileDialogs.h"
#include "core/document/SystemSettingsStore.h"
#include "gui/form/EntryListModel.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandNames.h"
#include "gui/main/DocumentActions.h"
#include "gui/main/CMainFrame.h"
#include "gui/print/ClaimPrinting.h"
#include "gui/print/InstallPrintCommands.h"
#include "gui/station/CEntryEditDlg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;
using kesora::test::PcscRig;

namespace {

// Stands in for the save dialog: `askSavePath` returns the preset path without asking anyone.
class AnswerSave : public SaveFileDialog
{
public:
    QString path;
    QString askSavePath(const QString &, const QString &, const QString &) override { return path; }
};

// Stands in for the CSV dialog in the same way, returning the preset path.
class AnswerCsv : public CCsvFileDlg
{
public:
    QString path;
    QString askCsvPath(QWidget *, const QString &, const std::function<void(QWidget *)> &) override { return path; }
};

// Runs an outside tool and returns its trimmed standard output; an empty string means it printed
// nothing or could not run.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void setText(CEntryEditDlg &dialog, const char *name, const QString &text)
{
    // Finds an edit field by its object name.
    QLineEdit *edit = dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
    // `ASSERT_NE` returns only from this helper; the failure is recorded and the test goes on.
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
}

TEST(Journey, ACardBecomesAClaimThatIsSavedExportedPrintedAndFoundAgain)
{
    if (const QString missing = PcscRig::missingPiece(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("settings.ini"));
    SystemSettingsStore store(ini);

    // Start: settings from their file, a new claim, the window.
    AppSettings settings;
    // Settings are loaded from a fresh file in the scratch directory, then overridden below for
    // this run.
    settings.LoadSettings(store, ProbeStationDb);
    settings.ConnectStringMdb
        = QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(QStringLiteral(KESORA_SAMPLE_DB));
    // A library path that does not exist, so the read goes through the rig's PC/SC reader.
    settings.FelicaLibraryPath = QStringLiteral("/nonexistent/libfelica.so");
    settings.DefaultPath = dir.path();
    settings.CsvEncodingName = QStringLiteral("utf-8");
    settings.PollingTime = 30;
    CNorvaneDoc doc(settings);
    doc.onNewDocument();
    RecentFileList recent(3);
    CMainFrame frame(doc, recent);
    installCardReadCommand(frame, doc, systemPcscApi());
    ClaimPrinting *printing = installPrintCommands(frame, doc);
    // Closing the window saves the settings to the file checked at the end.
    frame.setOnClose([&] { settings.SaveSettings(store); });
    frame.show();
    CNorvaneForm &form = frame.form();

    // Read a card.
    PcscRig rig;
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc")));
    // Triggers the card-read command as the menu would; the rows it adds appear in the form.
    frame.action(cmd::kCardRead)->trigger();
    const int read = form.rowCount();
    ASSERT_GT(read, 10);
    EXPECT_EQ(frame.cardStatusBar().idmText(), u"0101021412345678");

    // Tick and edit: the first row is not claimed, the second gets a destination and remarks.
    form.model().setData(form.model().index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    // The runner replaces the dialog's own run: it fills the fields and accepts at once.
    CEntryEditDlg::setRunner([](CEntryEditDlg &dialog) {
        setText(dialog, "remarks", QStringLiteral("打合せ"));
        // The destination typed here must reach the saved visit history at the end.
        dialog.findChild<QComboBox *>(QStringLiteral("visit"))->setEditText(QStringLiteral("本社"));
        dialog.accept();
        return int(QDialog::Accepted);
    });
    form.listView().selectRow(1);
    EXPECT_TRUE(form.editSelected());

    // Add one by hand, at the end.
    CEntryEditDlg::setRunner([](CEntryEditDlg &dialog) {
        setText(dialog, "entryStation", QStringLiteral("東京"));
        setText(dialog, "exitStation", QStringLiteral("新宿"));
        setText(dialog, "fare", QStringLiteral("200"));
        dialog.accept();
        return int(QDialog::Accepted);
    });
    // With no row selected, the new entry goes at the end.
    form.listView().clearSelection();
    EXPECT_TRUE(form.addEntry());
    // Clears the runner so later dialogs do not reuse it.
    CEntryEditDlg::setRunner({});
    ASSERT_EQ(form.rowCount(), read + 1);

    // Paste a seal image.
    QImage seal(64, 64, QImage::Format_ARGB32);
    seal.fill(Qt::red);
    QApplication::clipboard()->setImage(seal);
    EXPECT_TRUE(form.imprint().pasteImprint());

    // Save and reopen.
    AnswerSave saveDialog;
    saveDialog.path = dir.filePath(QStringLiteral("claim.ent"));
    SaveFileDialog::install(&saveDialog);
    ASSERT_TRUE(frame.documentActions().saveAs());
    SaveFileDialog::install(nullptr);
    ASSERT_TRUE(frame.documentActions().openFile(saveDialog.path));
    ASSERT_EQ(form.rowCount(), read + 1);
    EXPECT_EQ(doc.claim().entries[0]->claim, 0);
    EXPECT_EQ(doc.claim().entries[1]->remarks, u"打合せ");
    EXPECT_EQ(doc.claim().entries.last()->exitStation.stationName, u"新宿");
    // The ticked count after reopening is what the printed copy is expected to hold.
    const int claimed = form.tickedCount();

    // Export CSV and read it back with an independent reader.
    AnswerCsv csvDialog;
    csvDialog.path = dir.filePath(QStringLiteral("claim.csv"));
    CCsvFileDlg::install(&csvDialog);
    EXPECT_TRUE(ExportCsvCommand(doc, &frame));
    CCsvFileDlg::install(nullptr);
    // Python's `csv` module reads the file back, then prints the row count and whether the last
    // row holds the hand-added exit station.
    const QString rows = run(QStringLiteral("python3"),
                             {QStringLiteral("-c"),
                              QStringLiteral("import csv,sys\n"
                                             "r=list(csv.reader(open(sys.argv[1],encoding='utf-8',newline='')))\n"
                                             "print(len(r), any('新宿' in c for c in r[-1]))"),
                              csvDialog.path});
    // If 20 rows were read, 21 entries plus the header make 22 rows.
    EXPECT_EQ(rows, QStringLiteral("%1 True").arg(read + 2)); // the header and every line

    // Print to PDF: a real print for the history.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("claim.pdf")));
    // Printing to a PDF file is a real print, so it is recorded in the apply history.
    ASSERT_TRUE(printing->printOn(printer));
    EXPECT_EQ(run(QStringLiteral("pdfinfo"), {printer.outputFileName()}).contains(QStringLiteral("Pages:")), true);
    // Printing clears every tick.
    EXPECT_EQ(form.tickedCount(), 0);

    // Find the print in the history and reopen its copy.
    ASSERT_EQ(doc.applyHistory().size(), 1);
    // The history entry keeps a copy of the printed claim at `copyPath`.
    const QString copy = doc.applyHistory().first().copyPath;
    // Answers No to the save question raised by `newDocument`, so the edited claim is not saved.
    MessageBox::setAnswerer([](const QString &, QMessageBox::Icon) { return QMessageBox::No; }); // don't save
    frame.documentActions().newDocument();
    ASSERT_TRUE(frame.documentActions().openFile(copy));
    // The copy holds only the entries that were ticked when printed.
    EXPECT_EQ(form.rowCount(), claimed);

    // Quit: the settings reach their file.
    frame.close();
    // From here on any message box fails the test.
    MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return QMessageBox::Cancel;
    });
    AppSettings kept;
    kept.LoadSettings(SystemSettingsStore(ini), ProbeStationDb);
    // `EntryPath` is read back from the saved file and must be the scratch directory where the
    // claim was saved.
    EXPECT_EQ(kept.EntryPath, dir.path());
    EXPECT_TRUE(kept.VisHistry.contains(QStringLiteral("本社")));
    EXPECT_EQ(kept.DefaultPath, settings.DefaultPath);
}

} // namespace
