// Dates typed into the date fields of the windows, key by key, in each language.
#include "core/base/LocalTime.h"
#include "gui/common/MessageBox.h"
#include "gui/controls/DateTyping.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/UiTranslations.h"
#include "gui/station/CEntryEditDlg.h"

#include <QApplication>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

/// What is typed, and the date it must give; no date: refused, the field keeps its date.
struct Typed
{
    const char16_t *keys;
    QDate expected;
    const char16_t *named = u""; ///< what the refusal message names
};

// The field starts on 31 January, so a month typed before the day passes through dates that
// do not exist (31 February) without being refused. A refused case ends where it is refused:
// what is typed after the message is a new date.
const QDate kStart(2023, 1, 31);

const Typed kTyped[] = {
    {u"2011/3/8", QDate(2011, 3, 8)},
    {u"2011/03/08", QDate(2011, 3, 8)},
    {u"20110308", QDate(2011, 3, 8)},
    {u"2011-03-08", QDate(2011, 3, 8)},
    {u"2011.3.8", QDate(2011, 3, 8)},
    {u"２０１１／０３／０８", QDate(2011, 3, 8)}, // input methods commit these
    {u"2011年3月8日", QDate(2011, 3, 8)},
    {u"２０１１年３月８日", QDate(2011, 3, 8)},
    {u"2011/12/3", QDate(2011, 12, 3)},
    {u"2011/02/28", QDate(2011, 2, 28)},
    {u"2012/2/29", QDate(2012, 2, 29)},
    {u"2011/02/30", QDate(), u"2011/02/30"},
    {u"2011/2/29", QDate(), u"2011/02/29"},
    {u"2011/13", QDate(), u"2011/13"},
    {u"3001", QDate(), u"3001"},
    {u"196", QDate(), u"196"}, // no year 196x lies in the range: refused at once
    {u"2011/4/31", QDate(), u"2011/04/31"},
};

/// Types the text as keys, or as an input method's commit when a key cannot carry it.
void type(QWidget *field, const QString &text)
{
    bool latin = true;
    for (QChar c : text)
        latin = latin && c.unicode() < 0x80;
    if (latin) {
        QTest::keyClicks(field, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

class TypedDates : public testing::TestWithParam<UiLanguage>
{
protected:
    void SetUp() override
    {
        MessageBox::setAnswerer([this](const QString &text, QMessageBox::Icon icon) {
            messages.append(text);
            EXPECT_EQ(icon, QMessageBox::Warning);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            return QMessageBox::Cancel;
        });
    }

    /// Shows the window and enters the field from the keyboard, as the Tab key would.
    static void enter(QWidget *window, QWidget *field)
    {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFocus());
    }

    void checkMessage(const Typed &t)
    {
        if (t.expected.isValid()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(messages.size(), 1) << QString::fromUtf16(t.keys).toStdString();
            EXPECT_TRUE(messages[0].contains(QString::fromUtf16(t.named))) << messages[0].toStdString();
        }
        messages.clear();
    }

    const UiTranslations language{GetParam()};
    QStringList messages;
};

TEST_P(TypedDates, EntryDialog)
{
    for (const Typed &t : kTyped) {
        const QString keys = QString::fromUtf16(t.keys);
        Entry e;
        e.dateTime = *makeLocalTime(kStart.year(), kStart.month(), kStart.day(), 12, 0);
        CEntryEditDlg dialog(e, {}, QString(), std::nullopt, true);
        auto *date = dialog.findChild<QDateEdit *>(QStringLiteral("date"));
        ASSERT_NE(date, nullptr);
        enter(&dialog, date);
        type(date, keys);
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << keys.toStdString();
        const QDateTime stored = QDateTime::fromSecsSinceEpoch(dialog.entry().dateTime);
        EXPECT_EQ(stored.date(), t.expected.isValid() ? t.expected : kStart) << keys.toStdString();
        EXPECT_EQ(stored.time(), QTime(12, 0)); // the time of day is kept
        checkMessage(t);
    }
}

TEST_P(TypedDates, ApplicationDate)
{
    AppSettings settings;
    CNorvaneDoc doc(settings);
    doc.onNewDocument();
    CNorvaneForm form(doc);
    auto *date = form.findChild<QDateEdit *>();
    ASSERT_NE(date, nullptr);
    // The English long date shows the month first; typing still starts with the year.
    EXPECT_EQ(date->displayFormat().startsWith(u'y'), GetParam() == UiLanguage::Japanese);
    for (const Typed &t : kTyped) {
        const QString keys = QString::fromUtf16(t.keys);
        date->setDate(kStart);
        enter(&form, date);
        type(date, keys);
        QTest::keyClick(date, Qt::Key_Return);
        const QDate claimed = QDateTime::fromSecsSinceEpoch(doc.claim().applicationDate).date();
        EXPECT_EQ(claimed, t.expected.isValid() ? t.expected : kStart) << keys.toStdString();
        checkMessage(t);
        date->clearFocus();
    }
}

TEST_P(TypedDates, APartUnderTheCursorCorrectionsAndWhatIsLeftPending)
{
    Entry e;
    e.dateTime = *makeLocalTime(2023, 1, 31, 12, 0);
    CEntryEditDlg dialog(e, {}, QString(), std::nullopt, true);
    auto *date = dialog.findChild<QDateEdit *>(QStringLiteral("date"));
    enter(&dialog, date);

    // The cursor put on the day: only the day is typed.
    QTest::keyClick(date, Qt::Key_End);
    QTest::keyClicks(date, QStringLiteral("15"));
    EXPECT_EQ(date->date(), QDate(2023, 1, 15));

    // Entered again: a whole date, shown as soon as it is one; Backspace takes digits back and
    // Escape the whole typing.
    date->clearFocus();
    enter(&dialog, date);
    QTest::keyClicks(date, QStringLiteral("2011/2"));
    EXPECT_EQ(date->date(), QDate(2011, 2, 15));
    QTest::keyClicks(date, QStringLiteral("/3"));
    EXPECT_EQ(date->date(), QDate(2011, 2, 3));
    QTest::keyClick(date, Qt::Key_Backspace);
    QTest::keyClick(date, Qt::Key_Backspace);
    QTest::keyClicks(date, QStringLiteral("1/3"));
    EXPECT_EQ(date->date(), QDate(2011, 1, 3));
    QTest::keyClick(date, Qt::Key_Escape);
    EXPECT_EQ(date->date(), QDate(2023, 1, 15));
    EXPECT_TRUE(messages.isEmpty());

    // A month still waiting for a day that fits it when OK is pressed: refused, and OK waits.
    date->setDate(QDate(2023, 1, 31));
    date->clearFocus();
    enter(&dialog, date);
    QTest::keyClicks(date, QStringLiteral("2011/02"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(u"2011/02/31")) << messages[0].toStdString();
    EXPECT_EQ(date->date(), QDate(2023, 1, 31));
    messages.clear();
}

INSTANTIATE_TEST_SUITE_P(Languages, TypedDates, testing::Values(UiLanguage::Japanese, UiLanguage::English),
                         [](const testing::TestParamInfo<UiLanguage> &language) {
                             return language.param == UiLanguage::English ? "English" : "Japanese";
                         });

TEST(TypedTimes, HoursAndMinutesFollowTheDate)
{
    struct Case
    {
        const char *keys;
        QDateTime expected;
    };
    const QDateTime start(QDate(2023, 1, 31), QTime(12, 0));
    const Case cases[] = {
        {"2011/3/8 9:05", QDateTime(QDate(2011, 3, 8), QTime(9, 5))},
        {"201103080905", QDateTime(QDate(2011, 3, 8), QTime(9, 5))},
        {"2011-03-08 21:5", QDateTime(QDate(2011, 3, 8), QTime(21, 5))},
        {"2011/03/08 24", start},
        {"2011/03/08 23:60", start},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *edit = new QDateTimeEdit(start, &window);
        edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm"));
        DateTyping::install(edit);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
        int messages = 0;
        MessageBox::setAnswerer([&](const QString &, QMessageBox::Icon) {
            ++messages;
            return QMessageBox::Ok;
        });
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        DateTyping::finish(edit);
        EXPECT_EQ(edit->dateTime(), c.expected) << c.keys;
        EXPECT_EQ(messages, c.expected == start ? 1 : 0) << c.keys;
    }
    MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return QMessageBox::Cancel;
    });
}

} // namespace
