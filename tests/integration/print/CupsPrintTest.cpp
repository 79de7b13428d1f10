// A real print run through CUPS: the claim goes to a queue of the cups-pdf backend, and the job
// comes out as a PDF file in the printing user's ~/PDF.
#include "core/document/AppSettings.h"
#include "core/document/ClaimFile.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/CMainFrame.h"
#include "gui/print/ClaimPrinting.h"
#include "gui/print/InstallPrintCommands.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace kesora;

namespace {

const QString kQueue = QStringLiteral("KesoraPDF");

bool schedulerRunning()
{
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    p.waitForFinished(20000);
    return p.readAllStandardOutput().trimmed() == "scheduler is running"; // it exits 0 either way
}

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The folder cups-pdf writes to: ~/PDF of the job's owner, by the password database.
QString outputFolder()
{
    const passwd *pw = getpwuid(getuid());
    return pw ? QDir(QString::fromLocal8Bit(pw->pw_dir)).filePath(QStringLiteral("PDF")) : QString();
}

int pdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(20000);
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

TEST(CupsPrint, AJobBecomesAPdfAndTheHistoryGainsOneRecord)
{
    if (getuid() != 0)
        GTEST_SKIP() << "starting cupsd and adding a queue needs root";
    for (const char *tool : {"cupsd", "lpadmin", "lpstat", "pdfinfo"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()
            && QStandardPaths::findExecutable(QString::fromLatin1(tool), {QStringLiteral("/usr/sbin")}).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    }
    const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    if (!QFile::exists(ppd))
        GTEST_SKIP() << "printer-driver-cups-pdf is not installed";

    QElapsedTimer waited;
    waited.start();
    if (!schedulerRunning()) {
        // As a daemon it lets go of our output pipes and runs on after the test, as the
        // system's own would.
        ASSERT_TRUE(run(QStringLiteral("cupsd"), {}));
        while (!schedulerRunning()) {
            ASSERT_LT(waited.elapsed(), 20000) << "cupsd did not start";
            QThread::msleep(200);
        }
    }
    while (!run(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), kQueue, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                 ppd, QStringLiteral("-E")})) {
        ASSERT_LT(waited.elapsed(), 20000) << "cannot add the queue";
        QThread::msleep(200);
    }
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(kQueue)) << "Qt does not see the CUPS queue";

    const QString out = outputFolder();
    const QStringList before = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files);

    QTemporaryDir dir;
    AppSettings settings;
    settings.DefaultPath = dir.path();
    CNorvaneDoc doc(settings);
    doc.setFirstNewDocumentLoader([&doc] { doc.printFormat().Load(QString(), QString()); });
    doc.onNewDocument();
    RecentFileList recent(3);
    CMainFrame frame(doc, recent);
    ClaimPrinting *printing = installPrintCommands(frame, doc);
    for (int n = 0; n < 41; ++n) {
        EntryPtr e = CreateEntry();
        e->fare = 200;
        doc.claim().entries.append(e);
    }
    doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);

    QPrinter printer(QPrinterInfo::printerInfo(kQueue), QPrinter::HighResolution);
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    ASSERT_TRUE(printing->printOn(printer));

    QString job;
    waited.restart();
    while (job.isEmpty() && waited.elapsed() < 60000) {
        QThread::msleep(250);
        for (const QString &name : QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (!before.contains(name))
                job = QDir(out).filePath(name);
        }
    }
    ASSERT_FALSE(job.isEmpty()) << "no PDF came out of the queue in " << out.toStdString();
    QThread::msleep(500); // the backend may still be closing the file
    EXPECT_EQ(pdfPages(job), 3);
    QFile::remove(job);

    ASSERT_EQ(doc.applyHistory().size(), 1);
    EXPECT_EQ(doc.applyHistory().first().claimTotal, 41 * 200);
    ClaimData copy;
    loadClaimFile(copy, doc.applyHistory().first().copyPath);
    EXPECT_EQ(copy.entries.size(), 41);
    EXPECT_EQ(frame.form().tickedCount(), 0);
}

} // namespace
