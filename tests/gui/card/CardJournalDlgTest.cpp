// The card journal's dialog, driven through its own controls over a journal written beforehand.
#include "gui/card/CCardJournalDlg.h"
#include "gui/card/JournalTripListModel.h"
#include "gui/common/MessageBox.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/AppSettings.h"
#include "core/journal/UserJournal.h"

#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace kesora;
using namespace Qt::StringLiterals;

namespace {

const Idm kCardA{0x01, 0x01, 0x12, 0x00, 0x11, 0x11, 0x11, 0x11};
const Idm kCardB{0x01, 0x01, 0x12, 0x00, 0x22, 0x22, 0x22, 0x22};

/// A fare record (gate exit) of serial on date, leaving balance.
Block trip(int serial, const QDate &date, int balance)
{
    Block block{};
    block[0] = 0x16;
    block[1] = 0x01;
    const int word = ((date.year() - 2000) << 9) | (date.month() << 5) | date.day();
    block[4] = std::uint8_t(word >> 8);
    block[5] = std::uint8_t(word & 0xFF);
    block[10] = std::uint8_t(balance & 0xFF);
    block[11] = std::uint8_t(balance >> 8);
    block[14] = std::uint8_t(serial);
    return block;
}

/// Card A, read last: one trip last month and three this month (the second of them printed
/// before); card B, read earlier: one trip this month.
class CardJournalDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const QString &suffix : {u""_s, u"-wal"_s, u"-shm"_s})
            QFile::remove(UserJournalPath() + suffix);
        settings.Journal = 1;
        doc.setFirstNewDocumentLoader([] {});
        doc.onNewDocument();
        MessageBox::setAnswerer([this](const QString &text, QMessageBox::Icon) {
            boxes.append(text);
            return QMessageBox::Ok;
        });

        CardJournal journal;
        ASSERT_TRUE(journal.open(UserJournalPath()));
        const QDate today = QDate::currentDate();
        thisMonth = QDate(today.year(), today.month(), 1);
        lastMonth = thisMonth.addMonths(-1);
        JournalRead b{.idm = kCardB, .history = {trip(7, thisMonth.addDays(1), 500)}, .readAt = 1000};
        ASSERT_EQ(journal.recordRead(b), 1);
        JournalRead a{.idm = kCardA,
                      .history = {trip(4, thisMonth.addDays(2), 600), trip(3, thisMonth.addDays(1), 800),
                                  trip(2, thisMonth, 1000), trip(1, lastMonth, 1200)},
                      .readAt = 2000};
        ASSERT_EQ(journal.recordRead(a), 4);
        const HistoryRecord printed(a.history[1]);
        ASSERT_TRUE(journal.markPrinted({TripKey{kCardA, printed.serial(), *printed.dateTime()}}, 3000));
    }

    void TearDown() override
    {
        MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            return QMessageBox::Cancel;
        });
    }

    static QString cell(QTableView *view, int row, int column)
    {
        return view->model()->index(row, column).data().toString();
    }

    /// Ticks or unticks a trip as the user does: the row made current, then the space bar.
    static void toggle(QTableView *view, int row)
    {
        view->setCurrentIndex(view->model()->index(row, JournalTripListModel::ColChoose));
        QTest::keyClick(view, Qt::Key_Space);
    }

    AppSettings settings;
    CNorvaneDoc doc{settings};
    QStringList boxes;
    QDate thisMonth;
    QDate lastMonth;
};

TEST_F(CardJournalDlgTest, ShowsTheCardsAndTheTripsOfTheCardReadLastThisMonth)
{
    CCardJournalDlg dialog(doc);
    QTableView *cards = dialog.cardList();
    ASSERT_EQ(cards->model()->rowCount(), 2);
    EXPECT_EQ(cell(cards, 0, 0), u"0101120011111111");
    EXPECT_EQ(cell(cards, 0, 1), lastMonth.toString(u"yyyy/MM/dd"_s));
    EXPECT_EQ(cell(cards, 0, 2), thisMonth.addDays(2).toString(u"yyyy/MM/dd"_s));
    EXPECT_EQ(cell(cards, 0, 3), u"4");
    EXPECT_EQ(cards->currentIndex().row(), 0); // card A, read last

    QTableView *trips = dialog.tripList();
    ASSERT_EQ(trips->model()->rowCount(), 3);
    // Oldest first; the first of the month is priced from last month's balance.
    EXPECT_EQ(cell(trips, 0, JournalTripListModel::ColDate), thisMonth.toString(u"yyyy/MM/dd"_s));
    EXPECT_EQ(cell(trips, 0, JournalTripListModel::ColFare), u"200");
    const QModelIndex printed = trips->model()->index(1, JournalTripListModel::ColPrinted);
    EXPECT_TRUE(printed.data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(printed.data(Qt::ToolTipRole).toString().startsWith(u"印刷済み ("));
    EXPECT_FALSE(trips->model()->index(0, JournalTripListModel::ColPrinted).data(Qt::DecorationRole).isValid());
    // Trips printed before are not chosen unless the user ticks them.
    for (const auto &[row, chosen] : {std::pair{0, true}, {1, false}, {2, true}})
        EXPECT_EQ(trips->model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked, chosen)
            << row;

    // The whole period: last month's trip has no older balance, so its fare is not known.
    dialog.fromEdit()->setDate(lastMonth);
    ASSERT_EQ(trips->model()->rowCount(), 4);
    EXPECT_EQ(cell(trips, 0, JournalTripListModel::ColFare), u"不明");

    // The other card.
    cards->setCurrentIndex(cards->model()->index(1, 0));
    ASSERT_EQ(trips->model()->rowCount(), 1);
    EXPECT_EQ(cell(trips, 0, JournalTripListModel::ColDate), thisMonth.addDays(1).toString(u"yyyy/MM/dd"_s));
    EXPECT_TRUE(dialog.messageLabel()->text().isEmpty());
}

TEST_F(CardJournalDlgTest, AddsTheChosenTripsOnceAndBringsBackADeletedOne)
{
    doc.entries().insert(0, CreateEntry()); // a hand-made line stays first
    doc.setModified(false);
    CCardJournalDlg dialog(doc);
    QTableView *trips = dialog.tripList();
    ASSERT_EQ(trips->model()->rowCount(), 3);
    const EntryPtr first = dialog.findChild<JournalTripListModel *>()->trips().at(0);
    doc.deletedTrips().remember({first}); // deleted from this claim before
    ASSERT_EQ(doc.deletedTrips().held().size(), 1);

    toggle(trips, 2); // untick the last: only the first remains chosen
    ASSERT_TRUE(dialog.addButton()->isEnabled());
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    ASSERT_EQ(doc.claim().entries.size(), 2);
    EXPECT_EQ(doc.claim().entries.at(1)->serial, first->serial);
    EXPECT_EQ(doc.claim().entries.at(1)->fare, 200);
    EXPECT_EQ(doc.claim().entries.at(1)->claim, 1);
    EXPECT_TRUE(doc.isModified());
    EXPECT_TRUE(doc.deletedTrips().held().isEmpty()); // a later read may add it again
    EXPECT_EQ(dialog.messageLabel()->text(), u"1件を申請に追加しました。");

    // The printed one, ticked on purpose, comes unticked with its mark; the first is not doubled.
    toggle(trips, 1);
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    ASSERT_EQ(doc.claim().entries.size(), 3);
    EXPECT_EQ(doc.claim().entries.at(2)->claim, 0);
    EXPECT_TRUE(doc.claim().entries.at(2)->printedAt.has_value());
    EXPECT_EQ(dialog.messageLabel()->text(), u"1件を申請に追加しました。");

    // Nothing chosen: nothing to add.
    toggle(trips, 0);
    toggle(trips, 1);
    EXPECT_FALSE(dialog.addButton()->isEnabled());
    EXPECT_TRUE(boxes.isEmpty() || boxes == QStringList{u"駅名情報データベースの接続に失敗しました。"_s})
        << boxes.join(u'|').toStdString();
}

TEST_F(CardJournalDlgTest, WithoutAJournalItSaysWhy)
{
    struct Case
    {
        const char *name;
        int journalSetting;
        const char16_t *said;
    };
    for (const Case &c : {Case{"turned off", 0, u"カード履歴は保存しない設定です。"},
                          Case{"cannot be opened", 1, u"カード履歴を保存できませんでした: "}}) {
        SCOPED_TRACE(c.name);
        settings.Journal = c.journalSetting;
        CCardJournalDlg dialog(doc, nullptr, u"/nonexistent/folder/Journal.sqlite"_s);
        EXPECT_TRUE(dialog.messageLabel()->text().startsWith(QString::fromUtf16(c.said)))
            << dialog.messageLabel()->text().toStdString();
        EXPECT_EQ(dialog.cardList()->model()->rowCount(), 0);
        EXPECT_FALSE(dialog.tripList()->isEnabled());
        EXPECT_FALSE(dialog.addButton()->isEnabled());
    }
}

} // namespace
