// The window's reader watch against a scripted reader on the desk: cards laid down and taken
// off, the reader unplugged, the service stopped, and read commands running meanwhile.
#include "FakeFelicaCard.h"
#include "FakePcsc.h"
#include "ProcessThreads.h"
#include "core/card/ReaderAccess.h"
#include "gui/card/CCardReadDlg.h"
#include "gui/card/CardReadCommand.h"
#include "gui/common/MessageBox.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/CommandNames.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/AppSettings.h"
#include "core/document/RecentFileList.h"
#include "core/journal/CardJournal.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/CardArrival.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandSet.h"

#include <QCoreApplication>
#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

using namespace kesora;
using namespace kesora::test;

namespace {

// The desk's only reader, whose name the pane shows while the watch sees it.
const QString kReader = QStringLiteral("ACS ACR1252 1S CL Reader PICC 00 00");
const QString kMissingLibrary = QStringLiteral("/nonexistent/libfelica.so");

/// A reader on the desk with a FeliCa card to lay on it. Every PC/SC call goes to a scripted
/// service one at a time (the watch, the probe and the read run on their own threads);
/// getStatusChange waits, as the real one does, until the desk changes.
class Desk final : public PcscApi
{
public:
    Desk()
    {
        // The reader is listed, but connects report no card until one is laid down.
        m_pcsc.readers = {kReader};
        m_pcsc.connectStatus[kReader] = pcsc::NoSmartcard;
        // Three records are appended under one service code, each with the same date bytes.
        for (auto [number, balance] : {std::pair{3, 800}, {2, 1000}, {1, 1200}}) {
            CardBlock block = FakeFelicaCard::record(number, balance);
            block[4] = 0x30; // 2024-04-01
            block[5] = 0x81;
            m_card.services[0x090F].append(block);
        }
        // The card starts off the reader, so the desk begins empty.
        m_card.present = false;
        m_card.putOn(m_pcsc, FakeFelicaCard::Family::Pcsc);
    }

    void layCard()
    {
        change([this] { setCard(true); });
    }
    void takeCard()
    {
        change([this] { setCard(false); });
    }
    void unplug()
    {
        change([this] {
            m_pcsc.readers.clear();
            m_pcsc.listStatus = pcsc::NoReadersAvailable;
        });
    }
    void plugIn()
    {
        change([this] {
            m_pcsc.readers = {kReader};
            m_pcsc.listStatus = pcsc::Success;
        });
    }
    // With the service flagged down, any getStatusChange wait ends and returns NoService, and
    // contexts and reader lists fail the same way.
    void stopService()
    {
        change([this] {
            m_serviceUp = false;
            m_pcsc.establishStatus = pcsc::NoService;
            m_pcsc.listStatus = pcsc::NoService;
        });
    }
    void closeGate() { setGate(false); }
    void openGate() { setGate(true); }
    // True only while a transmit is waiting behind a closed gate.
    bool readAtGate()
    {
        std::lock_guard lock(m_gateMutex);
        return m_atGate;
    }
    /// The threads that reached the card, in turn: one entry per run of calls from one thread.
    QList<std::thread::id> cardTurns()
    {
        std::lock_guard lock(m_mutex);
        return m_cardCallers;
    }
    void forgetCardTurns()
    {
        std::lock_guard lock(m_mutex);
        m_cardCallers.clear();
    }

    /// Blocks read from the card so far (a history read is several).
    int cardReads()
    {
        std::lock_guard lock(m_mutex);
        return m_card.reads;
    }
    /// Waits (without running the test thread's events) until the watch has looked at the
    /// desk as it is now and waits for its next change.
    bool waitForWatchToSettle()
    {
        std::unique_lock lock(m_mutex);
        const int looks = m_looks;
        return m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_looks >= looks + 2; });
    }

    // Context and list calls only take the desk's lock; they do not count as card turns.
    PcscStatus establishContext(PcscContext *context) override
    {
        return call([&] { return m_pcsc.establishContext(context); });
    }
    PcscStatus releaseContext(PcscContext context) override
    {
        return call([&] { return m_pcsc.releaseContext(context); });
    }
    PcscStatus listReaders(PcscContext context, QStringList *names) override
    {
        return call([&] { return m_pcsc.listReaders(context, names); });
    }
    PcscStatus connect(PcscContext context, const QString &reader, pcsc::Share share, std::uint32_t protocols,
                       PcscCard *handle) override
    {
        return cardCall([&] { return m_pcsc.connect(context, reader, share, protocols, handle); });
    }
    PcscStatus disconnect(PcscCard handle, pcsc::Disposition disposition) override
    {
        return cardCall([&] { return m_pcsc.disconnect(handle, disposition); });
    }
    PcscStatus beginTransaction(PcscCard handle) override
    {
        return cardCall([&] { return m_pcsc.beginTransaction(handle); });
    }
    PcscStatus endTransaction(PcscCard handle, pcsc::Disposition disposition) override
    {
        return cardCall([&] { return m_pcsc.endTransaction(handle, disposition); });
    }
    PcscStatus transmit(PcscCard handle, const QByteArray &command, int receiveSize, QByteArray *response) override
    {
        {
            // A closed gate keeps the read at its first exchange with the card.
            std::unique_lock lock(m_gateMutex);
            // The wait holds only the gate mutex, not m_mutex, so the watch and other threads'
            // calls go on while a read is held at the gate.
            m_atGate = !m_gateOpen;
            m_gateChanged.notify_all();
            m_gateChanged.wait(lock, [this] { return m_gateOpen; });
            m_atGate = false;
        }
        return cardCall([&] { return m_pcsc.transmit(handle, command, receiveSize, response); });
    }
    PcscStatus cardAtr(PcscCard handle, QByteArray *atr) override
    {
        return cardCall([&] { return m_pcsc.cardAtr(handle, atr); });
    }
    PcscStatus control(PcscCard handle, std::uint32_t code, const QByteArray &input, int outputSize,
                       QByteArray *output) override
    {
        return cardCall([&] { return m_pcsc.control(handle, code, input, outputSize, output); });
    }
    // Counts a look and wakes waitForWatchToSettle, then waits up to timeoutMs for a cancel, a
    // stopped service or a reader whose state differs from the caller's currentState.
    PcscStatus getStatusChange(PcscContext, int timeoutMs, QList<PcscReaderState> *states) override
    {
        std::unique_lock lock(m_mutex);
        ++m_looks;
        m_changed.notify_all();
        const auto differs = [&] {
            return std::any_of(states->cbegin(), states->cend(),
                               [&](const PcscReaderState &s) { return stateOf(s.reader) != s.currentState; });
        };
        m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return m_cancelled || !m_serviceUp || differs(); });
        // A cancel outranks a stopped service, and a stopped service outranks a change. The flag
        // is cleared as it is reported, so one cancel ends one wait.
        if (std::exchange(m_cancelled, false))
            return pcsc::Cancelled;
        if (!m_serviceUp)
            return pcsc::NoService;
        if (!differs())
            return pcsc::Timeout;
        // Each reader gets its present state, plus StateChanged where that state differs from what
        // the caller knew.
        for (PcscReaderState &s : *states)
            s.eventState
                = stateOf(s.reader) | (stateOf(s.reader) != s.currentState ? std::uint32_t(pcsc::StateChanged) : 0u);
        return pcsc::Success;
    }
    PcscStatus cancel(PcscContext) override
    {
        // Going through change wakes a waiting getStatusChange, so it sees the flag at once.
        change([this] { m_cancelled = true; });
        return pcsc::Success;
    }

private:
    template<typename Call> PcscStatus call(Call f)
    {
        std::lock_guard lock(m_mutex);
        return f();
    }
    /// A call that reaches the card, with the thread that made it.
    template<typename Call> PcscStatus cardCall(Call f)
    {
        std::lock_guard lock(m_mutex);
        if (m_cardCallers.isEmpty() || m_cardCallers.last() != std::this_thread::get_id())
            m_cardCallers.append(std::this_thread::get_id());
        return f();
    }
    template<typename Change> void change(Change f)
    {
        {
            std::lock_guard lock(m_mutex);
            f();
        }
        m_changed.notify_all();
    }
    // The waiters are notified after the lock is released, just as change does with m_changed.
    void setGate(bool open)
    {
        {
            std::lock_guard lock(m_gateMutex);
            m_gateOpen = open;
        }
        m_gateChanged.notify_all();
    }
    // Called only inside change, under m_mutex. Every lay and every take raises the event count.
    void setCard(bool on)
    {
        m_card.present = on;
        m_pcsc.connectStatus[kReader] = on ? pcsc::Success : pcsc::NoSmartcard;
        ++m_cardEvents;
    }
    // A reader missing from the list is unknown. The event count in bits 16 and up makes a card
    // taken off and laid again read differently from before, though both states are present.
    std::uint32_t stateOf(const QString &reader) const
    {
        if (!m_pcsc.readers.contains(reader))
            return pcsc::StateUnknown;
        return (m_card.present ? pcsc::StatePresent : pcsc::StateEmpty) | std::uint32_t(m_cardEvents) << 16;
    }

    // Guards every field below up to the gate fields, and every FakePcsc call.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    FakePcsc m_pcsc;
    FakeFelicaCard m_card;
    int m_cardEvents = 0;
    int m_looks = 0;
    bool m_serviceUp = true;
    bool m_cancelled = false;
    QList<std::thread::id> m_cardCallers;

    // The gate has its own lock and condition, so a read held at the gate does not block the desk.
    std::mutex m_gateMutex;
    std::condition_variable m_gateChanged;
    bool m_gateOpen = true;
    bool m_atGate = false;
};

class CardArrivalTest : public ::testing::Test
{
protected:
    void SetUp() override { settings.FelicaLibraryPath = kMissingLibrary; }

    QString journalPath() const { return folder.filePath(QStringLiteral("Journal.sqlite")); }
    // Opens the journal afresh and counts its records. The result is -1 if it cannot be opened,
    // which no test expects as a count.
    int journalRecords() const
    {
        CardJournal journal;
        if (!journal.open(journalPath()))
            return -1;
        return int(journal.records({}).size());
    }
    bool paneSays(const QString &text)
    {
        return QTest::qWaitFor([&] { return frame.cardStatusBar().readerText() == text; }, 60000);
    }

    QTemporaryDir folder;
    AppSettings settings;
    CNorvaneDoc doc{settings};
    // Runs onNewDocument between the document and the frame, since members are built in order, so
    // the frame is made on a new claim.
    bool started = (doc.onNewDocument(), true);
    RecentFileList recent{3};
    CMainFrame frame{doc, recent};
    Desk desk;
};

TEST_F(CardArrivalTest, ACardLaidDownIsKeptInTheJournalOnlyOncePerStay)
{
    // Counted before the watch, so that the end can check the watch's threads are gone.
    const int threadsBefore = processThreads();
    {
        CardArrival arrival(frame, settings, desk, journalPath());
        QSignalSpy reads(&arrival, &CardArrival::arrivalReadDone);
        arrival.start();
        ASSERT_TRUE(paneSays(kReader)) << frame.cardStatusBar().readerText().toStdString();

        desk.layCard();
        ASSERT_TRUE(QTest::qWaitFor([&] { return reads.size() == 1; }, 60000));
        EXPECT_EQ(frame.cardStatusBar().readResultText(), u"履歴 3件を保存しました");
        EXPECT_EQ(journalRecords(), 3);
        // The claim and its card panes are the open claim's, not the card's on the desk.
        EXPECT_TRUE(doc.claim().entries.isEmpty());
        EXPECT_TRUE(doc.claim().balanceList.isEmpty());
        EXPECT_FALSE(doc.isModified());
        EXPECT_EQ(frame.cardStatusBar().idmText(), u" ");

        // Left there while the desk changes around it: not read again.
        const int readsOfOneStay = desk.cardReads();
        desk.unplug();
        ASSERT_TRUE(paneSays(QStringLiteral("カードリーダーが接続されていません。")));
        desk.plugIn();
        ASSERT_TRUE(paneSays(kReader));
        // After the reader returns, the watch must settle and queued events must run before the
        // check that no second read came.
        ASSERT_TRUE(desk.waitForWatchToSettle());
        QCoreApplication::processEvents();
        EXPECT_EQ(reads.size(), 1);

        // Taking the card off and laying it again makes a new stay. Its read finds no new records,
        // so the journal keeps 3.
        desk.takeCard();
        desk.layCard();
        ASSERT_TRUE(QTest::qWaitFor([&] { return reads.size() == 2; }, 60000));
        EXPECT_EQ(frame.cardStatusBar().readResultText(), u"履歴 0件を保存しました");
        EXPECT_EQ(desk.cardReads(), 2 * readsOfOneStay);
        EXPECT_EQ(journalRecords(), 3);

        desk.stopService();
        ASSERT_TRUE(paneSays(QStringLiteral("SmartCardサービスが停止しています。")));
        // Stopping after the service has gone brings no further read.
        arrival.stop();
        EXPECT_EQ(reads.size(), 2);
    }
    // Once the arrival object is destroyed, the process must be back to its earlier thread count
    // within 60 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return processThreads() <= threadsBefore; }, 60000))
        << processThreads() << " threads, " << threadsBefore << " before the watch";
}

TEST_F(CardArrivalTest, AJournalThatCannotBeHadIsSaidOnTheStatusBar)
{
    struct Case
    {
        const char *title;
        QByteArray fileAtJournal; ///< what lies where the journal goes
        QString journal;          ///< where the journal goes, from the test's folder
        const char16_t *starts;
        const char16_t *ends;
    };
    // First case: text lies where the journal goes, so it is kept aside and a new journal takes
    // the 3 records. Second case: the journal's folder would have to be that file, so nothing can
    // be saved and the message says so.
    const Case cases[] = {
        {"damaged: kept aside, a new one started", "not a journal at all, just text", QStringLiteral("Journal.sqlite"),
         u"カード履歴ファイル", u"新しく始めました。 履歴 3件を保存しました"},
        {"a folder that cannot be made", "a file where the folder should be", QStringLiteral("Journal.sqlite/in"),
         u"カード履歴を保存できませんでした: ", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Each case has its own folder, so the first case's kept-aside file cannot meet the second
        // case.
        QTemporaryDir place;
        QFile file(place.filePath(QStringLiteral("Journal.sqlite")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.fileAtJournal);
        file.close();
        CardArrival arrival(frame, settings, desk, place.filePath(c.journal));
        QSignalSpy reads(&arrival, &CardArrival::arrivalReadDone);
        arrival.start();
        ASSERT_TRUE(desk.waitForWatchToSettle());
        desk.layCard();
        ASSERT_TRUE(QTest::qWaitFor([&] { return reads.size() == 1; }, 60000));
        const QString said = frame.cardStatusBar().readResultText();
        EXPECT_TRUE(said.startsWith(QString::fromUtf16(c.starts)) && said.endsWith(QString::fromUtf16(c.ends)))
            << said.toStdString();
        // The card comes off so that the next case, on the same desk, starts with an empty reader.
        desk.takeCard();
    }
}

TEST_F(CardArrivalTest, NothingIsReadWhenTheJournalOrTheArrivalReadIsOff)
{
    struct Case
    {
        const char *title;
        int journal;
        int onArrival;
    };
    // Either setting at 0 means no read is started, no block is read and no journal file is made.
    const Case cases[] = {{"journal off", 0, 1}, {"arrival read off", 1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Set before the arrival object is made, which then reads them.
        settings.Journal = c.journal;
        settings.JournalOnArrival = c.onArrival;
        CardArrival arrival(frame, settings, desk, journalPath());
        QSignalSpy reads(&arrival, &CardArrival::arrivalReadDone);
        arrival.start();
        ASSERT_TRUE(desk.waitForWatchToSettle());
        desk.layCard();
        ASSERT_TRUE(desk.waitForWatchToSettle());
        QCoreApplication::processEvents(); // the arrival reaches the window
        arrival.stop();                    // and a read it started would be over
        QCoreApplication::processEvents();
        EXPECT_EQ(reads.size(), 0);
        EXPECT_EQ(desk.cardReads(), 0);
        EXPECT_FALSE(QFile::exists(journalPath()));
        desk.takeCard();
    }
}

TEST_F(CardArrivalTest, ACardLaidDownDuringAReadCommandIsLeftToIt)
{
    CardArrival arrival(frame, settings, desk, journalPath());
    QSignalSpy reads(&arrival, &CardArrival::arrivalReadDone);
    arrival.start();
    ASSERT_TRUE(desk.waitForWatchToSettle());

    // Seen while the command runs, and handled by the window while it still runs.
    frame.commands().hold(true);
    desk.layCard();
    ASSERT_TRUE(desk.waitForWatchToSettle());
    QCoreApplication::processEvents();
    frame.commands().hold(false);
    desk.takeCard();

    // Seen while the command runs, but reaching the window only after it ended.
    frame.commands().hold(true);
    desk.layCard();
    ASSERT_TRUE(desk.waitForWatchToSettle());
    frame.commands().hold(false);
    QCoreApplication::processEvents();

    arrival.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(reads.size(), 0);
    EXPECT_EQ(desk.cardReads(), 0);
}

TEST_F(CardArrivalTest, AnArrivalReadWaitingForTheReaderGivesWayToAReadCommand)
{
    CardArrival arrival(frame, settings, desk, journalPath());
    QSignalSpy reads(&arrival, &CardArrival::arrivalReadDone);
    arrival.start();
    ASSERT_TRUE(paneSays(kReader));
    {
        // Another read has the reader when the card comes; the arrival read waits its turn,
        // and a read command is given before the turn comes.
        const ReaderAccessLock otherRead;
        desk.layCard();
        ASSERT_TRUE(desk.waitForWatchToSettle());
        QCoreApplication::processEvents(); // the arrival read starts and waits
        // The hold is set while the arrival read still waits for the lock that otherRead releases
        // at the end of this block.
        frame.commands().hold(true);
    }
    // Once the lock is freed, the waiting arrival read ends without touching the card. It signals
    // an empty text and makes no journal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads.size() == 1; }, 60000));
    frame.commands().hold(false);
    EXPECT_EQ(reads.first().first().toString(), QString());
    EXPECT_EQ(desk.cardReads(), 0);
    EXPECT_FALSE(QFile::exists(journalPath()));
}

} // namespace

namespace {

TEST_F(CardArrivalTest, AReadCommandGivenDuringAnArrivalReadWaitsForItAndReadsTheCard)
{
    settings.PollingTime = 5;
    // The card-read command reads through the same desk as the watch.
    CardReadCommand *command = installCardReadCommand(frame, doc, desk);
    CardArrival arrival(frame, settings, desk, journalPath());
    QSignalSpy reads(&arrival, &CardArrival::arrivalReadDone);
    arrival.start();
    ASSERT_TRUE(paneSays(kReader));
    // Forgotten once the watch has found the reader, so only the turns of the two reads are
    // counted.
    desk.forgetCardTurns();

    // With the gate closed, the arrival read stops at its first transmit while holding the card.
    desk.closeGate();
    desk.layCard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.readAtGate(); }, 60000)); // the arrival read has the card
    bool failed = false;
    // If a failure view appears, it sets failed and closes the dialog. The zero-time timer opens
    // the gate once the dialog's events run, so the arrival read can finish and the command's own
    // read follows.
    command->setDialogHook([&](CCardReadDlg &dialog) {
        QObject::connect(&dialog, &CCardReadDlg::failureViewShown, &dialog, [&] {
            failed = true;
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
        });
        // Let the arrival read go on once the command's own read has started.
        QTimer::singleShot(0, &dialog, [&] { desk.openGate(); });
    });
    QStringList boxes; // no station database here: the conversion says so and goes on
    MessageBox::setAnswerer([&](const QString &text, QMessageBox::Icon) {
        boxes.append(text);
        return QMessageBox::Ok;
    });
    // The checks right after trigger rely on it returning only once the command has ended.
    frame.action(cmd::kCardRead)->trigger();
    // From here on, any box fails the test.
    MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return QMessageBox::Cancel;
    });

    EXPECT_FALSE(failed);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("駅名情報データベースの接続に失敗しました。")});
    EXPECT_EQ(frame.form().rowCount(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads.size() == 1; }, 60000));
    EXPECT_EQ(reads.first().first().toString(), u"履歴 3件を保存しました");
    EXPECT_EQ(journalRecords(), 3);
    // One turn at the card each: the arrival read's, then the command's.
    const QList<std::thread::id> turns = desk.cardTurns();
    // Two turns: the arrival read's, made on a thread other than the test's, then the command's.
    EXPECT_EQ(turns.size(), 2);
    EXPECT_NE(turns.value(0), std::this_thread::get_id());
}

} // namespace
