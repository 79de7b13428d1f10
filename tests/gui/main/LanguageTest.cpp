// Qt's own texts and the dates of the windows, whatever language the session has.
#include "gui/common/FileDialogs.h"
#include "core/document/AppSettings.h"
#include "core/document/Entry.h"
#include "core/claim/CNorvaneDoc.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/UiLanguage.h"
#include "gui/main/UiTranslations.h"
#include "gui/station/CEntryEditDlg.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// Reads the three standard button labels from a new message box, so they reflect whatever
// translators are installed at that moment.
QStringList buttonTexts()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
            box.button(QMessageBox::Cancel)->text()};
}

// Only warnings are counted; every other message type passes by uncounted.
int warningCount = 0;
void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtWarningMsg)
        ++warningCount;
}

TEST(QtTexts, StandardButtonsSpeakJapaneseOnceTheCatalogueIsLoaded)
{
    QStringList texts;
    {
        // The translations stay installed only inside this block; the final check outside it shows
        // that the labels go back to English once the object is destroyed.
        const UiTranslations translations(UiLanguage::Japanese);
        ASSERT_TRUE(translations.complete())
            << "qt6-translations-l10n missing in " << qtTranslationsFolder().toStdString();
        texts = buttonTexts();
    }
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("はい"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("いいえ"))) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("キャンセル"))) << texts[2].toStdString();
    // Accelerator ampersands are stripped before comparing, since a standard label may carry one.
    EXPECT_EQ(buttonTexts()[0].remove(u'&'), QStringLiteral("Yes")) << "the texts outlived their translations";
}

TEST(QtTexts, AMissingCatalogueLeavesEnglishAndSaysSoOnce)
{
    QTemporaryDir empty;
    warningCount = 0;
    // The handler is swapped in only while the translations are built, so only warnings raised
    // while loading from the empty folder are counted.
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    const UiTranslations translations(UiLanguage::Japanese, empty.path());
    qInstallMessageHandler(previous);
    EXPECT_FALSE(translations.complete());
    EXPECT_EQ(warningCount, 1);
    EXPECT_EQ(buttonTexts()[0].remove(u'&'), QStringLiteral("Yes"));
}

TEST(QtTexts, OurFileDialogsNameFoldersInJapaneseAndShowTypesAndDatesWhole)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("claims"));
    const UiTranslations translations(UiLanguage::Japanese);
    QString type;
    QString date;
    int typeWidth = 0;
    int dateWidth = 0;
    int typeRoom = 0;
    int dateRoom = 0;
    // The zero-delay timer fires once the modal file dialog's event loop is running; it reads the
    // folder row's type and date, then rejects the dialog so that askOpenPath returns.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The tree view is found by its object name; if there is none, type and date stay empty
        // and the checks below fail.
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (view) {
            // The file system model fills asynchronously, so the test waits up to ten seconds for
            // the created folder to show up as a row.
            EXPECT_TRUE(QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; }, 10000));
            // In QFileSystemModel, column 2 is the type and column 3 the modification date.
            const QModelIndex folder = view->model()->index(0, 2, view->rootIndex());
            type = folder.data().toString();
            date = folder.siblingAtColumn(3).data().toString();
            const QFontMetrics metrics(view->font());
            typeWidth = metrics.horizontalAdvance(type);
            dateWidth = metrics.horizontalAdvance(date);
            typeRoom = view->header()->sectionSize(2);
            dateRoom = view->header()->sectionSize(3);
        }
        dialog->reject();
    });
    OpenFileDialog::current().askOpenPath(nullptr, dir.path(), QStringLiteral("x (*.ent)"));
    EXPECT_EQ(type, u"フォルダ");
    EXPECT_FALSE(date.isEmpty());
    // Each column must be wider than its text, so that neither text is elided.
    EXPECT_GT(typeRoom, typeWidth) << type.toStdString();
    EXPECT_GT(dateRoom, dateWidth) << date.toStdString();
}

TEST(UiLanguageChoice, FollowsTheDesktopUnlessTheSettingForcesOne)
{
    struct Case
    {
        const char *setting;
        QStringList environment;
        UiLanguage expected;
    };
    // The cases show the rules: LANGUAGE beats LANG unless it is empty, and LC_ALL and LC_MESSAGES
    // each beat LANG. Under auto, English comes only from en locales; C, POSIX, other languages
    // and an empty environment give Japanese. An explicit ja or en setting ignores the
    // environment.
    const Case cases[] = {
        {"auto", {}, UiLanguage::Japanese},
        {"auto", {"LANG=C"}, UiLanguage::Japanese},
        {"auto", {"LANG=POSIX"}, UiLanguage::Japanese},
        {"auto", {"LANG=C.UTF-8"}, UiLanguage::Japanese},
        {"auto", {"LANG=ja_JP.UTF-8"}, UiLanguage::Japanese},
        {"auto", {"LANG=en_US.UTF-8"}, UiLanguage::English},
        {"auto", {"LANG=en"}, UiLanguage::English},
        {"auto", {"LANG=en_GB@euro"}, UiLanguage::English},
        {"auto", {"LANG=de_DE.UTF-8"}, UiLanguage::Japanese},
        {"auto", {"LANG=eo"}, UiLanguage::Japanese}, // "en"-like but not English
        {"auto", {"LANGUAGE=en_GB:ja", "LANG=ja_JP.UTF-8"}, UiLanguage::English},
        {"auto", {"LANGUAGE=ja:en", "LANG=en_US.UTF-8"}, UiLanguage::Japanese},
        {"auto", {"LANGUAGE=", "LANG=en_US.UTF-8"}, UiLanguage::English},
        {"auto", {"LC_ALL=en_US.UTF-8", "LANG=ja_JP.UTF-8"}, UiLanguage::English},
        {"auto", {"LC_MESSAGES=ja_JP.UTF-8", "LANG=en_US.UTF-8"}, UiLanguage::Japanese},
        {"ja", {"LANG=en_US.UTF-8"}, UiLanguage::Japanese},
        {"en", {"LANG=ja_JP.UTF-8"}, UiLanguage::English},
        {"en", {}, UiLanguage::English},
    };
    for (const Case &c : cases) {
        QProcessEnvironment environment;
        // Each entry is split at its first equals sign, so LANGUAGE= becomes a variable that is
        // set but empty.
        for (const QString &variable : c.environment)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        EXPECT_EQ(chooseUiLanguage(QString::fromLatin1(c.setting), environment), c.expected)
            << c.setting << " " << c.environment.join(u' ').toStdString();
    }
}

// The session's language must not reach the date fields. Qt reads the system locale once per
// process, so each case sets it as Qt's default locale, which formats would otherwise follow.
class Dates : public testing::TestWithParam<const char *>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()))); }
    // Puts the C locale back as the default so that later suites do not inherit this case's
    // locale.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(Dates, TheApplicationDateIsTheJapaneseLongDateWithoutWeekday)
{
    AppSettings settings;
    CNorvaneDoc doc(settings);
    doc.onNewDocument();
    // The form's date field must show the Japanese long form with unpadded month and day whatever
    // the default locale is, as the second value shows.
    CNorvaneForm form(doc);
    auto *date = form.findChild<QDateEdit *>();
    ASSERT_NE(date, nullptr);
    date->setDate(QDate(2026, 12, 13));
    EXPECT_EQ(date->text(), QStringLiteral("2026年12月13日"));
    date->setDate(QDate(2027, 1, 5));
    EXPECT_EQ(date->text(), QStringLiteral("2027年1月5日"));
}

TEST_P(Dates, TheEntryDialogShowsYearMonthDayWithSlashes)
{
    EntryPtr entry = CreateEntry();
    // Unlike the form's field, the entry dialog's date field zero-pads month and day and separates
    // them with slashes.
    CEntryEditDlg dialog(*entry, {}, QString(), std::nullopt, true);
    auto *date = dialog.findChild<QDateEdit *>(QStringLiteral("date"));
    ASSERT_NE(date, nullptr);
    date->setDate(QDate(2027, 1, 5));
    EXPECT_EQ(date->text(), QStringLiteral("2027/01/05"));
}

// Runs both date tests under the C, US English and Japanese locales.
INSTANTIATE_TEST_SUITE_P(Sessions, Dates, testing::Values("C", "en_US", "ja_JP"));

} // namespace
