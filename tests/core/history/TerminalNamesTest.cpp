/*
 * Checks the Japanese names given to terminal kinds and process codes, and the remark suffixes
 * added for passage codes, against fixed tables of cases.
 */
#include "core/history/TerminalNames.h"

#include <gtest/gtest.h>

using namespace kesora;

TEST(TerminalNames, TerminalTable)
{
    // Kinds outside the table, including 0 and 255, give an empty name rather than a placeholder.
    const std::pair<int, const char *> cases[] = {
        {3, "精算機"},     {7, "券売機"},      {18, "券売機"}, {22, "改札機"}, {70, "ATM"}, {72, "ATM"}, {199, "物販"},
        {200, "自販機等"}, {31, "簡易入金機"}, {6, ""},        {10, ""},       {30, ""},    {71, ""},    {201, ""},
        {0, ""},           {255, ""},
    };
    for (const auto &[kind, text] : cases)
        EXPECT_EQ(GetTerminalName(std::uint8_t(kind)), QString::fromUtf8(text)) << kind;
}

TEST(TerminalNames, ProcessTableAndPaymentKind)
{
    // For process 2 the name follows the payment byte: 0 cash, 2 credit, any other value a plain
    // charge. Process 1 with payment 2 stays a fare payment.
    struct Case
    {
        int process, payment;
        const char *text;
    } cases[] = {
        {2, 0, "現金チャージ"},
        {2, 2, "クレジットチャージ"},
        {2, 1, "チャージ"},
        {2, 255, "チャージ"},
        {1, 2, "運賃支払"},
        {13, 0, "バス等"},
        {15, 0, "バス等"},
        {70, 0, "物販"},
        {203, 0, "入場現金併用物販"},
        {9, 0, ""},
        {255, 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetProcessName(std::uint8_t(c.process), std::uint8_t(c.payment)), QString::fromUtf8(c.text))
            << c.process << "/" << c.payment;
}

TEST(TerminalNames, PassageSuffixes)
{
    // Discount codes add their suffix whether or not the record is rail; 3 and 4 add the pass
    // entry and exit suffixes only on rail; 0 and 0x22 add nothing. The suffix goes after the
    // existing text.
    struct Case
    {
        int passage;
        bool rail;
        const char *expected;
    } cases[] = {
        {0x17, true, "x(割引)"},  {0x1D, false, "x(割引)"}, {0x21, true, "x(割引)"},
        {3, true, "x(定期入場)"}, {4, true, "x(定期出場)"}, {3, false, "x"},
        {4, false, "x"},          {0, true, "x"},           {0x22, true, "x"},
    };
    for (const Case &c : cases) {
        QString remarks = QStringLiteral("x");
        AppendPassageSuffix(remarks, std::uint8_t(c.passage), c.rail);
        EXPECT_EQ(remarks, QString::fromUtf8(c.expected)) << c.passage << c.rail;
    }
}
