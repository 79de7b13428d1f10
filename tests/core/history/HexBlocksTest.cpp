/*
 * Checks that hex text parses into 16-byte blocks, that one bad line fails the whole parse with
 * its line number, and that history decoding stops at the first empty slot.
 */
#include "core/history/HexBlocks.h"

#include <gtest/gtest.h>

using namespace kesora;

TEST(HexBlocks, ParsesLinesSkipsCommentsAndStopsAtEmptySlot)
{
    const QByteArray text = "# a card\n"
                            "16 01 00 02 1A 21 E3 0C E3 10 E8 03 00 00 01 00\r\n"
                            "\n"
                            "C70100001A2151400000C8000000020000\n";
    // third line has 34 digits: rejected with its line number
    const HexBlocks bad = parseHexBlocks(text);
    EXPECT_EQ(bad.error, QStringLiteral("line 4: expected 32 hex digits"));
    EXPECT_TRUE(bad.blocks.isEmpty());

    const HexBlocks good = parseHexBlocks("16010002 1A21E30C E310E803 00000100\n"
                                          "00000000000000000000000000000000\n"
                                          "C70100001A215140000000C800000200\n");
    // Spaces inside a line are skipped, so each line still gives 32 digits.
    ASSERT_TRUE(good.error.isEmpty());
    ASSERT_EQ(good.blocks.size(), 3);
    EXPECT_EQ(good.blocks[0][10], 0xE8);

    // The all-zero second block is an empty slot, so only the first block is returned. Its balance
    // bytes E8 03, read low byte first, give 1000.
    const QList<HistoryRecord> history = historyUntilEmpty(good.blocks);
    ASSERT_EQ(history.size(), 1); // the record after the empty slot is never seen
    EXPECT_EQ(history[0].balance(), 1000);
}

TEST(HexBlocks, RejectsNonHex)
{
    EXPECT_FALSE(parseHexBlocks("ZZ01000200000000000000000000000\n").error.isEmpty());
}
