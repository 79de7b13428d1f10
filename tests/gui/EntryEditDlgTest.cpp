#include "station/EntryEditDlg.h"
#include "common/MessageBox.h"
#include "common/UrlOpener.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

Entry cardEntry()
{
    Entry e;
    e.terminalKind = 0x16;
    e.processKind = 0x01;
    e.cardIdm = Idm { 1, 2, 3, 4, 5, 6, 7, 8 };
    e.dateTime = 1'700'000'000;
    e.entryStation = { 1,
                       0x25,
                       0x0A,
                       QStringLiteral("品川"),
                       QStringLiteral("東海道"),
                       QStringLiteral("ＪＲ東"),
                       35.6,
                       139.7,
                       QStringLiteral("JY25") };
    e.exitStation = { 1,
                      0x25,
                      0x14,
                      QStringLiteral("東京"),
                      QStringLiteral("東海道"),
                      QStringLiteral("ＪＲ東"),
                      35.7,
                      139.8,
                      QStringLiteral("JY01") };
    e.balance = 1500;
    e.serial = 0x12;
    e.regionByte = 1;
    e.fare = 170;
    e.distance = 12345;
    e.bearing = 271.26f;
    e.visitDestination = QStringLiteral("本社");
    return e;
}

template<typename T> T *child(CEntryEditDlg &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QLineEdit *box(CEntryEditDlg &dialog, const char *name)
{
    return child<QLineEdit>(dialog, name);
}

TEST(EntryEditDlg, CardEntryWithoutItemModify)
{
    CEntryEditDlg dialog(cardEntry(), {}, QString(), std::nullopt, false);
    for (const char *name : { "date", "entryStation", "exitStation", "fare" })
        EXPECT_FALSE(child<QWidget>(dialog, name)->isEnabled()) << name;
    for (const char *name : { "entryCompany", "entryLine", "exitCompany", "exitLine", "remarks", "visit" })
        EXPECT_TRUE(child<QWidget>(dialog, name)->isEnabled()) << name;
    EXPECT_EQ(child<QLabel>(dialog, "distance")->text(), u"12.3km");
    EXPECT_EQ(child<QLabel>(dialog, "bearing")->text(), u"271.3°");
    EXPECT_EQ(child<QLabel>(dialog, "balance")->text(), u"1500円");
    EXPECT_EQ(child<QLabel>(dialog, "entryNumber")->text(), u"JY25");
    EXPECT_FALSE(child<QWidget>(dialog, "terminal")->property("text").toString().isEmpty());
    EXPECT_TRUE(child<QWidget>(dialog, "copy")->isHidden());
    EXPECT_TRUE(child<QWidget>(dialog, "transit")->isHidden());
    EXPECT_FALSE(child<QWidget>(dialog, "reportLink")->isHidden());
    EXPECT_EQ(dialog.windowTitle(), u"交通費編集");
    EXPECT_EQ(box(dialog, "entryStation")->maxLength(), 20);
    EXPECT_EQ(box(dialog, "fare")->maxLength(), 5);
}

TEST(EntryEditDlg, ChangingTheDateMakesAHandMadeEntry)
{
    CEntryEditDlg dialog(cardEntry(), {}, QString(), std::nullopt, true);
    auto *date = child<QDateEdit>(dialog, "date");
    date->setDate(date->date().addDays(1));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const Entry &e = dialog.entry();
    EXPECT_EQ(e.dateTime, 1'700'000'000 + 86400);
    EXPECT_EQ(e.cardIdm, Idm {});
    EXPECT_EQ(e.terminalKind, 0xFF);
    EXPECT_EQ(e.processKind, 0xFF);
    EXPECT_EQ(e.balance, 0);
    EXPECT_EQ(e.serial, 0);
    EXPECT_EQ(e.regionByte, 0);
    EXPECT_EQ(e.distance, 0);
    EXPECT_EQ(e.entryStation.latitude, 0.0);
    EXPECT_EQ(e.exitStation.longitude, 0.0);
    EXPECT_EQ(e.entryStation.stationNumber, u"JY25"); // names unchanged: numbers stay

    CEntryEditDlg again(e, {}, QString(), std::nullopt, true);
    EXPECT_TRUE(child<QLabel>(again, "terminal")->text().isEmpty());
    EXPECT_EQ(child<QLabel>(again, "balance")->text(), u"0円");
    EXPECT_TRUE(child<QWidget>(again, "distance")->isHidden());
}

TEST(EntryEditDlg, RenamingTheExitStationDropsItsCardData)
{
    CEntryEditDlg dialog(cardEntry(), {}, QString(), std::nullopt, true);
    box(dialog, "exitStation")->setText(QStringLiteral("有楽町"));
    dialog.accept();
    const Entry &e = dialog.entry();
    EXPECT_EQ(e.exitStation.stationName, u"有楽町");
    EXPECT_TRUE(e.exitStation.stationNumber.isEmpty());
    EXPECT_EQ(e.entryStation.stationNumber, u"JY25");
    EXPECT_EQ(e.distance, 0);
    EXPECT_EQ(e.bearing, 0.0f);
    EXPECT_EQ(e.entryStation.latitude, 0.0);
    EXPECT_EQ(e.terminalKind, 0x16); // same date: still the card's record
    EXPECT_EQ(e.balance, 1500);
}

TEST(EntryEditDlg, TheFareDecidesTheClaim)
{
    struct Case
    {
        int before;
        const char *typed;
        std::uint8_t claim;
    };
    const Case cases[] = { { 170, "0", 0 }, { 0, "160", 1 } };
    for (const Case &c : cases) {
        Entry e = cardEntry();
        e.fare = c.before;
        e.claim = c.claim ? 0 : 1;
        CEntryEditDlg dialog(e, {}, QString(), std::nullopt, true);
        box(dialog, "fare")->setText(QString::fromLatin1(c.typed));
        dialog.accept();
        EXPECT_EQ(dialog.entry().claim, c.claim) << c.typed;
    }
}

TEST(EntryEditDlg, RemovingDestinations)
{
    const QStringList history { QStringLiteral("本社"), QStringLiteral("支店"), QStringLiteral("工場") };
    CEntryEditDlg dialog(cardEntry(), history, QString(), std::nullopt, true);
    auto *visit = child<QComboBox>(dialog, "visit");
    auto *remove = child<QToolButton>(dialog, "removeVisit");
    EXPECT_EQ(visit->currentText(), u"本社");
    EXPECT_TRUE(remove->isEnabled());
    visit->setCurrentIndex(1);
    emit visit->activated(1);
    remove->click();
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(visit->currentText().isEmpty());
    visit->setCurrentIndex(1);
    emit visit->activated(1); // 工場 moved up
    remove->click();
    EXPECT_EQ(dialog.removedDestinations(), (QStringList { QStringLiteral("支店"), QStringLiteral("工場") }));
    EXPECT_EQ(visit->count(), 1);
    visit->lineEdit()->setText(QString()); // the controls change, the caller's history does not
    emit visit->lineEdit()->textEdited(QString());
    EXPECT_FALSE(remove->isEnabled());

    Entry empty = cardEntry();
    empty.visitDestination.clear();
    CEntryEditDlg second(empty, history, QString(), std::nullopt, true);
    EXPECT_FALSE(child<QToolButton>(second, "removeVisit")->isEnabled());
}

TEST(EntryEditDlg, CopyButtonCopiesTextsButNotDateOrCodes)
{
    Entry source = cardEntry();
    source.remarks = QStringLiteral("打合せ");
    Entry fresh;
    fresh.dateTime = 1'600'000'000;
    CEntryEditDlg dialog(fresh, {}, QString(), source, true);
    EXPECT_EQ(dialog.windowTitle(), u"交通費追加");
    auto *copy = child<QPushButton>(dialog, "copy");
    EXPECT_FALSE(copy->isHidden());
    EXPECT_TRUE(child<QWidget>(dialog, "reportLink")->isHidden()); // no station codes
    copy->click();
    dialog.accept();
    const Entry &e = dialog.entry();
    EXPECT_EQ(e.entryStation.stationName, u"品川");
    EXPECT_EQ(e.exitStation.companyName, u"ＪＲ東");
    EXPECT_EQ(e.fare, 170);
    EXPECT_EQ(e.remarks, u"打合せ");
    EXPECT_EQ(e.visitDestination, u"本社");
    EXPECT_EQ(e.dateTime, 1'600'000'000);
    EXPECT_EQ(e.exitStation.stationCode, 0);
    EXPECT_TRUE(e.exitStation.stationNumber.isEmpty());
}

TEST(EntryEditDlg, ErrorReportMailCannotBeExtendedByEntryTexts)
{
    Entry e = cardEntry();
    e.entryStation.stationName = QStringLiteral("x&cc=evil@example.com\r\nBcc: y@example.com%0d%0a#");
    CEntryEditDlg dialog(e, {}, QString(), std::nullopt, true);
    box(dialog, "entryStation")
        ->setText(QStringLiteral("typed later")); // the report uses the entry as opened
    const QUrl url = dialog.errorReportUrl();
    EXPECT_EQ(url.scheme(), u"mailto");
    EXPECT_EQ(url.path(), CEntryEditDlg::kSupportMail);
    EXPECT_TRUE(url.fragment().isEmpty());
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].first, u"subject");
    EXPECT_EQ(items[0].second, u"誤り報告");
    EXPECT_EQ(items[1].first, u"body");
    const QString body = items[1].second;
    EXPECT_TRUE(body.startsWith(QStringLiteral("コード：1601 01250A 012514 05DC 0012\r\n\r\n端末：")))
        << body.toStdString();
    EXPECT_TRUE(
        body.contains(QStringLiteral("　入場駅名：") + e.entryStation.stationName + QStringLiteral("\r\n")));
    EXPECT_FALSE(body.contains(u"typed later"));

    QUrl opened;
    UrlOpener::setOpener([&](const QUrl &u) {
        opened = u;
        return false;
    });
    QString shown;
    MessageBox::setAnswerer([&](const QString &text, QMessageBox::Icon icon) {
        shown = text;
        EXPECT_EQ(icon, QMessageBox::Critical);
        return QMessageBox::Ok;
    });
    emit child<QLabel>(dialog, "reportLink")->linkActivated(QStringLiteral("#report"));
    EXPECT_EQ(opened, url);
    EXPECT_EQ(shown, u"起動に失敗しました。");
    UrlOpener::setOpener({});
    MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return QMessageBox::Cancel;
    });
}

} // namespace
