/*
 * Tests the balance dialog and the green ticket dialog. Their rows come either from hand-built
 * records or from card blocks that CCardHistory converts into a claim's balance list and green
 * ticket. The tests check cell texts and the grey oldest row. They check sort orders on repeated
 * clicks of one column, with ties broken by position. They also check that impossible dates show
 * as empty text and sort last, and that terminal and process names follow the UI language while
 * the claim keeps its own texts.
 */
#include "core/base/LocalTime.h"
#include "gui/card/CBalanceInfoDlg.h"
#include "gui/card/CGreenInfoDlg.h"
#include "core/history/CCardHistory.h"
#include "gui/main/UiTranslations.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

BalanceRecord record(int day, int charge, int payment, int balance)
{
    // The result of makeLocalTime is dereferenced unchecked, so day must form a date it accepts.
    return BalanceRecord{
        *makeLocalTime(2024, 4, day), QStringLiteral("改札機"), QStringLiteral("運賃支払"), charge, payment, balance};
}

TEST(BalanceInfoDlg, RowsGreyOldestAndSortsNumericallyThenBack)
{
    // Balances chain through the charges and payments: 980 + 9020 = 10000, then 10000 − 8800 =
    // 1200.
    const QList<BalanceRecord> balances = {record(1, 0, 0, 980), record(2, 9020, 0, 10000), record(2, 0, 8800, 1200)};
    CBalanceInfoDlg dialog(balances);
    QTreeWidget &list = dialog.list();
    ASSERT_EQ(list.topLevelItemCount(), 3);
    // The oldest row is greyed, and its charge and payment cells are empty rather than "0".
    EXPECT_EQ(list.topLevelItem(0)->foreground(0).color(), QColor(192, 192, 192));
    EXPECT_EQ(list.topLevelItem(0)->text(3), u"");
    EXPECT_EQ(list.topLevelItem(0)->text(4), u"");
    EXPECT_EQ(list.topLevelItem(1)->text(3), u"9020");
    EXPECT_EQ(list.topLevelItem(2)->text(0), u"2024/04/02");

    dialog.sortByColumn(5);
    EXPECT_EQ(dialog.rowOrder(), (QList<int>{1, 2, 0})); // 10000, 1200, 980: numbers, not text
    // A second click on the same column reverses the order.
    dialog.sortByColumn(5);
    EXPECT_EQ(dialog.rowOrder(), (QList<int>{0, 2, 1}));

    dialog.sortByColumn(0); // same day: by position, in the dates' direction
    EXPECT_EQ(dialog.rowOrder(), (QList<int>{2, 1, 0}));
    // Ascending dates: the same-day rows 1 and 2 now keep their position order.
    dialog.sortByColumn(0);
    EXPECT_EQ(dialog.rowOrder(), (QList<int>{0, 1, 2}));
}

TEST(GreenInfoDlg, Texts)
{
    GreenTicketInfo ticket;
    ticket.fromStationName = QStringLiteral("東京");
    ticket.toStationName = QStringLiteral("未登録");
    ticket.touchStationName = QStringLiteral("品川");
    ticket.purchaseTime = *makeLocalTime(2022, 4, 15, 10, 10);
    ticket.touchTime = *makeLocalTime(2022, 4, 15, 11, 15);
    // Prices get a thousands separator and a 円 suffix: 780 shows as "780円", 1000 as "1,000円".
    for (auto [price, text] : {std::pair{780, u"780円"}, {1000, u"1,000円"}}) {
        ticket.price = price;
        CGreenInfoDlg dialog(ticket);
        EXPECT_EQ(dialog.priceText(), text);
        EXPECT_EQ(dialog.sectionText(), u"東京 → 未登録");
        EXPECT_EQ(dialog.purchaseText(), u"2022.04.15 10:10");
        EXPECT_EQ(dialog.touchText(), u"11:15 品川");
    }
}

// Blocks as a card gives them: rail trips at the ticket gate, the date word in bytes 4 and 5
// (0x2C8F: 15 April 2022; 0x2C0F has month 0, which no calendar has).
Block trip(int dateWord, int balance, int serial)
{
    // The date word is stored high byte first in bytes 4 and 5, the balance low byte first in
    // bytes 10 and 11 (600 = 0x0258 gives 0x58, 0x02). The serial occupies byte 14 alone.
    return Block{22,
                 1,
                 0,
                 0,
                 std::uint8_t(dateWord >> 8),
                 std::uint8_t(dateWord),
                 1,
                 1,
                 1,
                 2,
                 std::uint8_t(balance),
                 std::uint8_t(balance >> 8),
                 0,
                 0,
                 std::uint8_t(serial),
                 0};
}

TEST(CardDialogs, ImpossibleDatesShowEmptyAndSortLast)
{
    ClaimData claim;
    CCardHistory history(claim);
    // Green ticket: section 1-2 to 1-3 bought on 15 April 2022 at hour 25, touched at 11:15.
    const Block green{1, 2, 1, 3, 0x2C, 0x8F, 0xC8, 0x00, 0, 78, 0, 0, 1, 4, 0x59, 0xE0};
    history.SetBlocks({trip(0x2C8F, 600, 3), trip(0x2C0F, 800, 2), trip(0x2C8F, 1000, 1)}, green);
    // Fills claim.balanceList and claim.greenTicket from the blocks; the dialogs below read only
    // those.
    history.ConvertHistory(nullptr, {});

    CBalanceInfoDlg balances(claim.balanceList);
    // Row 1 is the trip whose date word has month 0.
    EXPECT_EQ(balances.list().topLevelItem(1)->text(0), u"");
    // Its fare still comes from the neighbouring balances: 1000 − 800 = 200.
    EXPECT_EQ(balances.list().topLevelItem(1)->text(4), u"200"); // still priced
    balances.sortByColumn(0);
    // The undated row stays last in both directions, while the two same-day rows swap.
    EXPECT_EQ(balances.rowOrder(), (QList<int>{2, 0, 1}));
    balances.sortByColumn(0);
    EXPECT_EQ(balances.rowOrder(), (QList<int>{0, 2, 1}));

    CGreenInfoDlg ticket(claim.greenTicket);
    EXPECT_EQ(ticket.purchaseText(), u"");
    // The touch time still shows; the station part is empty, which leaves the space after the
    // time.
    EXPECT_EQ(ticket.touchText(), u"11:15 ");
}

TEST(BalanceInfoDlg, NamesFollowTheWindowsLanguageAndAnUnlistedKindShowsItsCode)
{
    ClaimData claim;
    CCardHistory history(claim);
    Block unlisted = trip(0x2C8F, 800, 2);
    unlisted[0] = 0x21; // a terminal kind without a name
    unlisted[1] = 0x09; // a processing kind without a name
    // An empty green block, since only the balance names matter here.
    history.SetBlocks({trip(0x2C8F, 600, 3), unlisted, trip(0x2C8F, 1000, 1)}, Block{});
    history.ConvertHistory(nullptr, {});
    // The claim keeps its data texts as they are.
    ASSERT_EQ(claim.balanceList.size(), 3);
    EXPECT_EQ(claim.balanceList[0].terminalName, u"改札機");
    // An unlisted terminal kind leaves the name empty in the claim; the dialog shows the code
    // instead.
    EXPECT_TRUE(claim.balanceList[1].terminalName.isEmpty());

    struct Case
    {
        UiLanguage language;
        const char16_t *terminal;
        const char16_t *process;
    };
    for (const Case &c : {Case{UiLanguage::Japanese, u"改札機", u"運賃支払"},
                          Case{UiLanguage::English, u"Ticket gate", u"Fare payment"}}) {
        // Built before the dialog, so the dialog's names are drawn from this language.
        const UiTranslations translations(c.language);
        CBalanceInfoDlg dialog(claim.balanceList);
        const QTreeWidget &list = dialog.list();
        // Listed kinds are named at display time, so English replaces the claim's Japanese texts.
        EXPECT_EQ(list.topLevelItem(0)->text(1), QString::fromUtf16(c.terminal));
        EXPECT_EQ(list.topLevelItem(0)->text(2), QString::fromUtf16(c.process));
        EXPECT_EQ(list.topLevelItem(1)->text(1), u"0x21");
        EXPECT_EQ(list.topLevelItem(1)->text(2), u"0x09");
    }
}

} // namespace
