// Card reads through the real PC/SC stack: a private pcscd, the vpcd virtual reader under the
// name of a known reader, and our card simulator as the card. Escapes cannot pass the virtual
// reader (SCardControl fails there), so the mode commands are proven at the seam; here the
// reading path of each family runs for real, the refused mode escape included.
#include "FakeFelicaHandle.h"
#include "PcscRig.h"
#include "RigReaders.h"
#include "core/card/CFelicaMod.h"
#include "core/card/CPcscMod.h"
#include "core/card/CardReadObserver.h"
#include "core/card/CardReadTask.h"
#include "core/card/PcscLiteApi.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <future>
#include <thread>

#include <gtest/gtest.h>

using namespace kesora;
using namespace kesora::test;

namespace {

const QString kMissingLibrary = QStringLiteral("/nonexistent/libfelica.so");
// Detection time for reads that must succeed: a read ends as soon as it has the card, so only a
// failing run waits this long, and a loaded machine never makes a good run fail.
constexpr int kPatientSeconds = 60;

struct Family
{
    const char *readerName;
    const char *simulated;
    int type;
};

const Family kFamilies[] = {
    {"ACS ACR1252 1S CL Reader PICC", "pcsc", 7},
    {"Identiv uTrust 4701 F CL Reader", "pcsc", 5},
    {"Circle CIR315 CL", "mrica", 8},
};

struct Card
{
    const char *image;
    std::uint16_t systemCode;
    int records;
    bool greenTicket;
    FelicaId idm;
};

const Card kCards[] = {
    {"twenty.card", 0x0003, 20, true, {0x01, 0x01, 0x02, 0x14, 0x12, 0x34, 0x56, 0x78}},
    {"seven.card", 0x0003, 7, false, {0x01, 0x01, 0x03, 0x11, 0xAA, 0xBB, 0xCC, 0xDD}},
    {"regional.card", 0x865E, 5, false, {0x01, 0x16, 0x04, 0x00, 0x00, 0x00, 0x00, 0x77}},
};

class PcscCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString missing = PcscRig::missingPiece();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }

    PcscRig rig;
    PcscLiteApi pcsc;
};

TEST_F(PcscCardTest, EachFamilyReadsFullShortAndRegionalCards)
{
    for (const Family &family : kFamilies) {
        SCOPED_TRACE(family.readerName);
        ASSERT_TRUE(rig.startDaemon(QString::fromLatin1(family.readerName))) << rig.error().toStdString();

        CFelicaMod manager(pcsc, kMissingLibrary);
        ASSERT_EQ(manager.FindReader(), pcsc::Success); // no card yet: taken all the same
        EXPECT_EQ(manager.ReaderType(), family.type);

        for (const Card &card : kCards) {
            SCOPED_TRACE(card.image);
            ASSERT_TRUE(rig.putCard(PcscRig::imagePath(card.image), QString::fromLatin1(family.simulated)));
            CardReadTask task(pcsc, kMissingLibrary);
            ASSERT_EQ(task.readCard(kPatientSeconds), CardAccessResult::Ok);
            const CardReadResult &read = task.result();
            EXPECT_EQ(read.readerName, QString::fromLatin1(family.readerName) + " 00 00");
            EXPECT_EQ(read.systemCode, card.systemCode);
            EXPECT_EQ(read.header.idm, card.idm);
            EXPECT_EQ(read.header.pmm, (FelicaId{0x10, 0x0B, 0x4B, 0x42, 0x84, 0x85, 0xD0, 0xFF}));
            ASSERT_EQ(read.history.size(), card.records);
            // Block 0 is the newest record: balances grow by 170 towards the oldest.
            EXPECT_EQ(read.history.first()[10] | read.history.first()[11] << 8, 500);
            EXPECT_EQ(read.history.last()[10] | read.history.last()[11] << 8, 500 + 170 * (card.records - 1));
            EXPECT_EQ(read.greenTicket[0], card.greenTicket ? 0x2B : 0x00);
            rig.takeCard();
        }
    }
}

TEST_F(PcscCardTest, ACardTakenAwayMidReadFailsThatReadAndIsReadWhenPutBack)
{
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    const QString reader = QStringLiteral("ACS ACR1252 1S CL Reader PICC 00 00");

    // One module: the block read that loses the card empties its list and fails.
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc"),
                            {QStringLiteral("--remove-after"), QStringLiteral("5")}));
    {
        CPcscMod module(reader, pcsc);
        FelicaId idm{};
        FelicaId pmm{};
        bool polled = false;
        const QDeadlineTimer deadline(kPatientSeconds * 1000);
        while (!polled && !deadline.hasExpired()) {
            polled = module.Polling(idm, pmm, 0x0003, 0, 0);
            if (!polled)
                QThread::msleep(100);
        }
        ASSERT_TRUE(polled);
        QList<CardBlock> blocks;
        EXPECT_FALSE(module.ReadBlocks(idm, 0x090F, 0x0003, blocks, 20));
        EXPECT_TRUE(blocks.isEmpty());
    }

    // The whole read retries on its ticks and gets every block once the card is back.
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc"),
                            {QStringLiteral("--remove-after"), QStringLiteral("5"), QStringLiteral("--put-back-after"),
                             QStringLiteral("0.5")}));
    CardReadTask task(pcsc, kMissingLibrary);
    ASSERT_EQ(task.readCard(kPatientSeconds), CardAccessResult::Ok);
    EXPECT_EQ(task.result().history.size(), 20);
}

TEST_F(PcscCardTest, ACardLostBetweenAnyTwoExchangesIsNeverACompleteRead)
{
    // The simulator takes the card away after a number of exchanges and lays it down again half
    // a second later. Whatever the cut, the read must come back with every block: a cut taken
    // for the end of the history (or of the green ticket) would end the read short.
    struct Cut
    {
        const char *name;
        const Family &family;
        int exchanges;
    };
    const Family &acs = kFamilies[0];
    const Family &circle = kFamilies[2];
    const Cut cuts[] = {
        {"right after the IDm polling", acs, 2},
        {"after the last history block, before the green ticket", acs, 23},
        {"after the green-ticket polling", acs, 24},
        {"right after the pass-through polling", circle, 1},
        {"pass-through, before the green ticket", circle, 22},
        {"pass-through, after the green-ticket reader setting", circle, 23},
    };
    QString running;
    for (const Cut &cut : cuts) {
        SCOPED_TRACE(cut.name);
        const QString readerName = QString::fromLatin1(cut.family.readerName);
        if (running != readerName) {
            ASSERT_TRUE(rig.startDaemon(readerName)) << rig.error().toStdString();
            running = readerName;
        }
        ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QString::fromLatin1(cut.family.simulated),
                                {QStringLiteral("--remove-after-exchanges"), QString::number(cut.exchanges),
                                 QStringLiteral("--put-back-after"), QStringLiteral("0.5")}));
        CardReadTask task(pcsc, kMissingLibrary);
        ASSERT_EQ(task.readCard(kPatientSeconds), CardAccessResult::Ok);
        EXPECT_EQ(task.result().history.size(), 20);
        EXPECT_EQ(task.result().greenTicket[0], 0x2B);
        rig.takeCard();
    }
}

TEST_F(PcscCardTest, LinuxReadersOfEveryFamilyReadFullShortAndRegionalCards)
{
    for (const RigReaders &setup : linuxReaders()) {
        SCOPED_TRACE(setup.title);
        ASSERT_TRUE(rig.startDaemon(setup.readers)) << rig.error().toStdString();
        const QString reader = setup.readers[setup.cardReader];
        for (const Card &card : kCards) {
            SCOPED_TRACE(card.image);
            ASSERT_TRUE(
                rig.putCard(PcscRig::imagePath(card.image), QString::fromLatin1(setup.simulated), {}, setup.cardReader))
                << rig.error().toStdString();
            CFelicaMod manager(pcsc, kMissingLibrary);
            ASSERT_EQ(manager.FindReader(), pcsc::Success);
            EXPECT_EQ(manager.ReaderType(), setup.type);
            EXPECT_TRUE(manager.ReaderName().startsWith(reader)) << manager.ReaderName().toStdString();

            CardReadTask task(pcsc, kMissingLibrary);
            ASSERT_EQ(task.readCard(kPatientSeconds), CardAccessResult::Ok);
            const CardReadResult &read = task.result();
            EXPECT_TRUE(read.readerName.startsWith(reader + " ")) << read.readerName.toStdString();
            EXPECT_EQ(read.systemCode, card.systemCode);
            EXPECT_EQ(read.header.idm, card.idm);
            ASSERT_EQ(read.history.size(), card.records);
            EXPECT_EQ(read.history.first()[10] | read.history.first()[11] << 8, 500);
            EXPECT_EQ(read.history.last()[10] | read.history.last()[11] << 8, 500 + 170 * (card.records - 1));
            EXPECT_EQ(read.greenTicket[0], card.greenTicket ? 0x2B : 0x00);
            rig.takeCard();
        }
    }
}

TEST_F(PcscCardTest, Part3CardTakenAwayMidReadFailsAndIsReadWhenPutBack)
{
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("SONY FeliCa RC-S300/P [RC-S300/P]"))) << rig.error().toStdString();
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("part3"),
                            {QStringLiteral("--remove-after"), QStringLiteral("6"), QStringLiteral("--put-back-after"),
                             QStringLiteral("0.5")}));
    CardReadTask task(pcsc, kMissingLibrary);
    ASSERT_EQ(task.readCard(kPatientSeconds), CardAccessResult::Ok);
    EXPECT_EQ(task.result().history.size(), 20);
}

TEST_F(PcscCardTest, TheServiceRestartedWhileAReadWaitsForTheCardIsReachedAgain)
{
    // The read holds its PC/SC context while it waits for a card. A service that goes down and
    // comes back meanwhile leaves that context dead; the read must make a new one and find the
    // card laid down on the new service's reader, as a new read would.
    const QString name = QStringLiteral("ACS ACR1252 1S CL Reader PICC");
    ASSERT_TRUE(rig.startDaemon(name)) << rig.error().toStdString();
    struct Waiting : CardReadObserver
    {
        std::promise<void> started;
        void detectionStarted(int) override { started.set_value(); }
    } waiting;
    CardReadTask task(pcsc, kMissingLibrary);
    task.setObserver(&waiting);
    CardAccessResult code = CardAccessResult::OpenFailed;
    std::thread reading([&] { code = task.readCard(kPatientSeconds); });
    // The reader is chosen and the first attempt found no card: the read waits on its ticks.
    const bool isWaiting
        = waiting.started.get_future().wait_for(std::chrono::seconds(kPatientSeconds)) == std::future_status::ready;
    const bool restarted = isWaiting && rig.startDaemon(name);
    const bool laid = restarted && rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc"));
    if (!laid)
        task.cancel();
    reading.join();
    ASSERT_TRUE(isWaiting);
    ASSERT_TRUE(restarted) << rig.error().toStdString();
    ASSERT_TRUE(laid);
    EXPECT_EQ(code, CardAccessResult::Ok);
    EXPECT_EQ(task.result().history.size(), 20);
    EXPECT_EQ(task.result().greenTicket[0], 0x2B);
}

TEST_F(PcscCardTest, AReaderWithoutACardTimesOut)
{
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("Circle CIR315 CL"))) << rig.error().toStdString();
    CardReadTask task(pcsc, kMissingLibrary);
    EXPECT_EQ(task.readCard(1), CardAccessResult::Cancelled);
    EXPECT_TRUE(task.result().timedOut);
}

TEST_F(PcscCardTest, SelectionCodesFromTheRealService)
{
    // Service stopped.
    EXPECT_EQ(CFelicaMod(pcsc, kMissingLibrary).SelectReader(), CardAccessResult::NoService);
    // Service without readers.
    ASSERT_TRUE(rig.startDaemon(QString())) << rig.error().toStdString();
    EXPECT_EQ(CFelicaMod(pcsc, kMissingLibrary).SelectReader(), CardAccessResult::NoReader);
    // A reader of another model only.
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("Identiv uTrust 3700 F CL Reader"))) << rig.error().toStdString();
    EXPECT_EQ(CFelicaMod(pcsc, kMissingLibrary).SelectReader(), CardAccessResult::OpenFailed);
    // The FeliCa library takes over when no known PC/SC reader is there.
    FakeFelicaHandle library;
    CFelicaMod withLibrary(pcsc, library.path());
    EXPECT_EQ(withLibrary.SelectReader(), CardAccessResult::Ok);
    EXPECT_EQ(withLibrary.ReaderType(), 0);
}

} // namespace
