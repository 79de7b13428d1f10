/*
 * Drives CPcscMod and its subclasses CPcscCloud and CPcscMrica over FakePcsc, a scripted PC/SC
 * layer that logs each establish, connect, transaction, transmit, control and disconnect.
 * FakeFelicaCard is placed on that fake to answer the commands sent. Tests set statuses on the
 * fake (establishStatus, connectStatus, beginStatus, controlStatus) or change the card between
 * calls. They then compare return values, blocks and the exact log. Together they pin down when a
 * context or card connection is made, reused or replaced after a failure, how a read runs inside
 * one transaction, and which escape bytes each reader family sends.
 */
#include "FakeFelicaCard.h"
#include "FakePcsc.h"
#include "core/card/CPcscCloud.h"
#include "core/card/CPcscMod.h"
#include "core/card/CPcscMrica.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kesora;
using namespace kesora::test;
using Family = FakeFelicaCard::Family;

namespace {

// Every module uses this reader name, and the log shows it after "connect shared 3" or "connect
// direct 0".
const QString kReader = QStringLiteral("ACS ACR1252 1S CL Reader PICC 00 00");

// Builds count records numbered from 1, in the same form the tests store into card.services, so
// lists compare with ==.
QList<CardBlock> records(int count)
{
    QList<CardBlock> blocks;
    for (int i = 0; i < count; ++i)
        blocks.append(FakeFelicaCard::record(i + 1));
    return blocks;
}

// Formats the log line FakePcsc writes for a control call. It holds EscapeControlCode as eight
// lowercase hex digits, then the escape bytes, then the output buffer size after the slash. The
// size is 256 unless given; GetReaderName's escape uses 40.
QString escapeLine(const char *bytes, int outputSize = 256)
{
    return QStringLiteral("control %1 %2 /%3")
        .arg(pcsc::EscapeControlCode, 8, 16, QLatin1Char('0'))
        .arg(QLatin1String(bytes))
        .arg(outputSize);
}

// The card is reachable only after putOn installs it on pcsc. Tests that need other fake settings
// per case build their own fakes.
class PcscModTest : public ::testing::Test
{
protected:
    FakePcsc pcsc;
    FakeFelicaCard card;
    FelicaId idm{};
    FelicaId pmm{};
    QList<CardBlock> blocks;
};

TEST_F(PcscModTest, PollingConnectsOnceAndFetchesTheCardIdOnlyAfterTheSystemAnswered)
{
    // The card answers only system 0x865E, so the 0x0003 polling below fails.
    card.systems = {0x865E};
    card.putOn(pcsc, Family::Pcsc);
    CPcscMod module(kReader, pcsc);

    // Both pollings share the single establish and connect at the top of the log, and each polling
    // runs in its own begin/end pair.
    EXPECT_FALSE(module.Polling(idm, pmm, 0x0003, 0, 0));
    EXPECT_TRUE(module.Polling(idm, pmm, 0x865E, 0, 0));
    EXPECT_EQ(idm, card.idm);
    EXPECT_EQ(pmm, card.pmm);
    // Only the successful polling adds a third transaction, with a 30-byte reply buffer; the test
    // name calls this fetching the card ID. The failed polling ends after its one transmit.
    EXPECT_EQ(pcsc.log,
              QStringList({
                  "establish",
                  "connect shared 3 " + kReader,
                  "begin",
                  "transmit FF 40 00 00 04 00 03 01 00 /256",
                  "end leave",
                  "begin",
                  "transmit FF 40 00 00 04 86 5E 01 00 /256",
                  "end leave",
                  "begin",
                  "transmit FF 40 00 00 04 FF FF 00 00 /30",
                  "end leave",
              }));
}

TEST_F(PcscModTest, PollingFailsWithoutTransmittingWhenTheConnectionIsRefused)
{
    // A refused connect makes Polling fail before any transaction, so transmitted() stays empty.
    pcsc.connectStatus[kReader] = pcsc::NoSmartcard;
    CPcscMod module(kReader, pcsc);
    EXPECT_FALSE(module.Polling(idm, pmm, 0x0003, 0, 0));
    EXPECT_TRUE(pcsc.transmitted().isEmpty());
}

TEST_F(PcscModTest, PollingTreatsAGoodButShortCardIdAsNoCard)
{
    // Commands whose sixth byte is 0xFF get two data bytes followed by 90 00, and every other
    // command gets 90 00 alone. Every exchange succeeds, but the card ID comes back too short.
    pcsc.card = [](const QByteArray &command) -> FakePcsc::Reply {
        if (command.at(5) == '\xFF')
            return {pcsc::Success, QByteArray("\x01\x02\x90\x00", 4)};
        return {pcsc::Success, QByteArray("\x90\x00", 2)};
    };
    CPcscMod module(kReader, pcsc);
    EXPECT_FALSE(module.Polling(idm, pmm, 0x0003, 0, 0));
}

TEST_F(PcscModTest, ReadBlocksSendsEveryCommandInOneTransactionAndStopsAtTheEmptyBlock)
{
    // Seven records, so a read of up to 20 ends at index 7, the first empty block.
    card.services[0x090F] = records(7);
    card.putOn(pcsc, Family::Pcsc);
    CPcscMod module(kReader, pcsc);
    ASSERT_TRUE(module.Polling(idm, pmm, 0x0003, 0, 0));
    // Clearing the log here leaves only what ReadBlocks itself sends.
    pcsc.log.clear();

    EXPECT_TRUE(module.ReadBlocks(idm, 0x090F, 0x0003, blocks, 20));
    EXPECT_EQ(blocks, records(7));
    // One transaction holds a re-polling of system 0x0003 and then one read per index. Indexes 0
    // to 7 make eight reads for seven records.
    QStringList expected{"begin", "transmit FF 40 00 00 04 00 03 01 00 /256"};
    for (int i = 0; i <= 7; ++i)
        expected.append(QStringLiteral("transmit FF 46 01 01 04 0F 09 80 %1 /256").arg(i, 2, 10, QLatin1Char('0')));
    expected.append("end leave");
    EXPECT_EQ(pcsc.log, expected);
}

TEST_F(PcscModTest, ReadBlocksOutcomes)
{
    // Each case gives the service, the count asked, the read after which the card vanishes (-1 for
    // never), the begin status, and the expected result and list size.
    struct Case
    {
        const char *name;
        std::uint16_t service;
        int count;
        int removeAfterReads;
        PcscStatus beginStatus;
        bool expectedResult;
        int expectedBlocks;
    };
    const Case cases[] = {
        {"green ticket, one block asked", 0x184B, 1, -1, pcsc::Success, true, 1},
        {"full history of 20", 0x090F, 20, -1, pcsc::Success, true, 20},
        {"card taken away at block 3 empties the list", 0x090F, 20, 3, pcsc::Success, false, 0},
        {"service missing: status flag ends the read", 0x1234, 20, -1, pcsc::Success, true, 0},
        {"transaction refused", 0x090F, 20, -1, pcsc::SharingViolation, false, 0},
    };
    // Each case gets fresh fakes so no status carries over. 0x090F holds 25 records so that the
    // count of 20 is the limit, and 0x184B holds 3 so that asking for 1 stops early.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakePcsc fake;
        FakeFelicaCard fakeCard;
        fakeCard.services[0x090F] = records(25);
        fakeCard.services[0x184B] = records(3);
        fakeCard.removeAfterReads = c.removeAfterReads;
        fakeCard.putOn(fake, Family::Pcsc);
        CPcscMod module(kReader, fake);
        ASSERT_TRUE(module.Polling(idm, pmm, 0x0003, 0, 0));
        // This is set after Polling, so only the transaction of ReadBlocks is refused.
        fake.beginStatus = c.beginStatus;
        QList<CardBlock> read;
        EXPECT_EQ(module.ReadBlocks(idm, c.service, 0x0003, read, static_cast<std::uint8_t>(c.count)),
                  c.expectedResult);
        EXPECT_EQ(read.size(), c.expectedBlocks);
    }
}

TEST_F(PcscModTest, ReadBlocksWhoseCardNoLongerAnswersThePollingFails)
{
    // The card answered this system code at the polling just before: silence now is a card
    // that left, whether the reader says so (6A 81) or the exchange itself fails.
    for (bool exchangeFails : {false, true}) {
        SCOPED_TRACE(exchangeFails ? "exchange fails" : "no answer");
        // With exchangeFails the card is gone, so exchanges fail; otherwise it stays but answers
        // no system.
        FakePcsc service;
        FakeFelicaCard leaving;
        leaving.services[0x090F] = records(3);
        leaving.putOn(service, Family::Pcsc);
        CPcscMod module(kReader, service);
        ASSERT_TRUE(module.Polling(idm, pmm, 0x0003, 0, 0));
        if (exchangeFails)
            leaving.present = false;
        else
            leaving.systems.clear();
        QList<CardBlock> read;
        EXPECT_FALSE(module.ReadBlocks(idm, 0x090F, 0x0003, read, 20));
        EXPECT_TRUE(read.isEmpty());
        // In both cases the transaction is closed with "end leave" before ReadBlocks returns.
        EXPECT_EQ(service.log.last(), "end leave");
    }
}

TEST_F(PcscModTest, AConnectionThatLostItsCardIsReplacedAtTheNextPolling)
{
    // pcsc-lite cuts the exchange off with NotTransacted; a removed handle says RemovedCard; a
    // card reset by another program says ResetCard; a card whose arrival pcscd registered after
    // the connection was made has lost its protocol (ProtoMismatch on every later exchange).
    for (PcscStatus lost : {pcsc::RemovedCard, pcsc::NotTransacted, pcsc::ResetCard, pcsc::ProtoMismatch}) {
        SCOPED_TRACE(lost);
        FakePcsc service;
        FakeFelicaCard lostCard;
        lostCard.services[0x090F] = records(5);
        // The card leaves after two reads, and from then on the fake reports the chosen lost
        // status.
        lostCard.removeAfterReads = 2;
        lostCard.lostStatus = lost;
        lostCard.putOn(service, Family::Pcsc);
        CPcscMod module(kReader, service);
        ASSERT_TRUE(module.Polling(idm, pmm, 0x0003, 0, 0));
        EXPECT_FALSE(module.ReadBlocks(idm, 0x090F, 0x0003, blocks, 20));

        // The card is back for good, so the next Polling has to deal with the broken connection.
        lostCard.present = true;
        lostCard.removeAfterReads = -1;
        service.log.clear();
        ASSERT_TRUE(module.Polling(idm, pmm, 0x0003, 0, 0));
        // The old handle is disconnected with leave and a new shared connection made before
        // anything is sent. After that, all 5 blocks read.
        EXPECT_EQ(service.log.mid(0, 2), QStringList({"disconnect leave", "connect shared 3 " + kReader}));
        EXPECT_TRUE(module.ReadBlocks(idm, 0x090F, 0x0003, blocks, 20));
        EXPECT_EQ(blocks.size(), 5);
    }
}

TEST_F(PcscModTest, AContextTheServiceDroppedIsMadeAgainAtTheNextPolling)
{
    // pcsc-lite answers NoService or CommError on the socket of a pcscd that went away and
    // InvalidHandle for a context it no longer knows; Windows says ServiceStopped. Only a new
    // context reaches the service that came back, whether the old one died at the connection
    // or in the middle of a read.
    for (PcscStatus gone : {pcsc::NoService, pcsc::CommError, pcsc::InvalidHandle, pcsc::ServiceStopped}) {
        for (bool midRead : {false, true}) {
            // The trace shows the status in hex and where it struck.
            SCOPED_TRACE(testing::Message() << std::hex << gone << (midRead ? " mid-read" : " at connect"));
            FakePcsc service;
            FakeFelicaCard sameCard;
            sameCard.services[0x090F] = records(5);
            sameCard.putOn(service, Family::Pcsc);
            CPcscMod module(kReader, service);
            QList<CardBlock> read;
            // With midRead, the status strikes after two reads inside ReadBlocks; otherwise the
            // connect itself returns it.
            if (midRead) {
                sameCard.removeAfterReads = 2;
                sameCard.lostStatus = gone;
                ASSERT_TRUE(module.Polling(idm, pmm, 0x0003, 0, 0));
                EXPECT_FALSE(module.ReadBlocks(idm, 0x090F, 0x0003, read, 20));
                sameCard.present = true;
                sameCard.removeAfterReads = -1;
            } else {
                service.connectStatus[kReader] = gone;
                EXPECT_FALSE(module.Polling(idm, pmm, 0x0003, 0, 0));
                service.connectStatus.remove(kReader);
            }

            // The service is still down: nothing to connect on, and the next Polling tries again.
            service.log.clear();
            service.establishStatus = pcsc::NoService;
            EXPECT_FALSE(module.Polling(idm, pmm, 0x0003, 0, 0));
            EXPECT_FALSE(service.log.contains(QStringLiteral("connect shared 3 ") + kReader));

            service.log.clear();
            service.establishStatus = pcsc::Success;
            ASSERT_TRUE(module.Polling(idm, pmm, 0x0003, 0, 0));
            // Once establish succeeds, Polling makes a new context and then connects, in that
            // order. The read then returns all 5 blocks.
            EXPECT_EQ(service.log.mid(0, 2), QStringList({"establish", "connect shared 3 " + kReader}));
            EXPECT_TRUE(module.ReadBlocks(idm, 0x090F, 0x0003, read, 20));
            EXPECT_EQ(read.size(), 5);
        }
    }
}

TEST_F(PcscModTest, ACardThatIsNotThereKeepsTheContext)
{
    // NoSmartcard at connect means no card is present, and the context is kept.
    pcsc.connectStatus[kReader] = pcsc::NoSmartcard;
    CPcscMod module(kReader, pcsc);
    EXPECT_FALSE(module.Polling(idm, pmm, 0x0003, 0, 0));
    card.putOn(pcsc, Family::Pcsc);
    pcsc.connectStatus.remove(kReader);
    pcsc.log.clear();
    ASSERT_TRUE(module.Polling(idm, pmm, 0x0003, 0, 0));
    // The retry starts with connect, not establish, and only one context is open: the first one
    // was kept.
    EXPECT_EQ(pcsc.log.first(), "connect shared 3 " + kReader);
    EXPECT_EQ(pcsc.openContexts, 1);
}

TEST_F(PcscModTest, DestructionDropsTheCardAndTheContext)
{
    card.putOn(pcsc, Family::Pcsc);
    {
        CPcscMod module(kReader, pcsc);
        ASSERT_TRUE(module.Polling(idm, pmm, 0x0003, 0, 0));
        // CloseReader releases the context but keeps the card connection.
        EXPECT_TRUE(module.CloseReader());
        EXPECT_FALSE(module.IsOpened());
        EXPECT_EQ(pcsc.openContexts, 0);
        EXPECT_EQ(pcsc.openCards, 1); // the card connection outlives CloseReader
    }
    // Destruction disconnects the card with leave, which is the last call in the log.
    EXPECT_EQ(pcsc.openCards, 0);
    EXPECT_EQ(pcsc.log.last(), "disconnect leave");
}

TEST_F(PcscModTest, WithoutAServiceTheModuleHasNoContextAndNoName)
{
    // establish fails, so the module never gets a context.
    pcsc.establishStatus = pcsc::NoService;
    CPcscMod module(kReader, pcsc);
    EXPECT_FALSE(module.IsOpened());
    EXPECT_FALSE(module.OpenReader());
    EXPECT_TRUE(module.GetReaderName().isEmpty());
}

// Maps 0 to CPcscMod, 1 to CPcscCloud, and any other value to CPcscMrica. Each is used through the
// CPcscMod interface.
std::unique_ptr<CPcscMod> makeModule(int family, PcscApi &pcsc)
{
    switch (family) {
    case 0: return std::make_unique<CPcscMod>(kReader, pcsc);
    case 1: return std::make_unique<CPcscCloud>(kReader, pcsc);
    default: return std::make_unique<CPcscMrica>(kReader, pcsc);
    }
}

TEST(PcscModeCommands, EachFamilySendsItsEscapesOverADirectConnection)
{
    struct Case
    {
        int family;
        int mode;
        const char *escape;
    };
    // Each case gives a family, mode 1 or 0, and the escape bytes that family sends.
    const Case cases[] = {
        {0, 1, "95 FF"},
        {0, 0, "95 1B"},
        {1, 1, "95 FF 60"},
        {1, 0, "95 FF FF"},
        {2, 1, "FF 00 41 01 01 0C"},
        {2, 0, "FF 00 41 01 01 01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("family %1 mode %2").arg(c.family).arg(c.mode).toStdString());
        FakePcsc pcsc;
        pcsc.controlStatus = pcsc::UnsupportedFeature; // a refused escape does not matter
        auto module = makeModule(c.family, pcsc);
        pcsc.log.clear();
        // SetupReaderMode returns true even though the escape is refused.
        EXPECT_TRUE(module->SetupReaderMode(c.mode));
        // Each call opens a direct connection, sends one escape with a 256-byte buffer, and
        // disconnects with unpower, leaving no card connection open.
        EXPECT_EQ(pcsc.log, QStringList({"connect direct 0 " + kReader, escapeLine(c.escape), "disconnect unpower"}));
        EXPECT_EQ(pcsc.openCards, 0);
    }
}

TEST(PcscModeCommands, AReaderHeldByAnotherProgramGetsNothing)
{
    FakePcsc pcsc;
    // The direct connection is refused for all three families.
    pcsc.connectStatus[kReader] = pcsc::SharingViolation;
    for (int family = 0; family < 3; ++family) {
        auto module = makeModule(family, pcsc);
        pcsc.log.clear();
        EXPECT_FALSE(module->SetupReaderMode(1));
        // Only the connect attempt is logged: no escape is sent and there is nothing to
        // disconnect.
        EXPECT_EQ(pcsc.log, QStringList({"connect direct 0 " + kReader}));
    }
}

TEST(PcscModeCommands, ReaderParameterEscapes)
{
    // Escape bytes per family, indexed by makeModule's family number.
    const char *expected[] = {"94", "94 FF", "FF 00 41 01 00"};
    for (int family = 0; family < 3; ++family) {
        FakePcsc pcsc;
        // GetReaderParam stores the first byte of this reply, 0x42.
        pcsc.controlOutput = QByteArray("\x42\x00", 2);
        auto module = makeModule(family, pcsc);
        pcsc.log.clear();
        std::uint8_t value = 0;
        EXPECT_TRUE(module->GetReaderParam(value));
        EXPECT_EQ(value, 0x42);
        // A single control call, with no connect or disconnect around it, unlike SetupReaderMode.
        EXPECT_EQ(pcsc.log, QStringList({escapeLine(expected[family])}));
    }
}

TEST(PcscReaderName, CarriesTheFirmwareVersionWhenTheReaderGivesOne)
{
    FakePcsc pcsc;
    pcsc.controlOutput = QByteArray("\x01\x07", 2);
    CPcscMod module(kReader, pcsc);
    pcsc.log.clear();
    // The name keeps the text of kReader before its first space, "ACS", and reply bytes 0x01 and
    // 0x07 appear as "1.07" after two spaces. The escape uses a 40-byte buffer.
    EXPECT_EQ(module.GetReaderName(), "ACS  1.07");
    EXPECT_EQ(pcsc.log, QStringList({escapeLine("1E", 40)}));

    pcsc.controlStatus = pcsc::UnsupportedFeature;
    // A refused escape falls back to the full reader name.
    EXPECT_EQ(module.GetReaderName(), kReader);
    CPcscMod noSpace(QStringLiteral("Reader"), pcsc);
    // A name with no space, with the escape still refused, comes back unchanged.
    EXPECT_EQ(noSpace.GetReaderName(), "Reader");
}

TEST_F(PcscModTest, MricaPollsAndReadsThroughThePassThroughCommand)
{
    card.services[0x090F] = records(2);
    // The card answers in the Mrica family's form, through the pass-through command seen in the
    // log below.
    card.putOn(pcsc, Family::Mrica);
    CPcscMrica module(kReader, pcsc);
    // The card has only 0x0003, so the 0x865E polling finds nothing.
    ASSERT_TRUE(module.Polling(idm, pmm, 0x865E, 0, 0) == false);
    ASSERT_TRUE(module.Polling(idm, pmm, 0x0003, 0, 0));
    EXPECT_EQ(idm, card.idm);
    EXPECT_EQ(pmm, card.pmm);
    EXPECT_TRUE(module.ReadBlocks(idm, 0x090F, 0x0003, blocks, 20));
    EXPECT_EQ(blocks, records(2));
    // Unlike CPcscMod, no separate card-ID exchange follows the polling. One reader setting is
    // sent before the reads, then indexes 00 to 02: three reads for two records.
    EXPECT_EQ(pcsc.transmitted(),
              QStringList({
                  "FF AB 00 00 05 00 86 5E 01 00",
                  "FF AB 00 00 05 00 00 03 01 00",
                  "FF 00 41 81 01 0C",
                  "FF AB 00 00 0F 06 01 01 02 14 12 34 56 78 01 0F 09 01 80 00",
                  "FF AB 00 00 0F 06 01 01 02 14 12 34 56 78 01 0F 09 01 80 01",
                  "FF AB 00 00 0F 06 01 01 02 14 12 34 56 78 01 0F 09 01 80 02",
              }));
    // The successful polling was sent with a 30-byte reply buffer.
    EXPECT_TRUE(pcsc.log.contains("transmit FF AB 00 00 05 00 00 03 01 00 /30"));
}

TEST_F(PcscModTest, MricaReadOutcomes)
{
    // The reader setting failing at the PC/SC level: the card or the reader is gone, and the
    // read fails rather than passing for a card without history.
    pcsc.card = [](const QByteArray &) { return FakePcsc::Reply{pcsc::CommError, {}}; };
    // This module is constructed while every exchange fails.
    CPcscMrica failing(kReader, pcsc);
    pcsc.log.clear();
    pcsc.connectStatus.clear();
    FelicaId any{};
    EXPECT_FALSE(failing.ReadBlocks(any, 0x090F, 0x0003, blocks, 20)); // no connection yet
    card.putOn(pcsc, Family::Mrica);
    // Polling now gets the card's own answers, installed by putOn.
    ASSERT_TRUE(failing.Polling(idm, pmm, 0x0003, 0, 0));
    // Once connected, every exchange fails again, the reader setting included.
    pcsc.card = [](const QByteArray &) { return FakePcsc::Reply{pcsc::CommError, {}}; };
    EXPECT_FALSE(failing.ReadBlocks(idm, 0x090F, 0x0003, blocks, 20));
    EXPECT_TRUE(blocks.isEmpty());
    // A setting the reader refuses with a status word is no failure: the blocks are read.
    card.services[0x090F] = records(2);
    // Only commands starting FF 00 41, the form of the reader setting in the earlier log, get 6A
    // 81; all others reach the card.
    pcsc.card = [this](const QByteArray &command) {
        if (command.startsWith(QByteArray("\xFF\x00\x41", 3)))
            return FakePcsc::Reply{pcsc::Success, QByteArray("\x6A\x81", 2)};
        return card.answer(Family::Mrica, command);
    };
    EXPECT_TRUE(failing.ReadBlocks(idm, 0x090F, 0x0003, blocks, 20));
    EXPECT_EQ(blocks.size(), 2);
    blocks.clear();

    // Status flag 2 alone ends the read with the blocks so far.
    card.services[0x090F] = records(4);
    pcsc.card = [this](const QByteArray &command) {
        FakePcsc::Reply reply = card.answer(Family::Mrica, command);
        // A 20-byte command ending in 2 is the read of index 2. Its reply byte 11 becomes 0xA2, so
        // the read keeps the two earlier blocks and still succeeds.
        if (command.size() == 20 && command.at(19) == 2)
            reply.second[11] = '\xA2';
        return reply;
    };
    EXPECT_TRUE(failing.ReadBlocks(idm, 0x090F, 0x0003, blocks, 20));
    EXPECT_EQ(blocks.size(), 2);

    // A transmission failure in the middle empties the list.
    blocks.clear();
    // The read counter is reset so removeAfterReads counts from this call, and putOn replaces the
    // lambda with the card's own answers.
    card.reads = 0;
    card.removeAfterReads = 3;
    card.putOn(pcsc, Family::Mrica);
    EXPECT_FALSE(failing.ReadBlocks(idm, 0x090F, 0x0003, blocks, 20));
    EXPECT_TRUE(blocks.isEmpty());
}

} // namespace
