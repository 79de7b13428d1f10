/*
 * Prints a 42-row claim to a PDF through the installed print commands, then checks what the print
 * leaves behind. It expects one history record with the claimed total and a copy of the claimed
 * rows, all ticks cleared, the print command disabled, and the cleared claim auto-saved. A stub
 * save dialog answers the AutoSave question with a fixed path. It is installed before printOn,
 * since the save happens inside the print, and removed right after it.
 */
#include "TestFiles.h"
#include "document/AppSettings.h"
#include "document/ClaimFile.h"
#include "document/NorvaneDoc.h"
#include "document/RecentFileList.h"
#include "document/SaveFileDialog.h"
#include "form/NorvaneForm.h"
#include "main/CommandIds.h"
#include "main/MainFrame.h"
#include "print/ClaimPrinting.h"
#include "print/InstallPrintCommands.h"

#include <QAction>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// Answers every save question with the path given at construction, whatever the caption, folder or
// filter, so AutoSave runs without a user.
class AnswerSaveDialog : public SaveFileDialog
{
public:
    explicit AnswerSaveDialog(QString path) : m_path(std::move(path)) {}
    QString askSavePath(const QString &, const QString &, const QString &) override { return m_path; }

private:
    QString m_path;
};

int pdfPageCount(const QString &path)
{
    // Latin-1 maps each byte to one character, so the PDF's binary streams cannot break the text
    // search.
    const QString pdf = QString::fromLatin1(test::readAll(path));
    // The character after "Page" must not be 's', so "/Type /Pages" tree nodes are not counted as
    // pages.
    return int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

TEST(Printing, ARealPrintRecordsClearsAndAutoSaves)
{
    QTemporaryDir dir;
    AppSettings settings;
    settings.DefaultPath = dir.path();
    // Turns on AutoSave, so the print ends in a save that goes through the installed dialog.
    settings.AutoSave = 1;
    CNorvaneDoc doc(settings);
    doc.setFirstNewDocumentLoader([&doc] { doc.printFormat().Load(QString(), QString()); }); // built-in list
    doc.OnNewDocument();
    RecentFileList recent(3);
    CMainFrame frame(doc, recent);
    ClaimPrinting *printing = installPrintCommands(frame, doc);
    AnswerSaveDialog saveDialog(dir.filePath(QStringLiteral("claim.ent")));
    SaveFileDialog::install(&saveDialog);

    for (int n = 0; n < 42; ++n) {
        EntryPtr e = CreateEntry();
        e->fare = 100 + n;
        // Entry 0 stays unclaimed, so 41 of the 42 rows are claimed.
        e->claim = n == 0 ? 0 : 1;
        doc.claim().entries.append(e);
    }
    doc.UpdateAllViews(CNorvaneDoc::HintLoaded);
    EXPECT_TRUE(frame.action(ID_FILE_PRINT)->isEnabled());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    ASSERT_TRUE(printing->printOn(printer));
    // Uninstalled here, before saveDialog leaves scope.
    SaveFileDialog::install(nullptr);

    // At 20 rows a page, the 41 claimed rows fill pages of 20, 20 and 1.
    EXPECT_EQ(pdfPageCount(dir.filePath(QStringLiteral("out.pdf"))), 3); // 41 claimed over 20 rows

    ASSERT_EQ(doc.applyHistory().size(), 1);
    int expectedTotal = 0;
    // Fares 101 to 141 of the claimed rows: 41 × 121 = 4961.
    for (int n = 1; n < 42; ++n)
        expectedTotal += 100 + n;
    EXPECT_EQ(doc.applyHistory().first().claimTotal, expectedTotal);
    ClaimData copy;
    loadClaimFile(copy, doc.applyHistory().first().copyPath);
    // The history copy holds only the 41 claimed rows, not the unclaimed first one.
    EXPECT_EQ(copy.entries.size(), 41);

    EXPECT_EQ(frame.form().tickedCount(), 0);
    for (const EntryPtr &e : doc.claim().entries)
        EXPECT_EQ(e->claim, 0);
    EXPECT_FALSE(frame.action(ID_FILE_PRINT)->isEnabled());

    // AutoSave saved the cleared claim through the save dialog.
    EXPECT_EQ(doc.pathName(), dir.filePath(QStringLiteral("claim.ent")));
    EXPECT_FALSE(doc.isModified());
    ClaimData saved;
    loadClaimFile(saved, doc.pathName());
    EXPECT_EQ(saved.ClaimTotal(), 0);
    // All 42 rows are kept; only their claim flags were cleared, so the total is 0.
    EXPECT_EQ(saved.entries.size(), 42);
}

} // namespace
