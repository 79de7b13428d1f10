/*
 * Tests the date formatter with its era names and 127-character result cap, the one-argument
 * printf-style template filler, the %1 placeholder replacement, and the page-number formatter.
 */
#include "core/base/LocalTime.h"
#include "core/print/EraDate.h"
#include "core/print/PrintTemplate.h"

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// Dereferences makeLocalTime's result directly, so every date passed in must be one it accepts.
qint64 at(int y, int m, int d, int h = 0, int min = 0)
{
    return *makeLocalTime(y, m, d, h, min);
}

// The era cases pin both sides of each boundary. 2019-04-30 and 2019-06-01 fall on either side of
// the 2019 switch, and 1989-01-07 and 1989-01-08 on either side of the 1989 switch. The first year
// of an era prints as 元. An unknown specifier or a lone trailing % makes the whole result empty.
TEST(EraDate, FormatsAsTheJapaneseRunTimeDoes)
{
    struct Case
    {
        const char16_t *format;
        qint64 time;
        const char16_t *expected;
    };
    const Case cases[] = {
        {u"%E年%#m月%#d日", at(2024, 4, 5), u"令和6年4月5日"},
        {u"%E年", at(2019, 6, 1), u"令和元年"},
        {u"%E年", at(2019, 4, 30), u"平成31年"},
        {u"%E年", at(1989, 1, 8), u"平成元年"},
        {u"%E年", at(1989, 1, 7), u"昭和64年"},
        {u"%Y年%#m月%#d日", at(2024, 4, 5), u"2024年4月5日"},
        {u"%m/%d", at(2024, 4, 5), u"04/05"},
        {u"%#m/%#d %#H:%M", at(2024, 4, 5, 7, 3), u"4/5 7:03"},
        {u"%y%m%d-%H%M%S", at(2009, 1, 2, 3, 4), u"090102-030400"},
        {u"%a %A %b %B", at(2024, 4, 7), u"日 日曜日 4 4月"},
        {u"%p %I %p", at(2024, 4, 5, 13, 0), u"午後 01 午後"},
        {u"%x|%#x|%X", at(2024, 4, 5, 9, 5), u"2024/04/05|2024年4月5日|9:05:00"},
        {u"%j %#j %U %W %V %u %w", at(2024, 1, 1), u"001 1 00 01 01 1 1"},
        {u"%G-W%V", at(2021, 1, 1), u"2020-W53"},
        {u"100%%", at(2024, 4, 5), u"100%"},
        {u"%Q unknown", at(2024, 4, 5), u""},
        {u"trailing %", at(2024, 4, 5), u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatEraDate(QString::fromUtf16(c.format), c.time), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.format).toStdString();
}

// 127 plain characters come back unchanged, while 128 give an empty string. In the third call the
// 40 x's plus thirty %A, each a three-character weekday name, make 130 characters, so that result
// is empty too.
TEST(EraDate, ResultLongerThan127CharactersIsEmpty)
{
    EXPECT_EQ(FormatEraDate(QString(127, u'x'), at(2024, 4, 5)).size(), 127);
    EXPECT_TRUE(FormatEraDate(QString(128, u'x'), at(2024, 4, 5)).isEmpty());
    EXPECT_TRUE(FormatEraDate(QString(40, u'x')
                                  + QStringLiteral("%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A"),
                              at(2024, 4, 5))
                    .isEmpty());
}

// Only the first conversion consumes the argument; later ones print as empty even with a width, so
// "[%-4s|%4s|%.1s]" with "ab" gives "[ab  ||]". Unknown conversions and a lone % are kept
// literally. With a number, %ld formats, %I64d prints nothing, %5s pads the digits, and %* ignores
// its width. ReplacePlaceholder replaces only %1. FormatPageNumber puts the page at %1 and the
// total at %2.
TEST(PrintTemplate, PrintfWithOneArgument)
{
    EXPECT_EQ(FormatTemplate(QStringLiteral("%s"), QStringLiteral("承認印")), u"承認印");
    EXPECT_EQ(FormatTemplate(QStringLiteral("[%-4s|%4s|%.1s]"), QStringLiteral("ab")), u"[ab  ||]");
    EXPECT_EQ(FormatTemplate(QStringLiteral("%s %s %d %n"), QStringLiteral("x")), u"x   ");
    EXPECT_EQ(FormatTemplate(QStringLiteral("100%% %q %"), QStringLiteral("x")), u"100% %q %");
    EXPECT_EQ(FormatTemplate(QStringLiteral("\\%s-"), QStringLiteral("12,345")), u"\\12,345-");
    EXPECT_EQ(FormatTemplate(QStringLiteral("%d"), qint64(42)), u"42");
    EXPECT_EQ(FormatTemplate(QStringLiteral("No.%03d"), qint64(7)), u"No.007");
    EXPECT_EQ(FormatTemplate(QStringLiteral("%ld|%I64d"), qint64(7)), u"7|");
    EXPECT_EQ(FormatTemplate(QStringLiteral("%5s"), qint64(7)), u"    7");
    EXPECT_EQ(FormatTemplate(QStringLiteral("%*d"), qint64(7)), u"7");

    EXPECT_EQ(ReplacePlaceholder(QStringLiteral("%1 / %1 %2 %s"), QStringLiteral("営業部")), u"営業部 / 営業部 %2 %s");
    EXPECT_EQ(FormatPageNumber(QStringLiteral("(%1/%2)"), 1, 3), u"(1/3)");
    EXPECT_EQ(FormatPageNumber(QStringLiteral("%2-%1-%1"), 12, 30), u"30-12-12");
}

} // namespace
