/*
 * Tests CEntryEditDlg by building it from an Entry and finding its controls by object name. The
 * constructor takes the entry, the destination history, the route-search address, an optional
 * entry for the copy button to copy from, and whether the date, stations and fare may be edited.
 * After accept(), entry() returns the edited Entry, and the tests check which card data it keeps
 * or clears as fields change. Message boxes and opened links go through MessageBox::setAnswerer
 * and UrlOpener::setOpener; tests that replace the answerer put the failing one back with
 * failOnMessageBoxes.
 */
#include "gui/station/CEntryEditDlg.h"
#include "core/document/AppSettings.h"
#include "gui/common/MessageBox.h"
#include "gui/common/UrlOpener.h"
#include "gui/main/UiTranslations.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// An entry read from a card, with station codes, coordinates and numbers; most tests start from it
// and change one field.
Entry cardEntry()
{
    Entry e;
    e.terminalKind = 0x16;
    e.processKind = 0x01;
    e.cardIdm = Idm{1, 2, 3, 4, 5, 6, 7, 8};
    // Several tests compare against this time plus or minus whole days.
    e.dateTime = 1'700'000'000;
    e.entryStation = {1,
                      0x25,
                      0x0A,
                      QStringLiteral("品川"),
                      QStringLiteral("東海道"),
                      QStringLiteral("ＪＲ東"),
                      35.6,
                      139.7,
                      QStringLiteral("JY25")};
    e.exitStation = {1,
                     0x25,
                     0x14,
                     QStringLiteral("東京"),
                     QStringLiteral("東海道"),
                     QStringLiteral("ＪＲ東"),
                     35.7,
                     139.8,
                     QStringLiteral("JY01")};
    e.balance = 1500;
    e.serial = 0x12;
    e.regionByte = 1;
    e.fare = 170;
    // 12345 is shown as 12.3km, and the bearing 271.26 as 271.3°.
    e.distance = 12345;
    e.bearing = 271.26f;
    e.visitDestination = QStringLiteral("本社");
    return e;
}

template<typename T> T *child(CEntryEditDlg &dialog, const char *name)
{
    // Looks the child up by object name.
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    // EXPECT rather than ASSERT, since ASSERT needs a void function; the failure names the child
    // and the pointer is still returned.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QLineEdit *box(CEntryEditDlg &dialog, const char *name)
{
    return child<QLineEdit>(dialog, name);
}

/// Puts back the answerer of every test: a box no test expects fails it.
void failOnMessageBoxes()
{
    MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return QMessageBox::Cancel;
    });
}

TEST(EntryEditDlg, CardEntryWithoutItemModify)
{
    // With editing off, the date, stations and fare are locked while companies, lines, remarks and
    // destination stay open.
    CEntryEditDlg dialog(cardEntry(), {}, QString(), std::nullopt, false);
    for (const char *name : {"date", "entryStation", "exitStation", "fare"})
        EXPECT_FALSE(child<QWidget>(dialog, name)->isEnabled()) << name;
    for (const char *name : {"entryCompany", "entryLine", "exitCompany", "exitLine", "remarks", "visit"})
        EXPECT_TRUE(child<QWidget>(dialog, name)->isEnabled()) << name;
    EXPECT_EQ(child<QLabel>(dialog, "distance")->text(), u"12.3km");
    EXPECT_EQ(child<QLabel>(dialog, "bearing")->text(), u"271.3°");
    EXPECT_EQ(child<QLabel>(dialog, "balance")->text(), u"1500円");
    EXPECT_EQ(child<QLabel>(dialog, "entryNumber")->text(), u"JY25");
    EXPECT_FALSE(child<QWidget>(dialog, "terminal")->property("text").toString().isEmpty());
    // Copy is hidden without a source entry and route search without an address; the report link
    // shows for a card entry.
    EXPECT_TRUE(child<QWidget>(dialog, "copy")->isHidden());
    EXPECT_TRUE(child<QWidget>(dialog, "transit")->isHidden());
    EXPECT_FALSE(child<QWidget>(dialog, "reportLink")->isHidden());
    EXPECT_EQ(dialog.windowTitle(), u"交通費編集");
}

/// Texts longer than the boxes let anyone type, as older claim versions and real files hold.
Entry overlongEntry()
{
    Entry e = cardEntry();
    e.entryStation.stationName = QStringLiteral("入場駅名がとても長い二十一文字を超える駅の名前です");
    e.exitStation.stationName = QStringLiteral("出場駅名がとても長い二十一文字を超える駅の名前です");
    e.entryStation.companyName = QString(22, u'社');
    e.exitStation.lineName = QString(25, u'線');
    e.remarks = QString(35, u'備');
    e.visitDestination = QString(40, u'訪');
    // Six digits, one more than the fare box lets a user type.
    e.fare = 123456;
    return e;
}

TEST(EntryEditDlg, StoredTextsOverTheTypingLimitsSurviveOK)
{
    Entry stored = overlongEntry();
    stored.dateTime = -2 * 86400; // before the first day the date picker offers
    for (bool editable : {true, false}) {
        // The stored destination is also the history's only item.
        CEntryEditDlg dialog(stored, {stored.visitDestination}, QString(), std::nullopt, editable);
        EXPECT_EQ(box(dialog, "entryStation")->text(), stored.entryStation.stationName);
        EXPECT_EQ(box(dialog, "fare")->text(), u"123456");
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // Nothing was cut, so no name counts as changed and the card's data stays.
        EXPECT_EQ(dialog.entry(), stored) << editable;
    }
}

TEST(EntryEditDlg, LimitsRestrictTypingOnly)
{
    struct Case
    {
        const char *name;
        int limit;
        char typed;
    };
    // Each box with its typing limit and a character it accepts.
    const Case cases[] = {{"entryCompany", 20, 'a'}, {"exitStation", 20, 'a'}, {"remarks", 30, 'a'}, {"fare", 5, '1'}};
    Entry empty = cardEntry();
    empty.fare = 0;
    const Entry stored = overlongEntry();
    for (const Case &c : cases) {
        CEntryEditDlg fresh(empty, {}, QString(), std::nullopt, true);
        QLineEdit *edit = box(fresh, c.name);
        edit->clear();
        // Three characters past the limit are typed; only as many as the limit stay.
        QTest::keyClicks(edit, QString(c.limit + 3, QLatin1Char(c.typed)));
        EXPECT_EQ(edit->text().size(), c.limit) << c.name;

        // A longer stored text may shrink but not grow.
        CEntryEditDlg longer(stored, {}, QString(), std::nullopt, true);
        edit = box(longer, c.name);
        const QString before = edit->text();
        ASSERT_GT(before.size(), c.limit) << c.name;
        // Moves the cursor to the end without selecting, so the key adds after the stored text.
        edit->end(false);
        QTest::keyClicks(edit, QString(QLatin1Char(c.typed)));
        EXPECT_EQ(edit->text(), before) << c.name;
        // Backspace removes one character, but two more typed still add nothing, because the text
        // is still over the limit.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString(2, QLatin1Char(c.typed)));
        EXPECT_EQ(edit->text(), before.chopped(1)) << c.name;
    }
    CEntryEditDlg fresh(empty, {}, QString(), std::nullopt, true);
    QLineEdit *visit = child<QComboBox>(fresh, "visit")->lineEdit();
    QTest::keyClicks(visit, QString(33, u'v'));
    // The destination's line edit stops at 30 characters.
    EXPECT_EQ(visit->text().size(), 30);
}

TEST(EntryEditDlg, CopyButtonCopiesTheStoredValues)
{
    // Over-limit texts and a six-digit fare, which copying must keep whole, since limits only
    // restrict typing.
    const Entry source = overlongEntry();
    Entry fresh;
    fresh.dateTime = 1'600'000'000;
    CEntryEditDlg dialog(fresh, {}, QString(), source, true);
    child<QPushButton>(dialog, "copy")->click();
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const Entry &e = dialog.entry();
    EXPECT_EQ(e.entryStation.stationName, source.entryStation.stationName);
    EXPECT_EQ(e.exitStation.stationName, source.exitStation.stationName);
    EXPECT_EQ(e.entryStation.companyName, source.entryStation.companyName);
    EXPECT_EQ(e.exitStation.lineName, source.exitStation.lineName);
    EXPECT_EQ(e.remarks, source.remarks);
    EXPECT_EQ(e.visitDestination, source.visitDestination);
    EXPECT_EQ(e.fare, 123456);
}

TEST(EntryEditDlg, ANegativeFareFromAFileLetsOtherEditsThrough)
{
    Entry stored = cardEntry();
    stored.fare = -50;
    stored.claim = 1;
    // An unchanged negative fare passes OK in both modes and keeps its claim flag.
    for (bool editable : {false, true}) {
        CEntryEditDlg dialog(stored, {}, QString(), std::nullopt, editable);
        box(dialog, "remarks")->setText(QStringLiteral("打合せ"));
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << editable;
        EXPECT_EQ(dialog.entry().fare, -50);
        EXPECT_EQ(dialog.entry().claim, 1);
        EXPECT_EQ(dialog.entry().remarks, u"打合せ");
    }
    // A fare the user changes is still checked.
    CEntryEditDlg dialog(stored, {}, QString(), std::nullopt, true);
    // Clearing the fare counts as a change, so it is checked and the empty box is refused.
    box(dialog, "fare")->clear();
    QString shown;
    MessageBox::setAnswerer([&](const QString &text, QMessageBox::Icon) {
        shown = text;
        return QMessageBox::Ok;
    });
    dialog.accept();
    EXPECT_EQ(shown, u"整数を入力してください。");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Puts back the failing answerer for the tests that follow.
    failOnMessageBoxes();
}

TEST(EntryEditDlg, TheDestinationKeepsWhatWasTyped)
{
    const QStringList history{QStringLiteral("Osaka branch"), QStringLiteral("Head office")};
    Entry e = cardEntry();
    e.visitDestination.clear();
    CEntryEditDlg dialog(e, history, QString(), std::nullopt, true);
    auto *visit = child<QComboBox>(dialog, "visit");
    dialog.show();
    // The window must be active for the typed keys to reach the focused line edit.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    visit->lineEdit()->setFocus();
    QTest::keyClicks(visit->lineEdit(), QStringLiteral("Os"));
    EXPECT_EQ(visit->count(), 2); // the history is still offered
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The history's matching item does not replace the typed prefix.
    EXPECT_EQ(dialog.entry().visitDestination, u"Os");
}

TEST(EntryEditDlg, ChangingTheDateMakesAHandMadeEntry)
{
    CEntryEditDlg dialog(cardEntry(), {}, QString(), std::nullopt, true);
    auto *date = child<QDateEdit>(dialog, "date");
    date->setDate(date->date().addDays(1));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const Entry &e = dialog.entry();
    // One day later is exactly 86400 seconds more, so the time of day is kept.
    EXPECT_EQ(e.dateTime, 1'700'000'000 + 86400);
    // A new date makes the entry hand-made: card id, kinds, balance, serial, region, distance and
    // coordinates are reset.
    EXPECT_EQ(e.cardIdm, Idm{});
    EXPECT_EQ(e.terminalKind, 0xFF);
    EXPECT_EQ(e.processKind, 0xFF);
    EXPECT_EQ(e.balance, 0);
    EXPECT_EQ(e.serial, 0);
    EXPECT_EQ(e.regionByte, 0);
    EXPECT_EQ(e.distance, 0);
    EXPECT_EQ(e.entryStation.latitude, 0.0);
    EXPECT_EQ(e.exitStation.longitude, 0.0);
    EXPECT_EQ(e.entryStation.stationNumber, u"JY25"); // names unchanged: numbers stay

    // Reopened, the dialog shows no terminal and a dash for balance, and hides the distance.
    CEntryEditDlg again(e, {}, QString(), std::nullopt, true);
    EXPECT_TRUE(child<QLabel>(again, "terminal")->text().isEmpty());
    EXPECT_EQ(child<QLabel>(again, "balance")->text(), u"—"); // no card balance any more
    EXPECT_TRUE(child<QWidget>(again, "distance")->isHidden());
}

TEST(EntryEditDlg, OnlyACardGivesABalance)
{
    struct Case
    {
        std::uint8_t kind;
        qint32 balance;
        const char16_t *shown;
    };
    // The dash shows only for a hand-made kind with balance 0; a card at 0 shows 0円, and any
    // non-zero balance is shown.
    const Case cases[] = {
        {kHandMadeKind, 0, u"—"},
        {0x16, 0, u"0円"}, // a card spent to the last yen
        {0x16, 1500, u"1500円"},
        {kHandMadeKind, 1200, u"1200円"}, // a card record whose fare was typed keeps its balance
    };
    for (const Case &c : cases) {
        Entry e = cardEntry();
        e.terminalKind = e.processKind = c.kind;
        e.balance = c.balance;
        CEntryEditDlg dialog(e, {}, QString(), std::nullopt, true);
        EXPECT_EQ(child<QLabel>(dialog, "balance")->text(), QString::fromUtf16(c.shown)) << c.balance;
    }
}

TEST(EntryEditDlg, AnUnknownFareIsTypedEvenWithoutItemModify)
{
    Entry oldest = cardEntry();
    oldest.fare = 0;
    oldest.claim = 0;
    oldest.fareUnknown = true;
    // In both modes the fare box is open while the fare is unknown, but date and stations follow
    // editable.
    for (bool editable : {false, true}) {
        CEntryEditDlg dialog(oldest, {}, QString(), std::nullopt, editable);
        auto *fare = box(dialog, "fare");
        EXPECT_TRUE(fare->isEnabled());
        EXPECT_TRUE(fare->text().isEmpty());
        EXPECT_EQ(fare->placeholderText(), u"不明");
        EXPECT_EQ(child<QWidget>(dialog, "date")->isEnabled(), editable);
        EXPECT_EQ(child<QWidget>(dialog, "exitStation")->isEnabled(), editable);
        QTest::keyClicks(fare, QStringLiteral("150"));
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        const Entry &e = dialog.entry();
        EXPECT_EQ(e.fare, 150);
        EXPECT_EQ(e.claim, 1);
        EXPECT_FALSE(e.fareUnknown);
        // Typed by hand, as the printed claim shows; still the card's record for the next read.
        EXPECT_EQ(e.terminalKind, kHandMadeKind);
        EXPECT_EQ(e.processKind, kHandMadeKind);
        EXPECT_EQ(e.cardIdm, oldest.cardIdm);
        EXPECT_EQ(e.serial, oldest.serial);
        EXPECT_EQ(e.dateTime, oldest.dateTime);
        EXPECT_EQ(e.balance, oldest.balance);
    }

    // Left empty, it stays unknown and the entry stays the card's.
    CEntryEditDlg dialog(oldest, {}, QString(), std::nullopt, false);
    box(dialog, "remarks")->setText(QStringLiteral("打合せ"));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.entry().fareUnknown);
    EXPECT_EQ(dialog.entry().fare, 0);
    EXPECT_EQ(dialog.entry().claim, 0);
    EXPECT_EQ(dialog.entry().terminalKind, oldest.terminalKind);

    // A typed 0 is a known fare.
    CEntryEditDlg zero(oldest, {}, QString(), std::nullopt, false);
    QTest::keyClicks(box(zero, "fare"), QStringLiteral("0"));
    zero.accept();
    EXPECT_FALSE(zero.entry().fareUnknown);
    EXPECT_EQ(zero.entry().terminalKind, kHandMadeKind);
}

TEST(EntryEditDlg, RenamingTheExitStationDropsItsCardData)
{
    // A new exit name clears its station number, both stations' coordinates, distance and bearing,
    // but keeps the entry station's number and the card fields.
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
    // 170 changed to 0 clears the claim; 0 changed to 160 sets it.
    const Case cases[] = {{170, "0", 0}, {0, "160", 1}};
    for (const Case &c : cases) {
        Entry e = cardEntry();
        e.fare = c.before;
        // The claim starts opposite to the expected one, so the change is seen.
        e.claim = c.claim ? 0 : 1;
        CEntryEditDlg dialog(e, {}, QString(), std::nullopt, true);
        box(dialog, "fare")->setText(QString::fromLatin1(c.typed));
        dialog.accept();
        EXPECT_EQ(dialog.entry().claim, c.claim) << c.typed;
    }
}

TEST(EntryEditDlg, RemovingDestinations)
{
    const QStringList history{QStringLiteral("本社"), QStringLiteral("支店"), QStringLiteral("工場")};
    CEntryEditDlg dialog(cardEntry(), history, QString(), std::nullopt, true);
    auto *visit = child<QComboBox>(dialog, "visit");
    auto *remove = child<QToolButton>(dialog, "removeVisit");
    // The entry's own destination is current, so it can be removed.
    EXPECT_EQ(visit->currentText(), u"本社");
    EXPECT_TRUE(remove->isEnabled());
    visit->setCurrentIndex(1);
    // Emitted by hand because setCurrentIndex does not emit activated; only a user's pick does.
    emit visit->activated(1);
    remove->click();
    // After a removal the box is empty and remove is disabled.
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(visit->currentText().isEmpty());
    visit->setCurrentIndex(1);
    emit visit->activated(1); // 工場 moved up
    remove->click();
    // Removed names are reported in removal order, and the combo keeps one item.
    EXPECT_EQ(dialog.removedDestinations(), (QStringList{QStringLiteral("支店"), QStringLiteral("工場")}));
    EXPECT_EQ(visit->count(), 1);
    visit->lineEdit()->setText(QString()); // the controls change, the caller's history does not
    // setText does not emit textEdited, so it is emitted here to update the button.
    emit visit->lineEdit()->textEdited(QString());
    EXPECT_FALSE(remove->isEnabled());

    Entry empty = cardEntry();
    empty.visitDestination.clear();
    // An empty destination leaves nothing to remove.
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
    // With a source entry the dialog adds a new entry and has its own title.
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
    // The date stays the fresh entry's; the exit station's code and number are not copied.
    EXPECT_EQ(e.dateTime, 1'600'000'000);
    EXPECT_EQ(e.exitStation.stationCode, 0);
    EXPECT_TRUE(e.exitStation.stationNumber.isEmpty());
}

TEST(EntryEditDlg, ErrorReportMailCannotBeExtendedByEntryTexts)
{
    Entry e = cardEntry();
    // A name holding &, CR LF, encoded line breaks and # must stay inside the body value.
    e.entryStation.stationName = QStringLiteral("x&cc=evil@example.com\r\nBcc: y@example.com%0d%0a#");
    CEntryEditDlg dialog(e, {}, QString(), std::nullopt, true);
    box(dialog, "entryStation")->setText(QStringLiteral("typed later")); // the report uses the entry as opened
    const QUrl url = dialog.errorReportUrl();
    EXPECT_EQ(url.scheme(), u"mailto");
    EXPECT_EQ(url.path(), CEntryEditDlg::kSupportMail);
    EXPECT_TRUE(url.fragment().isEmpty());
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // Only subject and body: nothing in the name added a query item or a fragment.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].first, u"subject");
    EXPECT_EQ(items[0].second, u"誤り報告");
    EXPECT_EQ(items[1].first, u"body");
    const QString body = items[1].second;
    // The body starts with the card's code line, built from the entry as opened.
    EXPECT_TRUE(body.startsWith(QStringLiteral("コード：1601 01250A 012514 05DC 0012\r\n\r\n端末：")))
        << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("　入場駅名：") + e.entryStation.stationName + QStringLiteral("\r\n")));
    EXPECT_FALSE(body.contains(u"typed later"));

    QUrl opened;
    // The opener refuses, so the dialog shows the launch-failure box with a critical icon.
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
    // The report link opens the same URL that errorReportUrl returns.
    emit child<QLabel>(dialog, "reportLink")->linkActivated(QStringLiteral("#report"));
    EXPECT_EQ(opened, url);
    EXPECT_EQ(shown, u"起動に失敗しました。");
    UrlOpener::setOpener({});
    failOnMessageBoxes();
}

TEST(EntryEditDlg, TheRouteSearchNeedsTheAddressAndBothStationNames)
{
    const QString address = AppSettings::DefaultTransitURL();
    struct Case
    {
        const char *name;
        QString address;
        QString entryStation;
        QString exitStation;
        bool shown;
    };
    // The button shows only when the address and both names are non-empty.
    const Case cases[] = {
        {"all given", address, QStringLiteral("品川"), QStringLiteral("東京"), true},
        {"no address", QString(), QStringLiteral("品川"), QStringLiteral("東京"), false},
        {"no entry station", address, QString(), QStringLiteral("東京"), false},
        {"no exit station", address, QStringLiteral("品川"), QString(), false},
    };
    for (const Case &c : cases) {
        Entry e = cardEntry();
        e.entryStation.stationName = c.entryStation;
        e.exitStation.stationName = c.exitStation;
        CEntryEditDlg dialog(e, {}, c.address, std::nullopt, true);
        EXPECT_EQ(child<QPushButton>(dialog, "transit")->isHidden(), !c.shown) << c.name;
    }

    // The button follows the names as they are typed.
    CEntryEditDlg dialog(cardEntry(), {}, address, std::nullopt, true);
    auto *transit = child<QPushButton>(dialog, "transit");
    QLineEdit *exit = box(dialog, "exitStation");
    // Deleting the exit name hides the button; typing a name shows it again.
    exit->selectAll();
    QTest::keyClick(exit, Qt::Key_Delete);
    EXPECT_TRUE(transit->isHidden());
    QTest::keyClicks(exit, QStringLiteral("Shimbashi"));
    EXPECT_FALSE(transit->isHidden());
}

TEST(EntryEditDlg, TheRouteSearchOpensTheTripsOwnDayAndTime)
{
    QList<QUrl> opened;
    // Collects each opened URL and reports success.
    UrlOpener::setOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    CEntryEditDlg dialog(cardEntry(), {}, AppSettings::DefaultTransitURL(), std::nullopt, true);
    auto *transit = child<QPushButton>(dialog, "transit");
    transit->click();
    // Another day and a typed name: the search follows the controls, at the trip's time of day.
    auto *date = child<QDateEdit>(dialog, "date");
    date->setDate(date->date().addDays(-30));
    box(dialog, "exitStation")->setText(QStringLiteral("Shimbashi 2"));
    transit->click();
    UrlOpener::setOpener({});

    ASSERT_EQ(opened.size(), 2);
    // Names go into the query percent-encoded in the encoding named by ie, with a space as +; date
    // and time come from the entry's dateTime.
    const QByteArray query = "?ie=Shift-JIS&f=d&dirflg=r&saddr=%95i%90%EC&daddr=";
    EXPECT_TRUE(opened[0].toEncoded().endsWith(query + "%93%8C%8B%9E&ttype=dep&date=11%2F15&time=07%3A13"))
        << opened[0].toEncoded().toStdString();
    // 30 days earlier changes only the date; the time of day and the departure type stay.
    EXPECT_TRUE(opened[1].toEncoded().endsWith(query + "Shimbashi+2&ttype=dep&date=10%2F16&time=07%3A13"))
        << opened[1].toEncoded().toStdString();
}

TEST(EntryEditDlg, ARouteSearchThatCannotBeOpenedSaysSo)
{
    // Every open fails, so one click must give exactly one critical box.
    UrlOpener::setOpener([](const QUrl &) { return false; });
    QStringList shown;
    MessageBox::setAnswerer([&](const QString &text, QMessageBox::Icon icon) {
        shown.append(text);
        EXPECT_EQ(icon, QMessageBox::Critical);
        return QMessageBox::Ok;
    });
    CEntryEditDlg dialog(cardEntry(), {}, QStringLiteral("https://route.example/?from=入場駅&to=出場駅"), std::nullopt,
                         true);
    child<QPushButton>(dialog, "transit")->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("起動に失敗しました。")});
    UrlOpener::setOpener({});
    failOnMessageBoxes();
}

TEST(EntryEditDlg, CardNamesFollowTheWindowsLanguageWhileTheReportKeepsThemJapanese)
{
    // With English translations in effect, the labels are English while the report body still
    // holds the Japanese terminal name.
    const UiTranslations english(UiLanguage::English);
    CEntryEditDlg dialog(cardEntry(), {}, QString(), std::nullopt, false);
    EXPECT_EQ(child<QLabel>(dialog, "terminal")->text(), u"Ticket gate");
    EXPECT_EQ(child<QLabel>(dialog, "process")->text(), u"Fare payment");
    const QString body = QUrlQuery(dialog.errorReportUrl()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    EXPECT_TRUE(body.contains(u"端末：改札機")) << body.toStdString();
}

} // namespace
