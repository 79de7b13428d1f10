/*
 * Checks RouteSearchUrl, which fills the four placeholder words of a route search address with the
 * entry and exit station names, the trip's month/day and its hours:minutes. The texts are
 * percent-escaped in the charset named by an ie item of the query, or in UTF-8 when there is none.
 * The first test walks a table of addresses and expected results; the second checks the program's
 * default address.
 */
#include "core/document/AppSettings.h"
#include "core/document/RouteSearchUrl.h"

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// A trip with a time of day, used by most cases.
const QDateTime kMorning(QDate(2023, 11, 15), QTime(7, 13));

TEST(RouteSearchUrl, FillsThePlaceholdersInTheAddressCharset)
{
    const QString prefix = QStringLiteral("https://route.example/maps?");
    const QString query = QStringLiteral("saddr=入場駅&daddr=出場駅&date=日付&time=時刻");
    const QString sjisMorning = QStringLiteral("saddr=%95i%90%EC&daddr=%93%8C%8B%9E&date=11%2F15&time=07%3A13");
    const QString utf8Morning
        = QStringLiteral("saddr=%E5%93%81%E5%B7%9D&daddr=%E6%9D%B1%E4%BA%AC&date=11%2F15&time=07%3A13");
    struct Case
    {
        const char *name;
        QString charsetItems; ///< put before the placeholders' query items
        QString entry;
        QString exit;
        QDateTime trip;
        QString filled; ///< the placeholders' query items as expected
    };
    // The ie item is matched as a whole item name in any letter case, so with pie=Shift-JIS the
    // later ie=UTF-8 decides. Spaces become '+', letters stay, and other ASCII such as '.', '-',
    // '_' and '~' is escaped. A midnight time counts as no time and leaves the time item empty.
    const Case cases[] = {
        {"Shift-JIS", QStringLiteral("ie=Shift-JIS&"), QStringLiteral("品川"), QStringLiteral("東京"), kMorning,
         sjisMorning},
        {"charset named in any case", QStringLiteral("IE=shift_jis&"), QStringLiteral("品川"), QStringLiteral("東京"),
         kMorning, sjisMorning},
        {"no charset: UTF-8", QString(), QStringLiteral("品川"), QStringLiteral("東京"), kMorning, utf8Morning},
        {"another item ending in ie", QStringLiteral("pie=Shift-JIS&ie=UTF-8&"), QStringLiteral("品川"),
         QStringLiteral("東京"), kMorning, utf8Morning},
        {"spaces, ASCII kept, other ASCII escaped", QString(), QStringLiteral("Shinagawa Sta."),
         QStringLiteral("A-1_b~"), kMorning,
         QStringLiteral("saddr=Shinagawa+Sta%2E&daddr=A%2D1%5Fb%7E&date=11%2F15&time=07%3A13")},
        {"space in Shift-JIS", QStringLiteral("ie=Shift-JIS&"), QStringLiteral("新宿 南口"), QStringLiteral("東京"),
         kMorning, QStringLiteral("saddr=%90V%8Fh+%93%EC%8C%FB&daddr=%93%8C%8B%9E&date=11%2F15&time=07%3A13")},
        {"a name holding a placeholder is not filled again", QString(), QStringLiteral("出場駅前"), QStringLiteral("B"),
         kMorning, QStringLiteral("saddr=%E5%87%BA%E5%A0%B4%E9%A7%85%E5%89%8D&daddr=B&date=11%2F15&time=07%3A13")},
        {"a record without a time of day", QString(), QStringLiteral("A"), QStringLiteral("B"),
         QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QStringLiteral("saddr=A&daddr=B&date=03%2F01&time=")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RouteSearchUrl(prefix + c.charsetItems + query, c.entry, c.exit, c.trip),
                  prefix + c.charsetItems + c.filled)
            << c.name;

    // Every occurrence of a placeholder is filled, and an address lacking some placeholders is
    // filled only where they appear.
    EXPECT_EQ(RouteSearchUrl(QStringLiteral("https://route.example/?q=入場駅-入場駅&d=日付"), QStringLiteral("A"),
                             QStringLiteral("B"), kMorning),
              QStringLiteral("https://route.example/?q=A-A&d=11%2F15"))
        << "placeholders repeated or missing";
}

TEST(RouteSearchUrl, TheDefaultAddressSearchesInShiftJis)
{
    // The default address names Shift-JIS, so the station names come out in that charset.
    const QString url
        = RouteSearchUrl(AppSettings::DefaultTransitURL(), QStringLiteral("品川"), QStringLiteral("東京"), kMorning);
    EXPECT_TRUE(url.endsWith(QStringLiteral(
        "ie=Shift-JIS&f=d&dirflg=r&saddr=%95i%90%EC&daddr=%93%8C%8B%9E&ttype=dep&date=11%2F15&time=07%3A13")))
        << url.toStdString();
}

} // namespace
