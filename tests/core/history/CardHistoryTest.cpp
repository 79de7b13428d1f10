/*
 * Tests CCardHistory, which turns card history blocks built by makeBlock from RecordFields into
 * ClaimData entries and balance records, and CalcDistance. Records are passed newest first, but
 * entries and balance records come out oldest first, and each trip's fare is the drop in balance
 * from the next older record. FakeStations stands in for the station database, names every station
 * from its codes and records each lookup, so tests can check which codes were asked and in which
 * order. The Conversion fixture feeds blocks and an optional green block, then converts with the
 * fake or with no database.
 */
#include "HistoryBlocks.h"
#include "core/base/LocalTime.h"
#include "core/history/CalcDistance.h"
#include "core/history/CCardHistory.h"
#include "core/history/StationLookup.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace kesora;
using test::makeBlock;
using test::RecordFields;

namespace {

// Names every station "s<area>-<line>-<station>" at made-up coordinates; stops "stop<code>".
class FakeStations : public StationLookup
{
public:
    // Every lookup succeeds; the name is built from the codes as given, so the recorded calls show
    // how region and station bytes were split.
    bool lookupStation(std::uint8_t area, std::uint8_t line, std::uint8_t station, StationInfo &info) override
    {
        calls.append(QStringLiteral("%1-%2-%3").arg(area).arg(line).arg(station));
        info.stationName = QStringLiteral("s%1-%2-%3").arg(area).arg(line).arg(station);
        info.lineName = QStringLiteral("line%1").arg(line);
        info.companyName = QStringLiteral("co");
        // Latitude grows with the station number, so two different stations are apart and a trip
        // gets a positive distance.
        info.latitude = 35.0 + station / 100.0;
        info.longitude = 139.0;
        info.stationNumber = QStringLiteral("N%1").arg(station);
        return true;
    }
    // Sets no coordinates, which keeps the distance of bus trips at 0; a stop with no entry in
    // stopNames is named from its code.
    bool lookupBusStop(qint32 line, qint32 stop, StationInfo &info) override
    {
        info.stationName = stopNames.value(stop, QStringLiteral("stop%1").arg(stop));
        info.lineName = QStringLiteral("bus%1").arg(line);
        return true;
    }
    QStringList calls;
    QMap<int, QString> stopNames;
};

class Conversion : public testing::Test
{
protected:
    // Blocks go in the order given, newest first; an empty green block is passed unless a test
    // supplies one.
    qint32 convert(std::initializer_list<RecordFields> newestFirst, const Block &green = {})
    {
        QList<Block> blocks;
        for (const RecordFields &r : newestFirst)
            blocks.append(makeBlock(r));
        claim.balanceList.clear(); // as the read command does before converting
        CCardHistory history(claim);
        history.SetBlocks(blocks, green);
        // withDb false passes nullptr so conversion runs without station names. Returns the
        // converted balance, -1 for an empty read.
        return history.ConvertHistory(withDb ? &stations : nullptr, visits);
    }

    ClaimData claim;
    FakeStations stations;
    bool withDb = true;
    // An empty station name gives an empty destination; any other is prefixed with "visit ".
    VisitLookup visits
        = [](const QString &name) { return name.isEmpty() ? QString() : QStringLiteral("visit ") + name; };
};

TEST_F(Conversion, FareChainFromOldestToNewest)
{
    // Balances 1200, 1000, 780 from oldest to newest give fares 0, 1200-1000=200 and 1000-780=220;
    // the newest balance, 780, is returned.
    const qint32 balance = convert({{.p6 = 1, .p7 = 3, .p8 = 1, .p9 = 4, .balance = 780, .serial = 3},
                                    {.p6 = 1, .p7 = 2, .p8 = 1, .p9 = 3, .balance = 1000, .serial = 2},
                                    {.p6 = 1, .p7 = 1, .p8 = 1, .p9 = 2, .balance = 1200, .serial = 1}});
    EXPECT_EQ(balance, 780);
    ASSERT_EQ(claim.entries.size(), 3);
    const int fares[] = {0, 200, 220};
    // The oldest entry, with no older record to price against, has claim 0; the others have 1.
    const int claims[] = {0, 1, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(claim.entries[i]->fare, fares[i]);
        EXPECT_EQ(claim.entries[i]->claim, claims[i]);
    }
    // entries[1] is the serial-2 record: p6 and p7 give the entry station, p8 and p9 the exit
    // station.
    EXPECT_EQ(claim.entries[1]->entryStation.stationName, u"s0-1-2");
    EXPECT_EQ(claim.entries[1]->exitStation.stationName, u"s0-1-3");
    EXPECT_EQ(claim.entries[1]->visitDestination, u"visit s0-1-3");
    EXPECT_TRUE(claim.entries[1]->remarks.isEmpty());
    EXPECT_GT(claim.entries[1]->distance, 0);
    EXPECT_EQ(claim.balanceList.size(), 3);
}

TEST_F(Conversion, OnlyTheOldestRecordOfAReadHasAnUnknownFare)
{
    // Newest first: a trip on a pass (no change of balance), a trip, and the oldest trip.
    convert({{.p6 = 1, .p7 = 3, .p8 = 1, .p9 = 4, .balance = 1000, .serial = 3},
             {.p6 = 1, .p7 = 2, .p8 = 1, .p9 = 3, .balance = 1000, .serial = 2},
             {.p6 = 1, .p7 = 1, .p8 = 1, .p9 = 2, .balance = 1200, .serial = 1}});
    ASSERT_EQ(claim.entries.size(), 3);
    // Only the oldest record is marked unknown. The newest trip keeps the balance at 1000, so its
    // fare is a known 0.
    EXPECT_TRUE(claim.entries[0]->fareUnknown);
    EXPECT_EQ(claim.entries[0]->fare, 0);
    EXPECT_FALSE(claim.entries[1]->fareUnknown);
    EXPECT_FALSE(claim.entries[2]->fareUnknown); // a known fare of 0
    EXPECT_EQ(claim.entries[2]->fare, 0);

    // Priced against an older record that gives no entry: known.
    claim.entries.clear();
    // The older record at terminal 8, process 2, gives no entry, yet prices the trip at
    // 3000-2800=200.
    convert({{.p6 = 1, .p7 = 1, .p8 = 1, .p9 = 2, .balance = 2800, .serial = 2},
             {.terminal = 8, .process = 2, .balance = 3000, .serial = 1}});
    ASSERT_EQ(claim.entries.size(), 1);
    EXPECT_FALSE(claim.entries[0]->fareUnknown);
}

TEST_F(Conversion, ChargesPurchasesAndIssuesGiveBalanceRecordsOnly)
{
    // Oldest to newest: issue at 1200, trip at 1000 (fare 200), charge to 3000, purchase to 2800
    // (payment 200), trip at 2650 (fare 150). Only the two trips become entries.
    convert({{.p6 = 1, .p7 = 2, .p8 = 1, .p9 = 3, .balance = 2650, .serial = 5},
             {.terminal = 199, .process = 70, .p6 = 0x51, .p7 = 0x40, .balance = 2800, .serial = 4},
             {.terminal = 8, .process = 2, .payment = 0, .balance = 3000, .serial = 3},
             {.p6 = 1, .p7 = 1, .p8 = 1, .p9 = 2, .balance = 1000, .serial = 2},
             {.terminal = 24, .process = 7, .balance = 1200, .serial = 1}});
    ASSERT_EQ(claim.entries.size(), 2); // the trip after the issue and the last trip
    EXPECT_EQ(claim.entries[0]->fare, 200);
    EXPECT_EQ(claim.entries[1]->fare, 150);

    // Every record, trip or not, adds a balance record, indexed oldest first.
    ASSERT_EQ(claim.balanceList.size(), 5);
    const BalanceRecord &issue = claim.balanceList[0];
    EXPECT_EQ(issue.processName, u"新規発行");
    const BalanceRecord &charge = claim.balanceList[2];
    // The charge is the rise from 1000 to 3000.
    EXPECT_EQ(charge.charge, 2000);
    EXPECT_EQ(charge.payment, 0);
    EXPECT_EQ(charge.processName, u"現金チャージ");
    const BalanceRecord &purchase = claim.balanceList[3];
    EXPECT_EQ(purchase.payment, 200);
    EXPECT_EQ(purchase.terminalName, u"物販");
    EXPECT_EQ(purchase.dateTime, *makeLocalTime(2022, 4, 15, 10, 10));
}

TEST_F(Conversion, AChargeAsTheOldestRecordGivesNoEntry)
{
    // The oldest record is priced against nothing: its fare is 0 whatever it was.
    for (int process : {2, 20, 21, 31, 73}) {
        claim.entries.clear();
        convert({{.p6 = 1, .p7 = 1, .p8 = 1, .p9 = 2, .balance = 2800, .serial = 2},
                 {.terminal = 8, .process = process, .balance = 3000, .serial = 1}});
        ASSERT_EQ(claim.entries.size(), 1) << process;
        EXPECT_EQ(claim.entries[0]->fare, 200);
        EXPECT_EQ(claim.balanceList.size(), 2);
    }
}

TEST_F(Conversion, RemarksSuffixesAndVisitDestinations)
{
    // Stop 7 gets a fixed name so the exit name is seen to come from lookupBusStop and not from
    // the code.
    stations.stopNames.insert(7, QStringLiteral("共通"));
    convert({{.terminal = 5,
              .process = 13,
              .passage = 0x1D,
              .p6 = 0x0E,
              .p7 = 0x51,
              .p8 = 0,
              .p9 = 8,
              .balance = 500,
              .serial = 4},
             {.terminal = 5, .process = 13, .p6 = 0x0E, .p7 = 0x51, .p8 = 0, .p9 = 7, .balance = 700, .serial = 3},
             {.terminal = 3, .process = 4, .p6 = 1, .p7 = 5, .balance = 900, .serial = 2},
             {.passage = 0x21, .p6 = 1, .p7 = 1, .p8 = 1, .p9 = 2, .balance = 1000, .serial = 1}});
    // All four records become entries: an oldest trip with a discount passage, a settlement, and
    // two bus records.
    ASSERT_EQ(claim.entries.size(), 4);
    EXPECT_EQ(claim.entries[0]->remarks, u"(割引)");

    const Entry &settle = *claim.entries[1];
    EXPECT_EQ(settle.remarks, u"精算");
    // A settlement has no exit station, so no visit destination is looked up.
    EXPECT_TRUE(settle.visitDestination.isEmpty());
    EXPECT_TRUE(settle.exitStation.stationName.isEmpty());

    const Entry &common = *claim.entries[2];
    EXPECT_EQ(common.exitStation.stationName, u"共通");
    // The bus line code joins p6 and p7 as high and low byte: 0x0E and 0x51 give 0x0E51. The entry
    // side carries no line code.
    EXPECT_EQ(common.exitStation.lineCode, 0x0E51);
    EXPECT_EQ(common.entryStation.lineCode, 0);
    EXPECT_EQ(common.remarks, u"バス等");
    // Stop 7 has a name, yet no visit destination is set for this entry.
    EXPECT_TRUE(common.visitDestination.isEmpty());

    const Entry &discounted = *claim.entries[3];
    // Passage 0x1D adds to the bus remark the same suffix that passage 0x21 gave the oldest trip.
    EXPECT_EQ(discounted.remarks, u"バス等(割引)");
    EXPECT_EQ(discounted.visitDestination, u"visit stop8");
    EXPECT_EQ(discounted.distance, 0); // stops have no coordinates
}

TEST_F(Conversion, DuplicatesAcrossReadsAndIdmByteZero)
{
    claim.cardHeader.idm = {0x01, 0x12, 0x23, 0x34, 0x45, 0x56, 0x67, 0x78};
    const std::initializer_list<RecordFields> card
        = {{.p6 = 1, .p7 = 2, .p8 = 1, .p9 = 3, .balance = 800, .serial = 2},
           {.p6 = 1, .p7 = 1, .p8 = 1, .p9 = 2, .balance = 1000, .serial = 1}};
    convert(card);
    EXPECT_EQ(claim.entries.size(), 2);

    // Byte 0 of the idm is ignored when matching cards, so the same records are not added twice;
    // the newest balance, 800, is still returned.
    claim.cardHeader.idm[0] = 0x99; // only byte 0 differs: the same card
    EXPECT_EQ(convert(card), 800);
    EXPECT_EQ(claim.entries.size(), 2);
    // Two, not four: the fixture cleared balanceList before this read.
    EXPECT_EQ(claim.balanceList.size(), 2); // rebuilt anyway

    // A change in any other byte makes the records count as another card's, so both are added
    // again.
    claim.cardHeader.idm[7] = 0x00; // another card
    convert(card);
    EXPECT_EQ(claim.entries.size(), 4);
}

TEST_F(Conversion, AreasComeFromBothHalvesOfTheRegionByte)
{
    convert({{.p6 = 0xE3, .p7 = 0x0C, .p8 = 0xE3, .p9 = 0x10, .balance = 800, .serial = 2, .region = 0x90},
             {.p6 = 1, .p7 = 1, .p8 = 1, .p9 = 2, .balance = 1000, .serial = 1, .region = 0xA0}});
    EXPECT_EQ(stations.calls, (QStringList{u"2-1-1"_qs, u"2-1-2"_qs, u"2-227-12"_qs, u"1-227-16"_qs}));
    EXPECT_EQ(claim.entries[1]->regionByte, 0x90);
    EXPECT_EQ(claim.entries[1]->exitStation.areaCode, 1);
}

TEST_F(Conversion, UnconvertibleDateKeepsTheFareChain)
{
    // The middle record's date does not convert, so it gives no entry, but its balance of 800
    // still stands in the chain.
    convert({{.p6 = 1, .p7 = 2, .p8 = 1, .p9 = 3, .balance = 600, .serial = 3},
             {.p6 = 1, .p7 = 1, .p8 = 1, .p9 = 2, .balance = 800, .serial = 2, .date = 0x2C80},
             {.p6 = 1, .p7 = 1, .p8 = 1, .p9 = 2, .balance = 1000, .serial = 1}});
    ASSERT_EQ(claim.entries.size(), 2);
    EXPECT_EQ(claim.entries[1]->fare, 200); // priced against the record with the bad date
    ASSERT_EQ(claim.balanceList.size(), 3);
    // The middle record's payment is 1000-800=200, kept without a time.
    EXPECT_EQ(claim.balanceList[1].payment, 200);
    EXPECT_FALSE(claim.balanceList[1].dateTime.has_value());
}

TEST_F(Conversion, WithoutDatabaseNamesStayEmptyButRemarksAreSet)
{
    // No database: names, visit destinations and distances stay empty or 0, while remarks come
    // from the record alone.
    withDb = false;
    convert({{.terminal = 3, .process = 4, .p6 = 1, .p7 = 5, .balance = 900, .serial = 2},
             {.p6 = 1, .p7 = 1, .p8 = 1, .p9 = 2, .balance = 1000, .serial = 1}});
    ASSERT_EQ(claim.entries.size(), 2);
    EXPECT_TRUE(claim.entries[0]->exitStation.stationName.isEmpty());
    EXPECT_TRUE(claim.entries[0]->visitDestination.isEmpty());
    EXPECT_EQ(claim.entries[0]->distance, 0);
    EXPECT_EQ(claim.entries[1]->remarks, u"精算");
}

TEST_F(Conversion, EmptyReadReturnsMinusOne)
{
    // No records: -1, and neither list gets anything.
    EXPECT_EQ(convert({}), -1);
    EXPECT_TRUE(claim.entries.isEmpty());
    EXPECT_TRUE(claim.balanceList.isEmpty());
}

TEST_F(Conversion, GreenTicketPresentAndAbsent)
{
    // A price set beforehand shows whether an absent green block overwrites the ticket.
    claim.greenTicket.price = 123;
    // The leading byte 0 marks the block as absent.
    convert({}, Block{0, 5, 6, 7, 0x2C, 0x8F, 0x51, 0x40, 0, 95});
    EXPECT_FALSE(claim.greenTicket.isPresent());
    EXPECT_EQ(claim.greenTicket.price, 123); // left unchanged

    // The leading byte 1 marks it as present; stations are looked up through the same database as
    // the trips.
    convert({}, Block{1, 2, 3, 4, 0x2C, 0x8F, 0x51, 0x40, 0, 95, 0, 0, 7, 8, 0x59, 0xE0});
    const GreenTicketInfo &g = claim.greenTicket;
    EXPECT_TRUE(g.isPresent());
    EXPECT_EQ(g.price, 950);
    EXPECT_EQ(g.purchaseTime, *makeLocalTime(2022, 4, 15, 10, 10));
    EXPECT_EQ(g.touchTime, *makeLocalTime(2022, 4, 15, 11, 15));
    EXPECT_EQ(g.fromStationName, u"s0-1-2");
    EXPECT_EQ(g.toStationName, u"s0-3-4");
    EXPECT_EQ(g.touchStationName, u"s0-7-8");
}

TEST(CalcDistance, CompassPointsAndSamePlace)
{
    struct Case
    {
        double lat2, lon2;
        float bearing;
    } cases[] = {
        {35.1, 139.0, 0.0f}, {35.0, 139.1, 90.0f}, {34.9, 139.0, 180.0f}, {35.0, 138.9, 270.0f}, {35.0, 139.0, 90.0f}};
    for (const Case &c : cases) {
        qint32 distance = -1;
        float bearing = -1;
        CalcDistance(35.0, 139.0, c.lat2, c.lon2, distance, bearing);
        EXPECT_FLOAT_EQ(bearing, c.bearing) << c.lat2 << "," << c.lon2;
        EXPECT_GE(bearing, 0.0f);
        EXPECT_LT(bearing, 360.0f);
    }
    qint32 distance = -1;
    float bearing = -1;
    CalcDistance(35.0, 139.0, 35.0, 139.0, distance, bearing);
    EXPECT_EQ(distance, 0);
    CalcDistance(35.0, 139.0, 35.1, 139.0, distance, bearing);
    // 6378137 × 0.1 × π/180 ≈ 11131.9, so the expected 11131 shows the fraction is dropped, not
    // rounded.
    EXPECT_EQ(distance, 11131); // 0.1 degree of latitude on the 6378137 m sphere
}

} // namespace
