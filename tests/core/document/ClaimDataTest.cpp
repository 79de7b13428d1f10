#include "core/base/Clock.h"
#include "core/document/ClaimData.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kesora;

TEST(ClaimData, NewEntryDefaultsAndClear)
{
    FixedClock clock(1700000000);
    Clock::install(&clock);
    const EntryPtr e = CreateEntry();
    EXPECT_EQ(e->claim, 1);
    EXPECT_EQ(e->terminalKind, 0xFF);
    EXPECT_EQ(e->processKind, 0xFF);
    EXPECT_EQ(e->cardIdm, Idm{});
    EXPECT_EQ(e->dateTime, 1700000000);

    ClaimData claim;
    claim.entries.append(e);
    claim.balanceList.append(BalanceRecord{});
    claim.cardHeader.value = 3;
    claim.cardHeader.idm[0] = 1;
    claim.greenTicket.fromLineCode = 1;
    claim.greenTicket.price = 950;
    clock.set(1700000100);
    claim.Clear();
    EXPECT_TRUE(claim.entries.isEmpty());
    EXPECT_TRUE(claim.balanceList.isEmpty());
    EXPECT_EQ(claim.cardHeader, CardHeader{});
    EXPECT_FALSE(claim.greenTicket.isPresent());
    EXPECT_EQ(claim.greenTicket.price, 950); // only the presence codes are reset
    EXPECT_EQ(claim.applicationDate, 1700000100);
    Clock::install(nullptr);
}

TEST(ClaimData, TotalCountsClaimedEntriesOnly)
{
    ClaimData claim;
    for (auto [claimed, fare] : {std::pair{1, 160}, {0, 1000}, {1, -500}, {1, 210}}) {
        EntryPtr e = CreateEntry();
        e->claim = std::uint8_t(claimed);
        e->fare = fare;
        claim.entries.append(e);
    }
    EXPECT_EQ(claim.ClaimTotal(), 160 - 500 + 210);
    for (const EntryPtr &e : claim.entries)
        e->claim = 0;
    EXPECT_EQ(claim.ClaimTotal(), 0);
}

TEST(FormatAmount, PaddedWithASeparatorBetweenEveryGroup)
{
    const std::pair<qint64, const char *> cases[] = {
        {1234, " 1,234"},
        {12345, "12,345"},
        {500, "   500"},
        {0, "     0"},
        {1000, " 1,000"},
        {-500, "  -500"},
        {-1234, "-1,234"},
        {-12345, "-12,345"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {-1234567, "-1,234,567"},
        {INT_MIN, "-2,147,483,648"},
        {qint64(INT_MAX) + 1, "2,147,483,648"}, // a total past 32 bits is not clamped
        {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(FormatAmount(value), QString::fromLatin1(text)) << value;
}
