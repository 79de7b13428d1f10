/*
 * Checks how HistoryRecord decodes a 16-byte card history block: the calendar date and, on shop
 * and vending terminals, the time of day; the place layout and its line, station and bus codes;
 * balance, signed serial and area bits; the empty-slot test; and GreenTicketRecord's fields. Times
 * are compared as local time built with makeLocalTime.
 */
#include "core/base/LocalTime.h"
#include "core/history/GreenTicketRecord.h"
#include "core/history/HistoryRecord.h"

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// Fills the leading bytes from the list and leaves the rest zero, so a case names only the bytes
// it needs.
Block block(std::initializer_list<int> bytes)
{
    Block b{};
    int i = 0;
    for (int v : bytes)
        b[size_t(i++)] = std::uint8_t(v);
    return b;
}

// Terminal kind, date bytes and bytes 6-7 decide the record's time.
struct TimeCase
{
    const char *name;
    // d0 and d1 are bytes 4-5, the date; p0 and p1 are bytes 6-7, which carry a time only on
    // terminals 199 and 200.
    int terminal, d0, d1, p0, p1;
    int year, month, day, hour, minute;
};

class RecordTime : public testing::TestWithParam<TimeCase>
{ };

TEST_P(RecordTime, DecodesToLocalCalendarTime)
{
    const TimeCase &c = GetParam();
    const HistoryRecord r(block({c.terminal, 1, 0, 0, c.d0, c.d1, c.p0, c.p1}));
    const auto expected = makeLocalTime(c.year, c.month, c.day, c.hour, c.minute);
    ASSERT_TRUE(r.dateTime().has_value());
    EXPECT_EQ(*r.dateTime(), *expected);
}

// Bytes 4-5 pack year, month and day in 7, 4 and 5 bits: 0x2C8F is 0010110 0100 01111, so 22, 4,
// 15. Bytes 6-7 pack hour and minute in 5 and 6 bits: 0x5140 gives 01010 and 001010, so 10:10.
INSTANTIATE_TEST_SUITE_P(Cases, RecordTime,
                         testing::Values(TimeCase{"jan2013", 22, 0x1A, 0x21, 0, 0, 2013, 1, 1, 0, 0},
                                         TimeCase{"apr2022", 22, 0x2C, 0x8F, 0, 0, 2022, 4, 15, 0, 0},
                                         TimeCase{"shopTime", 199, 0x2C, 0x8F, 0x51, 0x40, 2022, 4, 15, 10, 10},
                                         TimeCase{"vendingTime", 200, 0x2C, 0x8F, 0x51, 0x40, 2022, 4, 15, 10, 10},
                                         // the same bytes are station codes on a rail terminal: no time of day
                                         TimeCase{"railNoTime", 22, 0x2C, 0x8F, 0x51, 0x40, 2022, 4, 15, 0, 0},
                                         // 31 April rolls into 1 May
                                         TimeCase{"dayOverflow", 22, 0x2C, 0x9F, 0, 0, 2022, 5, 1, 0, 0}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(RecordTime, AbsoluteValueIsJapanTime)
{
    // 2013-01-01 00:00 in Tokyo (the tests run with TZ=Asia/Tokyo) is 2012-12-31 15:00 UTC.
    EXPECT_EQ(*HistoryRecord(block({22, 1, 0, 0, 0x1A, 0x21})).dateTime(), 1356966000);
}

// In the same packings 0x1A01 is month 0, 0x1BA1 month 13, 0x1A20 day 0, 0xC000 hour 24 and 0x0780
// minute 60; unlike 31 April, none of these rolls over.
TEST(RecordTime, OutOfRangeBitsGiveNoTime)
{
    // month 0, month 13, day 0, hour 24, minute 60
    const Block invalid[] = {
        block({22, 1, 0, 0, 0x1A, 0x01}),
        block({22, 1, 0, 0, 0x1B, 0xA1}),
        block({22, 1, 0, 0, 0x1A, 0x20}),
        block({199, 1, 0, 0, 0x1A, 0x21, 0xC0, 0x00}),
        block({199, 1, 0, 0, 0x1A, 0x21, 0x07, 0x80}),
    };
    for (const Block &b : invalid)
        EXPECT_FALSE(HistoryRecord(b).dateTime().has_value());
}

TEST(HistoryRecordFields, PlaceLayoutsAndNumbers)
{
    // Rail layout reads bytes 6-9 as entry line, entry station, exit line, exit station. Serial
    // bytes 00 01 2C read high byte first give 300. Region byte 0xC5 is 1100 0101: its top two
    // bits give entry area 3, the next two exit area 0.
    const HistoryRecord rail(
        block({22, 1, 0, 0, 0x1A, 0x21, 0x51, 0x40, 0x52, 0x41, 0xE8, 0x03, 0x00, 0x01, 0x2C, 0xC5}));
    EXPECT_EQ(rail.layout(), PlaceLayout::Rail);
    EXPECT_EQ(rail.entryLineCode(), 0x51);
    EXPECT_EQ(rail.entryStationCode(), 0x40);
    EXPECT_EQ(rail.exitLineCode(), 0x52);
    EXPECT_EQ(rail.exitStationCode(), 0x41);
    EXPECT_EQ(rail.balance(), 1000); // little-endian, not 59395
    EXPECT_EQ(rail.serial(), 300);
    EXPECT_EQ(rail.regionByte(), 0xC5);
    EXPECT_EQ(rail.entryAreaCode(), 3);
    EXPECT_EQ(rail.exitAreaCode(), 0);

    // Bus layout reads bytes 6-7 and 8-9 as line and stop, high byte first. Serial bytes 80 00 01
    // read as a signed 24-bit value give -8388608 + 1. Region 0x30 sets the exit area bits to 11.
    const HistoryRecord bus(block({5, 13, 0, 0, 0x1A, 0x21, 0x01, 0x02, 0x03, 0x04, 0, 0, 0x80, 0x00, 0x01, 0x30}));
    EXPECT_EQ(bus.layout(), PlaceLayout::Bus);
    EXPECT_EQ(bus.busLineCode(), 0x0102);
    EXPECT_EQ(bus.busStopCode(), 0x0304);
    EXPECT_EQ(bus.serial(), -8388607); // bit 7 of byte 12 is the sign
    EXPECT_EQ(bus.exitAreaCode(), 3);

    EXPECT_EQ(HistoryRecord::layoutFor(31), PlaceLayout::Bus);
    EXPECT_EQ(HistoryRecord::layoutFor(199), PlaceLayout::Purchase);
    EXPECT_EQ(HistoryRecord::layoutFor(200), PlaceLayout::Purchase);
    EXPECT_EQ(HistoryRecord::layoutFor(0), PlaceLayout::Rail);
}

TEST(HistoryRecordFields, EmptySlot)
{
    // Only bytes 0 and 1 decide: both zero is empty whatever follows, and either one nonzero is a
    // record.
    EXPECT_TRUE(HistoryRecord(block({0, 0, 9, 9, 9})).isEmpty());
    EXPECT_FALSE(HistoryRecord(block({0, 1})).isEmpty());
    EXPECT_FALSE(HistoryRecord(block({1, 0})).isEmpty());
}

TEST(GreenTicket, PresenceAndFields)
{
    // With byte 0 zero the ticket reads as absent although later bytes are set.
    EXPECT_FALSE(GreenTicketRecord(block({0, 5, 6, 7, 0x1A, 0x21, 0x51, 0x40, 0, 95})).isPresent());

    const GreenTicketRecord g(block({1, 2, 3, 4, 0x2C, 0x8F, 0x51, 0x40, 0, 95, 0, 0, 7, 8, 0x59, 0xE0}));
    EXPECT_TRUE(g.isPresent());
    // Bytes 8-9 hold 95, high byte first, and the price reads 950. Purchase time joins the date
    // with bytes 6-7, 0x5140 = 10:10; touch time uses bytes 14-15, 0x59E0 = 01011 001111, so
    // 11:15.
    EXPECT_EQ(g.price(), 950);
    EXPECT_EQ(g.fromLineCode(), 1);
    EXPECT_EQ(g.toStationCode(), 4);
    EXPECT_EQ(g.touchLineCode(), 7);
    EXPECT_EQ(g.touchStationCode(), 8);
    EXPECT_EQ(*g.purchaseTime(), *makeLocalTime(2022, 4, 15, 10, 10));
    EXPECT_EQ(*g.touchTime(), *makeLocalTime(2022, 4, 15, 11, 15));

    // 0xC000 in bytes 6-7 is hour 24, so there is no purchase time.
    const GreenTicketRecord bad(block({1, 2, 3, 4, 0x2C, 0x8F, 0xC0, 0x00}));
    EXPECT_FALSE(bad.purchaseTime().has_value());
}

} // namespace
