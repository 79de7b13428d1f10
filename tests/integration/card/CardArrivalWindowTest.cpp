// A card laid on the reader while the real window runs, against the real PC/SC stack: a
// private pcscd, the virtual reader and the card simulator.
#include "PcscRig.h"
#include "ProcessThreads.h"
#include "core/card/PcscApi.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/AppSettings.h"
#include "core/document/RecentFileList.h"
#include "core/journal/CardJournal.h"
#include "gui/card/CCardReadDlg.h"
#include "gui/card/CardReadCommand.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/CardArrival.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandNames.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kesora;
using kesora::test::PcscRig;
using kesora::test::processThreads;

namespace {

const QString kReaderName = QStringLiteral("ACS ACR1252 1S CL Reader PICC");

class CardArrivalWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString missing = PcscRig::missingPiece();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        settings.ConnectStringMdb
            = QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(QStringLiteral(KESORA_SAMPLE_DB));
        // A library path that does not exist; every read in this test goes through systemPcscApi()
        // instead.
        settings.FelicaLibraryPath = QStringLiteral("/nonexistent/libfelica.so");
        settings.PollingTime = 10;
        // The first-document loader is a no-op, so the new document starts with an empty claim,
        // which the zero row counts below rely on.
        doc.setFirstNewDocumentLoader([] {});
        doc.onNewDocument();
    }

    QString journalPath() const { return folder.filePath(QStringLiteral("Journal.sqlite")); }
    // Opens the journal afresh on each call to see what the watch has written so far; -1 when it
    // cannot be opened, so a missing journal fails the counts instead of passing as zero.
    int journalRecords() const
    {
        CardJournal journal;
        if (!journal.open(journalPath()))
            return -1;
        return int(journal.records({}).size());
    }

    // A fresh temporary folder per test, removed with the fixture, so each test starts with no
    // journal.
    QTemporaryDir folder;
    AppSettings settings;
    // Declared after settings, which it is built from, so member order constructs settings first.
    CNorvaneDoc doc{settings};
    RecentFileList recent{3};
    PcscRig rig;
};

TEST_F(CardArrivalWindowTest, ACardLaidDownIsReadIntoTheJournalAndNotIntoTheClaim)
{
    ASSERT_TRUE(rig.startDaemon(kReaderName)) << rig.error().toStdString();
    CMainFrame frame(doc, recent);
    CardReadCommand *command = installCardReadCommand(frame, doc, systemPcscApi());
    // Any failure view fails the test and closes the dialog on the next event-loop turn, so the
    // read returns instead of waiting for a user.
    command->setDialogHook([](CCardReadDlg &dialog) {
        QObject::connect(&dialog, &CCardReadDlg::failureViewShown, &dialog, [&dialog] {
            ADD_FAILURE() << "the read failed with the card on " << dialog.readerText().toStdString();
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
        });
    });
    CardStatusBar &status = frame.cardStatusBar();
    // Waits for pool work to finish before taking the baseline thread count checked at the end.
    QThreadPool::globalInstance()->waitForDone();
    const int threadsBefore = processThreads();
    {
        // Scoped so the watch is destroyed before the final thread check.
        CardArrival arrival(frame, settings, systemPcscApi(), journalPath());
        QSignalSpy reads(&arrival, &CardArrival::arrivalReadDone);
        arrival.start();
        // Waits until the pane names the reader, so the watch is running before a card is laid
        // down.
        ASSERT_TRUE(QTest::qWaitFor([&] { return status.readerText().startsWith(kReaderName); }, 60000))
            << status.readerText().toStdString();

        ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc")))
            << rig.error().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return reads.size() == 1; }, 60000));
        // The card's 20 records went to the journal only; the claim, its modified flag and the
        // form stay untouched.
        EXPECT_EQ(status.readResultText(), u"履歴 20件を保存しました");
        EXPECT_EQ(journalRecords(), 20);
        EXPECT_TRUE(doc.claim().entries.isEmpty());
        EXPECT_FALSE(doc.isModified());
        EXPECT_EQ(frame.form().rowCount(), 0);

        // Still on the reader: Ctrl+R reads it into the claim as ever, and the watch does not
        // take the read's own use of the card for a card laid down.
        frame.action(cmd::kCardRead)->trigger();
        // The trigger returns with the read finished, and reads stays at 1, so the manual read was
        // not taken for an arrival.
        EXPECT_EQ(frame.form().rowCount(), 20);
        EXPECT_EQ(status.idmText(), u"0101021412345678");

        // Taken off and laid down again: read again, nothing new to keep.
        rig.takeCard();
        ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc")))
            << rig.error().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return reads.size() == 2; }, 60000));
        // The same card again: its 20 records are already kept, so 0 are new and the journal stays
        // at 20.
        EXPECT_EQ(status.readResultText(), u"履歴 0件を保存しました");
        EXPECT_EQ(journalRecords(), 20);
        EXPECT_EQ(frame.form().rowCount(), 20);

        // Another card: its records join the journal beside the first card's.
        rig.takeCard();
        ASSERT_TRUE(rig.putCard(PcscRig::imagePath("seven.card"), QStringLiteral("pcsc"))) << rig.error().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return reads.size() == 3; }, 60000));
        EXPECT_EQ(status.readResultText(), u"履歴 7件を保存しました");
        // 20 from the first card plus 7 from this one gives 27; the claim keeps its 20 rows.
        EXPECT_EQ(journalRecords(), 27);
        EXPECT_EQ(frame.form().rowCount(), 20);

        // The reader pane follows the service: a reader unplugged, the service stopped.
        rig.takeCard();
        // An empty reader name restarts the service with no reader, as if it were unplugged.
        ASSERT_TRUE(rig.startDaemon(QString())) << rig.error().toStdString();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return status.readerText() == u"カードリーダーが接続されていません。"; }, 60000))
            << status.readerText().toStdString();
        rig.stopDaemon();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return status.readerText() == u"SmartCardサービスが停止しています。"; }, 60000))
            << status.readerText().toStdString();
        ASSERT_TRUE(rig.startDaemon(kReaderName)) << rig.error().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return status.readerText().startsWith(kReaderName); }, 60000))
            << status.readerText().toStdString();
        // Neither service changes nor the restarted reader counted as a card arrival.
        EXPECT_EQ(reads.size(), 3);
    }
    // Once the watch is gone, its threads must end and the count must come back to the baseline.
    EXPECT_TRUE(QTest::qWaitFor([&] { return processThreads() <= threadsBefore; }, 60000))
        << processThreads() << " threads, " << threadsBefore << " before the watch";
}

} // namespace
