/*
 * Tests printing a claim from the main window with the print commands installed: straight to a PDF
 * printer, through Qt's print dialog, and through the print preview. A real print records the
 * whole claim in the apply history with a copy file, clears the ticks, and lets AutoSave save the
 * claim to the path that AnswerSaveDialog answers. A preview closed without printing changes
 * nothing. Modal dialogs block inside exec(), so ModalAnswers acts on them from timers that poll
 * for the active modal widget, including dialogs nested inside another dialog. Other tests cover
 * history records that cannot be written and the question asked before card trips that were
 * already printed are claimed again.
 */
#include "AnswerRecorder.h"
#include "TestFiles.h"
#include "core/document/AppSettings.h"
#include "core/document/ClaimFile.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/common/FileDialogs.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/form/EntryListModel.h"
#include "core/journal/UserJournal.h"
#include "gui/main/CommandNames.h"
#include "gui/main/CMainFrame.h"
#include "gui/print/ClaimPrinting.h"
#include "gui/print/InstallPrintCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kesora;

namespace {

// Answers every save prompt with one fixed path. The fixture installs it so AutoSave saves without
// any user interface.
class AnswerSaveDialog : public SaveFileDialog
{
public:
    explicit AnswerSaveDialog(QString path)
        : m_path(std::move(path))
    { }
    QString askSavePath(const QString &, const QString &, const QString &) override { return m_path; }

private:
    QString m_path;
};

int pdfPageCount(const QString &path)
{
    // Reads the PDF as Latin-1 and counts "/Type /Page" objects. The [^s] stops the "/Pages" tree
    // node from being counted.
    const QString pdf = QString::fromLatin1(test::readAll(path));
    return int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

/// Acts on modal dialogs as they open, also on one opened from inside another's exec(). A
/// dialog that never comes fails the test, and whatever modal dialog is open then is closed.
class ModalAnswers
{
public:
    ModalAnswers() = default;
    ModalAnswers(const ModalAnswers &) = delete;
    ModalAnswers &operator=(const ModalAnswers &) = delete;
    // Tells any timer still pending that its owner is gone, so a late tick does nothing.
    ~ModalAnswers() { *m_alive = false; }

    template<typename Dialog> void whenShown(std::function<void(Dialog &)> act)
    {
        // Polls every 10 ms up to 3000 more times, about 30 s in all, before giving up.
        poll<Dialog>(std::move(act), m_alive, 3000);
    }

private:
    template<typename Dialog>
    static void poll(std::function<void(Dialog &)> act, std::shared_ptr<bool> alive, int triesLeft)
    {
        // A nested exec() runs its own event loop, which still fires this timer. That is how a
        // dialog opened inside another dialog is found.
        QTimer::singleShot(10, [act = std::move(act), alive, triesLeft] {
            if (!*alive)
                return;
            if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
                act(*dialog);
                return;
            }
            // Each retry schedules a fresh single-shot timer carrying a copy of the action and one
            // fewer try.
            if (triesLeft > 0) {
                poll<Dialog>(act, alive, triesLeft - 1);
                return;
            }
            ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " was shown";
            // Closes whatever modal dialog is open so its exec() returns and the test fails
            // instead of hanging.
            if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                other->reject();
        });
    }

    // Shared with every pending timer, so each can tell whether this object still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// Answers Qt's print dialog: print to a PDF file, pages from..to (0: all pages).
void printToPdf(QPrintDialog &dialog, const QString &path, int from = 0, int to = 0)
{
    // Finds the dialog's widgets by their object names in Qt's own print dialog.
    auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
    if (!printers) {
        ADD_FAILURE() << "the print dialog has no printer list";
        dialog.reject();
        return;
    }
    // A page range is set only when from is positive; otherwise the dialog keeps its default of
    // all pages.
    printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
    dialog.findChild<QLineEdit *>(QStringLiteral("filename"))->setText(path);
    if (from > 0) {
        dialog.findChild<QRadioButton *>(QStringLiteral("printRange"))->setChecked(true);
        dialog.findChild<QSpinBox *>(QStringLiteral("from"))->setValue(from);
        dialog.findChild<QSpinBox *>(QStringLiteral("to"))->setValue(to);
    }
    for (QDialogButtonBox *buttons : dialog.findChildren<QDialogButtonBox *>()) {
        // Clicks only the button box whose window is this dialog, not one that belongs to a dialog
        // opened from it.
        if (buttons->window() == &dialog) {
            buttons->button(QDialogButtonBox::Ok)->click();
            return;
        }
    }
    ADD_FAILURE() << "the print dialog has no OK button";
    dialog.reject();
}

QAction *previewPrintAction(QPrintPreviewDialog &dialog)
{
    // Compared against the translated text, so the button is still found under a translation.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *action : dialog.findChildren<QAction *>()) {
        if (action->text() == print)
            return action;
    }
    return nullptr;
}

/// A claim of 42 entries, 41 of them ticked (3 pages of the built-in 20-row list), AutoSave on.
class PrintingTest : public testing::Test
{
protected:
    PrintingTest()
    {
        // History files, the copy and the saved claim all go under the temporary folder.
        settings.DefaultPath = dir.path();
        settings.AutoSave = 1;
        // Empty arguments make the first new document load the built-in print format.
        doc.setFirstNewDocumentLoader([this] { doc.printFormat().Load(QString(), QString()); }); // built-in list
        doc.onNewDocument();
        // Built after the document has started, and before the print commands are installed on it.
        frame = std::make_unique<CMainFrame>(doc, recent);
        printing = installPrintCommands(*frame, doc);
        SaveFileDialog::install(&saveDialog);
        // Row 0 has fare 100 and is unticked; rows 1 to 41 have fares 101 to 141 and are ticked,
        // so claimedTotal is 41 × 121 = 4961.
        for (int n = 0; n < 42; ++n) {
            EntryPtr e = CreateEntry();
            e->fare = 100 + n;
            e->claim = n == 0 ? 0 : 1;
            doc.claim().entries.append(e);
            if (n > 0)
                claimedTotal += e->fare;
        }
        doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
    }
    // Removes the save answer so no later test saves into a folder that is gone.
    ~PrintingTest() override { SaveFileDialog::install(nullptr); }

    /// A real print leaves the whole claim in the history, whatever pages it printed; clears
    /// the ticks; AutoSave saves the cleared claim.
    void expectRecordedAndSaved()
    {
        ASSERT_EQ(doc.applyHistory().size(), 1);
        EXPECT_EQ(doc.applyHistory().first().claimTotal, claimedTotal);
        ClaimData copy;
        // The history copy holds only the 41 claimed entries.
        loadClaimFile(copy, doc.applyHistory().first().copyPath);
        EXPECT_EQ(copy.entries.size(), 41);

        EXPECT_EQ(frame->form().tickedCount(), 0);
        for (const EntryPtr &e : doc.claim().entries)
            EXPECT_EQ(e->claim, 0);
        EXPECT_FALSE(frame->action(cmd::kFilePrint)->isEnabled());

        EXPECT_EQ(doc.pathName(), dir.filePath(QStringLiteral("claim.ent")));
        EXPECT_FALSE(doc.isModified());
        // The saved file keeps all 42 entries with none claimed, so its claim total is 0.
        ClaimData saved;
        loadClaimFile(saved, doc.pathName());
        EXPECT_EQ(saved.ClaimTotal(), 0);
        EXPECT_EQ(saved.entries.size(), 42);
    }

    QTemporaryDir dir;
    AppSettings settings;
    CNorvaneDoc doc{settings};
    RecentFileList recent{3};
    std::unique_ptr<CMainFrame> frame;
    ClaimPrinting *printing = nullptr;
    AnswerSaveDialog saveDialog{dir.filePath(QStringLiteral("claim.ent"))};
    ModalAnswers answers;
    int claimedTotal = 0;
};

TEST_F(PrintingTest, TheJobIsNamedAfterTheClaimsFile)
{
    // Offered in the print dialog already, untitled before the claim is saved.
    QString offered;
    // Rejected at once: only the offered job name matters here.
    answers.whenShown<QPrintDialog>([&offered](QPrintDialog &dialog) {
        offered = dialog.printer()->docName();
        dialog.reject();
    });
    printing->print();
    EXPECT_EQ(offered, u"無題");

    const QString path = dir.filePath(QStringLiteral("出張 4月.ent"));
    QString error;
    // After a save under a name, the job takes the file name including its extension.
    ASSERT_TRUE(doc.saveDocument(path, &error));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("named.pdf")));
    ASSERT_TRUE(printing->printOn(printer));
    EXPECT_EQ(printer.docName(), u"出張 4月.ent");
}

TEST_F(PrintingTest, ARealPrintRecordsClearsAndAutoSaves)
{
    EXPECT_TRUE(frame->action(cmd::kFilePrint)->isEnabled());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    ASSERT_TRUE(printing->printOn(printer));

    // 41 rows at 20 per page print as 20, 20 and 1.
    EXPECT_EQ(pdfPageCount(dir.filePath(QStringLiteral("out.pdf"))), 3); // 41 claimed over 20 rows
    expectRecordedAndSaved();
}

TEST_F(PrintingTest, PrintsThePagesChosenInThePrintDialog)
{
    const QString pdf = dir.filePath(QStringLiteral("page2.pdf"));
    // Only page 2 is printed, yet the history and the AutoSave still cover the whole claim.
    answers.whenShown<QPrintDialog>([&pdf](QPrintDialog &dialog) { printToPdf(dialog, pdf, 2, 2); });
    frame->action(cmd::kFilePrint)->trigger();

    EXPECT_EQ(pdfPageCount(pdf), 1);
    expectRecordedAndSaved();
}

TEST_F(PrintingTest, APrintFromThePreviewIsRecordedThePreviewAloneIsNot)
{
    // Closing the preview without printing must leave no record, keep the 41 ticks and save
    // nothing.
    answers.whenShown<QPrintPreviewDialog>([](QPrintPreviewDialog &preview) { preview.reject(); });
    frame->action(cmd::kPrintPreview)->trigger();
    EXPECT_TRUE(doc.applyHistory().isEmpty());
    EXPECT_EQ(frame->form().tickedCount(), 41);
    EXPECT_FALSE(doc.isModified());
    EXPECT_TRUE(doc.pathName().isEmpty());

    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    // The print dialog answer is registered from inside the preview, because that dialog only
    // opens from the preview's exec().
    answers.whenShown<QPrintPreviewDialog>([this, &pdf](QPrintPreviewDialog &preview) {
        answers.whenShown<QPrintDialog>([&pdf](QPrintDialog &dialog) { printToPdf(dialog, pdf, 2, 3); });
        QAction *print = previewPrintAction(preview);
        if (!print) {
            ADD_FAILURE() << "the preview has no Print button";
            preview.reject();
            return;
        }
        print->trigger(); // the preview's own Print button
    });
    frame->action(cmd::kPrintPreview)->trigger();

    // Pages 2 to 3 give two pages.
    EXPECT_EQ(pdfPageCount(pdf), 2);
    expectRecordedAndSaved();
}

// The print has happened; a record that cannot be written truthfully is refused and said, never
// written with another amount or into another folder.
TEST_F(PrintingTest, ARecordThatCannotBeKeptIsRefusedWithAMessage)
{
    test::writeAll(dir.filePath(QStringLiteral("a file")), "not a folder");
    struct Case
    {
        const char *name;
        qint32 fare;
        QString defaultPath;
        QString said;
    };
    // 41 claimed fares of 100,000,000 total 4,100,000,000, which is past the qint32 maximum of
    // 2,147,483,647. The second case puts the default folder under a plain file, so the history
    // folder can never be created.
    const Case cases[] = {
        {"a total past 32 bits", 100000000, dir.path(), QStringLiteral("4,100,000,000")},
        {"a history folder that cannot be made", 100, dir.filePath(QStringLiteral("a file/ケソラ")),
         QDir::toNativeSeparators(dir.filePath(QStringLiteral("a file/ケソラ/ApplyHistory")))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings.DefaultPath = c.defaultPath;
        // Each case starts from 41 ticked rows, row 0 unticked, reloaded into the views.
        for (const EntryPtr &e : doc.claim().entries) {
            e->fare = c.fare;
            e->claim = 1;
        }
        doc.claim().entries.first()->claim = 0;
        doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
        test::AnswerRecorder boxes;
        // printOn still reports success, because the print itself went through.
        ASSERT_TRUE(printing->printOn(printer));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts.constFirst().contains(c.said)) << boxes.texts.constFirst().toStdString();
        EXPECT_TRUE(doc.applyHistory().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ApplyHistory/Apply.hst"))));
        EXPECT_EQ(frame->form().tickedCount(), 0); // the claim was handed in all the same
    }
}

/// Claimed card trips printed for real are known as printed: they show so in the list, and a
/// print that would claim them again asks first (default No), naming the first ten of them.
TEST_F(PrintingTest, PrintedTripsAreMarkedAndPrintingThemAgainAsksFirst)
{
    // Removes the journal file and its "-wal" and "-shm" side files, so no trip starts out as
    // printed.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(UserJournalPath() + suffix);
    settings.Journal = 1;
    // Rows 1 to 12 become card trips (row 0 stays unticked), the others stay hand-made lines.
    QList<TripKey> trips;
    // Sets serial to the row, so each of the 12 trips has its own key.
    for (int row = 1; row <= 12; ++row) {
        Entry &trip = *doc.claim().entries.at(row);
        trip.terminalKind = 0x16;
        trip.processKind = 0x01;
        trip.cardIdm = {0x01, 0x01, 0x12, 0x00, 0x34, 0x56, 0x78, 0x9A};
        trip.serial = row;
        trip.entryStation.stationName = QStringLiteral("東京");
        trip.exitStation.stationName = QStringLiteral("新宿");
        trips.append(TripKeyOf(trip));
    }
    const EntryListModel &model = frame->form().model();
    const auto printToPdf = [this] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
        return printing->printOn(printer);
    };
    {
        // The first print of these trips must not ask anything.
        test::AnswerRecorder boxes; // nothing printed before: no question
        ASSERT_TRUE(printToPdf());
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    }
    // Rows 0 and 13 are the unmarked neighbours of the 12 printed trips.
    for (int row = 0; row < 14; ++row) {
        const bool printed = row >= 1 && row <= 12;
        EXPECT_EQ(model.data(model.index(row, EntryListModel::ColClaim), Qt::DecorationRole).isValid(), printed) << row;
        const QString tip = model.data(model.index(row, EntryListModel::ColFare), Qt::ToolTipRole).toString();
        EXPECT_EQ(tip.startsWith(u"印刷済み ("), printed) << row << tip.toStdString();
    }
    {
        CardJournal journal;
        ASSERT_TRUE(journal.open(UserJournalPath()));
        EXPECT_EQ(journal.printedAt(trips).size(), 12);
    }

    struct Case
    {
        QMessageBox::StandardButton answer;
        bool printed;
    };
    for (const Case c : {Case{QMessageBox::No, false}, Case{QMessageBox::Yes, true}}) {
        SCOPED_TRACE(c.printed ? "yes" : "no");
        // Ticks every row. The expected count of 42 after a No shows that the empty list here
        // stands for all entries.
        doc.entries().setClaimed({}, true);
        const qsizetype historyBefore = doc.applyHistory().size();
        test::AnswerRecorder boxes(c.answer);
        EXPECT_EQ(printToPdf(), c.printed);
        ASSERT_EQ(boxes.texts.size(), 1);
        const QStringList lines = boxes.texts.constFirst().split(u'\n');
        // A header naming all 12 trips, a second line, the first ten trips and an ellipsis, 13
        // lines in all.
        EXPECT_EQ(lines.constFirst(), u"次の12件の利用は印刷済みです。もう一度印刷しますか？");
        ASSERT_EQ(lines.size(), 2 + 10 + 1) << boxes.texts.constFirst().toStdString();
        // The first trip listed is row 1, whose fare is 101.
        EXPECT_TRUE(lines.at(2).endsWith(u"  東京 → 新宿  101円")) << lines.at(2).toStdString();
        EXPECT_EQ(lines.constLast(), u"…");
        EXPECT_EQ(doc.applyHistory().size(), historyBefore + (c.printed ? 1 : 0));
        // No keeps all 42 ticks and adds no record; Yes prints, adds one record and clears the
        // ticks.
        EXPECT_EQ(frame->form().tickedCount(), c.printed ? 0 : 42);
    }

    // The claim opened again from its file (saved by AutoSave) shows them printed too.
    QString error;
    // Reopens the file that AutoSave wrote: row 1 must still show as printed, and row 13 must not.
    ASSERT_EQ(doc.openDocument(doc.pathName(), &error), CNorvaneDoc::OpenResult::Opened);
    EXPECT_TRUE(model.data(model.index(1, EntryListModel::ColClaim), Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(model.index(13, EntryListModel::ColClaim), Qt::DecorationRole).isValid());
}

} // namespace
