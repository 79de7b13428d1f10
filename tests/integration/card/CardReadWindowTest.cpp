// Ctrl+R in the real window against the real PC/SC stack: a private pcscd, the virtual reader
// and the card simulator.
#include "AnswerRecorder.h"
#include "PcscRig.h"
#include "RigReaders.h"
#include "gui/card/CCardReadDlg.h"
#include "core/card/CFelicaMod.h"
#include "gui/card/CardReadCommand.h"
#include "core/card/PcscApi.h"
#include "gui/common/MessageBox.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandNames.h"
#include "gui/main/CMainFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kesora;
using kesora::test::AnswerRecorder;
using kesora::test::PcscRig;

namespace {

/// Threads of this process (Linux): a read must not leave one behind.
int processThreads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

/// Lets queued calls from worker threads arrive until the condition holds (a minute at most).
template<typename Condition> bool eventually(Condition condition)
{
    const QDeadlineTimer deadline(60000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return condition();
}

/// The reads' worker threads and the reader probe are gone: the process is back to the threads
/// it had before (a thread that is just ending gets its time).
void expectNoThreadLeft(int threadsBefore)
{
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(eventually([&] { return processThreads() <= threadsBefore; }))
        << processThreads() << " threads, " << threadsBefore << " before the reads";
}

/// Reads that must find the card: a failure view fails the test and is answered at once, so a
/// read that cannot reach the card never waits for a user who is not there (the test would
/// hang until ctest's time limit).
void failOnTheFailureView(CardReadCommand &command)
{
    command.setDialogHook([](CCardReadDlg &dialog) {
        QObject::connect(&dialog, &CCardReadDlg::failureViewShown, &dialog, [&dialog] {
            ADD_FAILURE() << "the read failed with the card on " << dialog.readerText().toStdString();
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
        });
    });
}

CardReadCommand *installExpectingReads(CMainFrame &frame, CNorvaneDoc &doc)
{
    CardReadCommand *command = installCardReadCommand(frame, doc, systemPcscApi());
    failOnTheFailureView(*command);
    return command;
}

class CardReadWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString missing = PcscRig::missingPiece();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        settings.ConnectStringMdb
            = QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(QStringLiteral(KESORA_SAMPLE_DB));
        settings.FelicaLibraryPath = QStringLiteral("/nonexistent/libfelica.so");
        doc.setFirstNewDocumentLoader([] {});
        doc.onNewDocument();
    }

    AppSettings settings;
    CNorvaneDoc doc{settings};
    RecentFileList recent{3};
    PcscRig rig;
};

TEST_F(CardReadWindowTest, CtrlRFillsTheClaimAndASecondReadAddsNothing)
{
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc")));
    settings.PollingTime = 10;
    CMainFrame frame(doc, recent);
    installExpectingReads(frame, doc);

    frame.action(cmd::kCardRead)->trigger();
    const int rows = frame.form().rowCount();
    EXPECT_GT(rows, 10);
    EXPECT_EQ(rows, doc.claim().entries.size());
    EXPECT_EQ(doc.claim().balanceList.size(), 20);
    EXPECT_TRUE(doc.isModified());
    EXPECT_TRUE(frame.cardStatusBar().hasReaderPane());
    EXPECT_EQ(frame.cardStatusBar().idmText(), u"0101021412345678");
    EXPECT_EQ(frame.cardStatusBar().balanceText(), u"   500円");
    EXPECT_TRUE(frame.action(cmd::kBalanceInfo)->isEnabled());

    doc.setModified(false);
    {
        AnswerRecorder boxes;
        frame.action(cmd::kCardRead)->trigger();
        EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("カードに新しい利用はありませんでした。")});
    }
    EXPECT_EQ(frame.form().rowCount(), rows);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(frame.cardStatusBar().idmText(), u"0101021412345678");
}

TEST_F(CardReadWindowTest, CtrlRReadsEveryCardThroughTheLinuxReaders)
{
    struct Card
    {
        const char *image;
        const char16_t *idm;
    };
    const Card cards[] = {{"twenty.card", u"0101021412345678"},
                          {"seven.card", u"01010311AABBCCDD"},
                          {"regional.card", u"0116040000000077"}};
    settings.PollingTime = 60;
    QList<qsizetype> firstRows; // rows after each card with the first set-up
    for (const kesora::test::RigReaders &setup : kesora::test::linuxReaders()) {
        SCOPED_TRACE(setup.title);
        ASSERT_TRUE(rig.startDaemon(setup.readers)) << rig.error().toStdString();
        doc.onNewDocument();
        CMainFrame frame(doc, recent);
        installExpectingReads(frame, doc);
        QList<qsizetype> rows;
        for (const Card &card : cards) {
            SCOPED_TRACE(card.image);
            ASSERT_TRUE(
                rig.putCard(PcscRig::imagePath(card.image), QString::fromLatin1(setup.simulated), {}, setup.cardReader))
                << rig.error().toStdString();
            frame.action(cmd::kCardRead)->trigger();
            EXPECT_EQ(frame.cardStatusBar().idmText(), QString::fromUtf16(card.idm));
            EXPECT_EQ(frame.cardStatusBar().balanceText(), u"   500円");
            rows.append(frame.form().rowCount());
            rig.takeCard();
        }
        EXPECT_EQ(rows.last(), doc.claim().entries.size());
        if (firstRows.isEmpty())
            firstRows = rows;
        EXPECT_EQ(rows, firstRows);
    }
    EXPECT_GT(firstRows[0], 10);
    EXPECT_GT(firstRows[1], firstRows[0]);
    EXPECT_GT(firstRows[2], firstRows[1]);
}

TEST_F(CardReadWindowTest, NoCardShowsTheFailureViewAndRestoresThePanes)
{
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("Circle CIR315 CL"))) << rig.error().toStdString();
    settings.PollingTime = 1;
    CMainFrame frame(doc, recent);
    CardReadCommand *command = installCardReadCommand(frame, doc, systemPcscApi());
    frame.cardStatusBar().setCardPanes(QStringLiteral("OLDIDM"), QStringLiteral("OLD"));
    bool failureSeen = false;
    command->setDialogHook([&](CCardReadDlg &dialog) {
        QObject::connect(&dialog, &CCardReadDlg::failureViewShown, &dialog, [&] {
            failureSeen = true;
            EXPECT_EQ(dialog.buttonText(), u"OK");
            EXPECT_TRUE(dialog.messageText().startsWith(u"カードの読み込みに失敗しました。"));
            EXPECT_EQ(dialog.progressMaximum(), 2);
            EXPECT_FALSE(dialog.readerText().isEmpty());
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); }); // the user presses OK
        });
    });
    EXPECT_EQ(command->onCardRead(), 0);
    EXPECT_TRUE(failureSeen);
    EXPECT_EQ(frame.cardStatusBar().idmText(), u"OLDIDM");
    EXPECT_EQ(frame.cardStatusBar().balanceText(), u"OLD");
    EXPECT_EQ(frame.form().rowCount(), 0);
}

// What a failed read must leave alone, taken before it and compared after it.
struct ClaimSnapshot
{
    explicit ClaimSnapshot(CMainFrame &frame, CNorvaneDoc &doc)
        : rows(frame.form().rowCount())
        , entries(int(doc.claim().entries.size()))
        , modified(doc.isModified())
        , idm(frame.cardStatusBar().idmText())
        , balance(frame.cardStatusBar().balanceText())
    { }
    bool operator==(const ClaimSnapshot &) const = default;
    int rows;
    int entries;
    bool modified;
    QString idm;
    QString balance;
};

/// Ctrl+R that must end with this one box and leave the claim, its modified flag and the card
/// panes as they were.
void expectRefusedRead(CMainFrame &frame, CNorvaneDoc &doc, const QString &box)
{
    AnswerRecorder boxes;
    const ClaimSnapshot before(frame, doc);
    frame.action(cmd::kCardRead)->trigger();
    EXPECT_EQ(boxes.texts, QStringList({box}));
    EXPECT_TRUE(ClaimSnapshot(frame, doc) == before);
}

TEST_F(CardReadWindowTest, TheServiceStoppedAndStartedAgainNeedsNoRestart)
{
    const QString stopped = QStringLiteral("SmartCardサービスが停止しています。");
    settings.PollingTime = 10;
    CMainFrame frame(doc, recent);
    installExpectingReads(frame, doc);
    QThreadPool::globalInstance()->waitForDone();
    const int threads = processThreads();

    // Started without the service: the reader pane and the read say so, nothing changes.
    const QString library = settings.FelicaLibraryPath;
    frame.cardStatusBar().probeReader([library] { return readerStatusText(systemPcscApi(), library); });
    EXPECT_TRUE(eventually([&] { return frame.cardStatusBar().readerText() == stopped; }))
        << frame.cardStatusBar().readerText().toStdString();
    expectRefusedRead(frame, doc, stopped);

    // The service comes up: the same window reads the card.
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc")));
    frame.action(cmd::kCardRead)->trigger();
    EXPECT_EQ(frame.form().rowCount(), 20);
    EXPECT_EQ(frame.cardStatusBar().idmText(), u"0101021412345678");

    // Stopped under the running window: the read fails and the claim keeps its 20 entries.
    rig.takeCard();
    rig.stopDaemon();
    doc.setModified(false);
    expectRefusedRead(frame, doc, stopped);

    // And up again: another card is read and added.
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("seven.card"), QStringLiteral("pcsc")));
    frame.action(cmd::kCardRead)->trigger();
    EXPECT_EQ(frame.form().rowCount(), 27);
    EXPECT_EQ(frame.cardStatusBar().idmText(), u"01010311AABBCCDD");
    EXPECT_TRUE(doc.isModified());

    expectNoThreadLeft(threads);
}

TEST_F(CardReadWindowTest, AReaderUnpluggedBetweenTwoReads)
{
    settings.PollingTime = 10;
    CMainFrame frame(doc, recent);
    installExpectingReads(frame, doc);
    QThreadPool::globalInstance()->waitForDone();
    const int threads = processThreads();

    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("seven.card"), QStringLiteral("pcsc")));
    frame.action(cmd::kCardRead)->trigger();
    ASSERT_EQ(frame.form().rowCount(), 7);
    doc.setModified(false);

    // The virtual reader cannot leave a running service, so the service comes back without it,
    // as after the reader's cable was pulled.
    rig.takeCard();
    ASSERT_TRUE(rig.startDaemon(QString())) << rig.error().toStdString();
    expectRefusedRead(frame, doc, QStringLiteral("カードリーダーが接続されていません。"));

    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc")));
    frame.action(cmd::kCardRead)->trigger();
    EXPECT_EQ(frame.form().rowCount(), 27);
    EXPECT_EQ(frame.cardStatusBar().idmText(), u"0101021412345678");

    expectNoThreadLeft(threads);
}

TEST_F(CardReadWindowTest, ACardTakenAwayMidReadAndPutBack)
{
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    CMainFrame frame(doc, recent);
    CardReadCommand *command = installCardReadCommand(frame, doc, systemPcscApi());
    QThreadPool::globalInstance()->waitForDone();
    const int threads = processThreads();

    // Lifted after five blocks and not laid down again: the failure view, nothing changes.
    settings.PollingTime = 1;
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc"),
                            {QStringLiteral("--remove-after"), QStringLiteral("5")}));
    bool failureSeen = false;
    command->setDialogHook([&](CCardReadDlg &dialog) {
        QObject::connect(&dialog, &CCardReadDlg::failureViewShown, &dialog, [&] {
            failureSeen = true;
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); }); // the user presses OK
        });
    });
    {
        const ClaimSnapshot before(frame, doc);
        EXPECT_EQ(command->onCardRead(), 0);
        EXPECT_TRUE(failureSeen);
        EXPECT_TRUE(ClaimSnapshot(frame, doc) == before);
    }

    // Lifted after five blocks (or right after its IDm) and laid down again half a second
    // later: the read goes on and gets every record.
    failOnTheFailureView(*command);
    settings.PollingTime = 10;
    const QStringList cuts[] = {{QStringLiteral("--remove-after"), QStringLiteral("5")},
                                {QStringLiteral("--remove-after-exchanges"), QStringLiteral("2")}};
    for (const QStringList &cut : cuts) {
        SCOPED_TRACE(cut.join(' ').toStdString());
        ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc"),
                                cut + QStringList{QStringLiteral("--put-back-after"), QStringLiteral("0.5")}));
        AnswerRecorder boxes; // the second time no entry is new, and a box says so
        frame.action(cmd::kCardRead)->trigger();
        // Every history block and the green ticket arrived.
        EXPECT_EQ(frame.form().rowCount(), 20);
        EXPECT_EQ(doc.claim().balanceList.size(), 20);
        EXPECT_EQ(doc.claim().greenTicket.fromStationCode, 0x1A);
        EXPECT_TRUE(frame.action(cmd::kCardRead)->isEnabled());
    }

    expectNoThreadLeft(threads);
}

TEST_F(CardReadWindowTest, NoServiceIsReported)
{
    // No daemon at all: the smart-card service is stopped.
    settings.PollingTime = 1;
    CMainFrame frame(doc, recent);
    CardReadCommand *command = installCardReadCommand(frame, doc, systemPcscApi());
    QString shown;
    MessageBox::setAnswerer([&](const QString &text, QMessageBox::Icon) {
        shown = text;
        return QMessageBox::Ok;
    });
    EXPECT_EQ(command->onCardRead(), 0);
    EXPECT_EQ(shown, u"SmartCardサービスが停止しています。");
    MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return QMessageBox::Cancel;
    });
}

} // namespace
