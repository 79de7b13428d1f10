// Which reader serves, by the names Windows and pcsc-lite give, and by what a card shows.
#include "FakeFelicaCard.h"
#include "FakeFrameReader.h"
#include "FakePcsc.h"
#include "core/card/BerTlv.h"
#include "core/card/CFelicaMod.h"
#include "core/card/ReaderCatalog.h"

#include <gtest/gtest.h>

using namespace kesora;
using namespace kesora::test;

namespace {

// No library exists at this path, so CFelicaMod here has only the fake PC/SC service to work with.
const QString kMissingLibrary = QStringLiteral("/nonexistent/libfelica.so");

TEST(ReaderNames, LinuxNamesOfTheKnownReadersTakeTheirContactlessSlotOnly)
{
    // Each name comes with the type knownReaderType must give. Contact, SAM and unlisted-model
    // names expect 0, while the contactless slot of the same device expects its type.
    const std::pair<const char *, int> cases[] = {
        {"ACS ACR1252 Dual Reader [ACR1252 Dual Reader PICC] 00 00", 7},
        {"ACS ACR1252 Dual Reader [ACR1252 Dual Reader SAM] 01 00", 0},
        {"ACS ACR1252 Reader [ACR1252 Reader PICC] 00 00", 7},
        {"ACS ACR1252IMP Reader [ACR1252IMP Reader PICC] 00 00", 0},
        {"ACS ACR1251 Dual Reader [ACR1251 Dual Reader PICC] 00 00", 6},
        {"ACS ACR1251 Dual Reader [ACR1251 Dual Reader SAM] 01 00", 0},
        {"Identiv Identiv uTrust 4701 F Dual Interface Reader [uTrust 4701 F CL Reader] (55041930208215) 01 00", 5},
        {"Identiv Identiv uTrust 4701 F Dual Interface Reader [uTrust 4701 F Contact Reader] (55041930208215) 00 00",
         0},
        {"Identiv uTrust 3701 F CL Reader [uTrust 3701 F CL Reader] 00 00", 4},
        {"Circle CIR315 CL 00 00", 8},
        {"Circle CIR315 Dual & 1S [CIR315 CL] 01 00", 8},
        {"Circle CIR315 Dual & 1S [CIR315 Contact] 00 00", 0},
        {"NTT Communications Corp. SCR3310-NTTCom USB SmartCard Reader 00 00", 0},
        {"SONY FeliCa RC-S300/S [RC-S300/S] 00 00", ReaderTypePart3},
        {"SONY FeliCa RC-S300/P [RC-S300/P] 00 00", ReaderTypePart3},
        {"SONY FeliCa RC-S660/U [RC-S660/U] 00 00", ReaderTypePart3},
        {"ACS ACR122U PICC Interface 00 00", ReaderTypeAcr122},
        // The Windows names still match first.
        {"ACS ACR1252 1S CL Reader PICC 0", 7},
        {"Identiv uTrust 4701 F CT_CL Reader 0", 2},
    };
    // The name is streamed on failure, to show which case broke.
    for (const auto &[name, type] : cases)
        EXPECT_EQ(knownReaderType(QString::fromUtf8(name)), type) << name;
}

TEST(ReaderNames, ContactAndSamSlotsAreToldApart)
{
    // judgeReaderName gives the reason "contact slot" for SAM and contact slots alike.
    EXPECT_EQ(judgeReaderName(QStringLiteral("ACS ACR1252 Dual Reader [ACR1252 Dual Reader SAM] 01 00")).reason,
              "contact slot");
    EXPECT_EQ(judgeReaderName(QStringLiteral("Identiv Identiv uTrust 4701 F Dual Interface Reader [uTrust 4701 F "
                                             "Contact Reader] (1) 00 00"))
                  .reason,
              "contact slot");
    EXPECT_EQ(
        judgeReaderName(QStringLiteral("NTT Communications Corp. SCR3310-NTTCom USB SmartCard Reader 00 00")).reason,
        "contact slot");
    // An unlisted name is "unknown" even though it says Contactless.
    EXPECT_EQ(judgeReaderName(QStringLiteral("Some Reader [Some Contactless Reader] 00 00")).reason, "unknown");
    // A known reader comes back with its type and an empty reason.
    const ReaderVerdict known = judgeReaderName(QStringLiteral("SONY FeliCa RC-S660/U [RC-S660/U] 00 00"));
    EXPECT_EQ(known.type, ReaderTypePart3);
    EXPECT_TRUE(known.reason.isEmpty());
}

TEST(CardStandards, ThePart3AtrTellsFelicaFromOtherCards)
{
    EXPECT_EQ(cardStandardOfAtr(felicaAtr()), CardStandard::Felica);
    // felicaAtr() from the fakes counts as Felica, and this other ATR as Other.
    EXPECT_EQ(cardStandardOfAtr(QByteArray::fromHex("3B8F8001804F0CA000000306030001000000006A")), CardStandard::Other);
    EXPECT_EQ(cardStandardOfAtr(QByteArray::fromHex("3B9F9681B1FE451F070064051EB20031B0739621DB0590005C")),
              CardStandard::NotContactless);
    // The first 12 bytes of that Other ATR, taken alone, classify as NotContactless.
    EXPECT_EQ(cardStandardOfAtr(QByteArray::fromHex("3B8F8001804F0CA000000306")), CardStandard::NotContactless);
}

TEST(BerTlv, ShortAndLongLengthsAndTwoByteTags)
{
    const QByteArray big(200, 'x');
    // Mixes a short value, a two-byte tag, and values of 200 and 300 bytes that need one and two
    // length bytes.
    const QByteArray bytes = berTlv(0xC0, QByteArray("\x00\x90\x00", 3)) + berTlv(0x5F46, QByteArray(4, '\1'))
        + berTlv(0x97, big) + berTlv(0x96, QByteArray(300, 'y'));
    // 200 is 0xC8, encoded as 81 and one length byte; 300 is 0x012C, encoded as 82 and two length
    // bytes.
    EXPECT_TRUE(bytes.contains(QByteArray("\x97\x81\xC8", 3)));
    EXPECT_TRUE(bytes.contains(QByteArray("\x96\x82\x01\x2C", 4)));
    const auto objects = parseBerTlv(bytes);
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->size(), 4);
    // 0x5F46 parses as a single tag.
    EXPECT_EQ(objects->at(1).tag, 0x5F46u);
    EXPECT_EQ(findBerTlv(*objects, 0x97)->value, big);
    EXPECT_EQ(findBerTlv(*objects, 0x96)->value.size(), 300);
    // An absent tag gives nullptr.
    EXPECT_EQ(findBerTlv(*objects, 0x99), nullptr);

    // parseBerTlv returns no result for each of these inputs, while an empty input gives an empty
    // list.
    for (const char *broken : {"97", "9705AABB", "978105AA", "9783000001AA", "5F", "5F8F"})
        EXPECT_FALSE(parseBerTlv(QByteArray::fromHex(broken))) << broken;
    EXPECT_TRUE(parseBerTlv(QByteArray())->isEmpty());
}

// Bundles a fake service, a card, and a Part3 frame reader that answers for that card once put on
// the service.
struct Probe
{
    FakePcsc pcsc;
    FakeFelicaCard card;
    FakeFrameReader part3{card, FakeFrameReader::Kind::Part3};
};

TEST(FindReader, AReaderOfUnknownNameIsUsedWhenItsFelicaCardAnswersPart3)
{
    const QString generic = QStringLiteral("Maker Contactless Reader 00 00");
    struct Case
    {
        const char *name;
        QByteArray atr;
        bool part3;
        bool cardPresent;
        int expectedType;
        const char *expectedReason;
    };
    // Only a FeliCa ATR on a reader answering Part 3 gets ReaderTypePart3ByCard; every other case
    // gets 0 with its reason.
    const Case cases[] = {
        {"FeliCa card, Part 3 reader", felicaAtr(), true, true, ReaderTypePart3ByCard, ""},
        {"FeliCa card, reader without Part 3", felicaAtr(), false, true, 0, "no answer to Part 3"},
        {"another card standard", QByteArray::fromHex("3B8F8001804F0CA000000306030001000000006A"), true, true, 0,
         "not a FeliCa card standard"},
        {"no card", felicaAtr(), true, false, 0, "unknown (no card to ask)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Probe probe;
        probe.pcsc.readers = {generic};
        probe.pcsc.atrs[generic] = c.atr;
        if (!c.cardPresent)
            probe.pcsc.connectStatus[generic] = pcsc::NoSmartcard;
        if (c.part3)
            probe.part3.putOn(probe.pcsc);
        else
            probe.card.putOn(probe.pcsc, FakeFelicaCard::Family::Pcsc); // answers 6D 00 to FF C2

        PcscContext context = 1;
        const ReaderVerdict verdict = probeReader(probe.pcsc, context, generic);
        EXPECT_EQ(verdict.type, c.expectedType);
        EXPECT_EQ(verdict.reason, QString::fromLatin1(c.expectedReason));
        // The probe leaves no card connection behind.
        EXPECT_EQ(probe.pcsc.openCards, 0);
        // Asked at most once and never left in a session: no hang on a reader that does not know the commands.
        const QStringList sent = probe.pcsc.transmitted();
        // The two FF C2 commands are expected only when a card is present and shows a FeliCa ATR;
        // otherwise nothing is sent.
        const QStringList asked = c.cardPresent && c.atr == felicaAtr()
            ? QStringList({"FF C2 00 00 02 81 00 00", "FF C2 00 00 02 82 00 00"})
            : QStringList();
        EXPECT_EQ(sent, asked);

        probe.pcsc.log.clear();
        // Through CFelicaMod, FindReader returns Success only when a type was found, otherwise
        // NoSmartcard, and leaves no context open.
        CFelicaMod manager(probe.pcsc, kMissingLibrary);
        EXPECT_EQ(manager.FindReader(), c.expectedType ? pcsc::Success : pcsc::NoSmartcard);
        EXPECT_EQ(manager.ReaderType(), c.expectedType);
        EXPECT_EQ(probe.pcsc.openContexts, 0);
    }
}

TEST(FindReader, ReadersKnownByNameComeBeforeOnesFoundByTheirCard)
{
    FakePcsc pcsc;
    // Three readers in order: an unknown one, a SAM slot, then the contactless slot.
    pcsc.readers = {"Maker Contactless Reader 00 00", "ACS ACR1252 Dual Reader [ACR1252 Dual Reader SAM] 01 00",
                    "ACS ACR1252 Dual Reader [ACR1252 Dual Reader PICC] 00 00"};
    CFelicaMod manager(pcsc, kMissingLibrary);
    EXPECT_EQ(manager.SelectReader(), CardAccessResult::Ok);
    // The PICC slot, known by name, wins over the earlier unknown reader, which is never probed.
    EXPECT_EQ(manager.ReaderName(), pcsc.readers[2]);
    EXPECT_EQ(manager.ReaderType(), 7);
    EXPECT_TRUE(pcsc.transmitted().isEmpty()); // nothing asked of the unknown reader

    FakePcsc second;
    second.readers = {"Identiv Identiv uTrust 4701 F Dual Interface Reader [uTrust 4701 F Contact Reader] (5) 00 00",
                      "SONY FeliCa RC-S300/P [RC-S300/P] 00 00"};
    // The Identiv contact slot is passed over and the Part3 reader is chosen.
    CFelicaMod part3(second, kMissingLibrary);
    EXPECT_EQ(part3.SelectReader(), CardAccessResult::Ok);
    EXPECT_EQ(part3.ReaderType(), ReaderTypePart3);
    // Part3 readers map to CPcscTransparentMod, and selecting one sends no control escapes.
    EXPECT_EQ(readerModuleName(part3.ReaderType()), "CPcscTransparentMod");
    EXPECT_TRUE(second.log.filter("control").isEmpty()); // no mode escape for these readers
}

} // namespace
