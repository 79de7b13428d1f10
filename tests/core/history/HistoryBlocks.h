/*
 * Builds a 16-byte history block from named fields, so journal tests can write records with chosen
 * serials, balances and dates without packing bytes by hand.
 */
#pragma once

#include "core/history/HistoryRecord.h"

namespace kesora::test {

/// A history block from its fields; the date defaults to 15 April 2022.
struct RecordFields
{
    int terminal = 22, process = 1, payment = 0, passage = 0;
    int p6 = 0, p7 = 0, p8 = 0, p9 = 0;
    // Written low byte first into bytes 10-11, so only the low 16 bits survive.
    int balance = 0;
    // Written high byte first into bytes 12-14, so a serial above 24 bits loses its top bits.
    int serial = 1;
    int region = 0;
    // Year, month and day packed in 7, 4 and 5 bits: 22, 4 and 15 give 0x2C8F.
    int date = 0x2C8F;
};

inline Block makeBlock(const RecordFields &r)
{
    Block b{};
    b[0] = std::uint8_t(r.terminal);
    b[1] = std::uint8_t(r.process);
    b[2] = std::uint8_t(r.payment);
    b[3] = std::uint8_t(r.passage);
    b[4] = std::uint8_t(r.date >> 8);
    b[5] = std::uint8_t(r.date);
    b[6] = std::uint8_t(r.p6);
    b[7] = std::uint8_t(r.p7);
    b[8] = std::uint8_t(r.p8);
    b[9] = std::uint8_t(r.p9);
    b[10] = std::uint8_t(r.balance);
    b[11] = std::uint8_t(r.balance >> 8);
    b[12] = std::uint8_t(r.serial >> 16);
    b[13] = std::uint8_t(r.serial >> 8);
    b[14] = std::uint8_t(r.serial);
    b[15] = std::uint8_t(r.region);
    return b;
}

} // namespace kesora::test
