/*
 * Tests the application-information pieces: the about-box version and edition texts, the ordered
 * label/value rows built from an AppInfoFacts bundle, the file and the mailto problem report made
 * from those rows, and the diagnostics dialog. sampleFacts gives one fixed bundle that most tests
 * start from, with no database version and a fixed output time. The dialog tests check two things.
 * The card reader status arrives later from a supplied probe function, signalled by
 * readerStatusShown. The window shows values in the UI language, while rows() keeps the
 * untranslated texts that go into the file.
 */
#include "TestFiles.h"
#include "core/base/LocalTime.h"
#include "gui/dialogs/CAboutDlg.h"
#include "gui/dialogs/AppInfo.h"
#include "gui/dialogs/CDiagInfoDlg.h"
#include "gui/main/UiTranslations.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// dbVersion stays empty, so the station database row shows the error code and text. The output
// time 2024-01-31 15:30 is what row 9 prints as 2024/01/31 15:30:00.
AppInfoFacts sampleFacts()
{
    AppInfoFacts facts;
    facts.locale = QStringLiteral("Japanese");
    facts.os = QStringLiteral("Debian 13 (linux 6.1, x86_64)");
    facts.programFolder = QStringLiteral("/opt/kesora/bin");
    facts.connectString = QStringLiteral("DRIVER=x;DBQ=a&b.mdb");
    facts.readerStatus = QStringLiteral("Reader A");
    facts.dbErrorCode = -1;
    facts.dbErrorText = QStringLiteral("接続できません");
    facts.version = GetProductVersionText();
    // The result of makeLocalTime is dereferenced without a check, which relies on the date being
    // valid.
    facts.outputTime = *makeLocalTime(2024, 1, 31, 15, 30);
    return facts;
}

TEST(AboutTexts, VersionLineWithAndWithoutTheStationDatabase)
{
    const QString version = GetProductVersionText();
    EXPECT_FALSE(version.isEmpty());
    // An empty database version puts the not-connected marker after the version. A non-empty one
    // is printed as given.
    EXPECT_EQ(AboutVersionText(QString()), "ケソラ Version " + version + " - (駅DB未接続)");
    EXPECT_EQ(AboutVersionText("12(20230401)"), "ケソラ Version " + version + " - 12(20230401)");
    EXPECT_EQ(AboutEditionText(), "Stanvel Edition");

    // Built with an empty database version, so the label ends with the same marker that
    // AboutVersionText gave above.
    CAboutDlg dialog(QString(), {});
    EXPECT_EQ(dialog.windowTitle(), "ケソラ のバージョン情報");
    EXPECT_TRUE(dialog.versionLabel()->text().endsWith(" - (駅DB未接続)"));
}

TEST(AppInfoRows, ListTheFactsInOrderWithTheDatabaseErrorWhenUnreachable)
{
    AppInfoFacts facts = sampleFacts();
    AppInfoRows rows = BuildAppInfoRows(facts);
    QStringList items;
    for (const auto &row : rows)
        items.append(row.first);
    // The labels come in this fixed order, and the indexes 0, 6, 7 and 9 used below depend on it.
    EXPECT_EQ(items,
              (QStringList{"管理者", "Locale", "OS", "実行フォルダ", "接続文字列", "カードリーダー", "駅DB", "Edition",
                           "Version", "出力時刻"}));
    // administrator is left false and prints as False. With dbVersion empty, row 6 shows
    // dbErrorCode in brackets followed by dbErrorText.
    EXPECT_EQ(rows[0].second, "False");
    EXPECT_EQ(rows[6].second, "[-1] 接続できません");
    EXPECT_EQ(rows[7].second, "Stanvel");
    EXPECT_EQ(rows[9].second, "2024/01/31 15:30:00");

    // Once dbVersion is set, it replaces the error text in row 6, and administrator true prints
    // True.
    facts.dbVersion = QStringLiteral("12(20230401)");
    facts.administrator = true;
    rows = BuildAppInfoRows(facts);
    EXPECT_EQ(rows[0].second, "True");
    EXPECT_EQ(rows[6].second, "12(20230401)");
}

TEST(AppInfoFile, OneLinePerRowTabSeparatedWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KesoraAppInfo.txt");
    // Each row becomes label, tab, value and CRLF, and the text reads back as UTF-8.
    ASSERT_TRUE(WriteAppInfoFile(path, {{"管理者", "False"}, {"Version", "1.0"}}));
    EXPECT_EQ(QString::fromUtf8(test::readAll(path)), "管理者\tFalse\r\nVersion\t1.0\r\n");
    // A path inside a folder that does not exist makes the write return false.
    EXPECT_FALSE(WriteAppInfoFile(dir.filePath("missing/x.txt"), {}));
}

TEST(ProblemReport, MailAddressCarriesEncodedSubjectAndBody)
{
    const AppInfoRows rows = BuildAppInfoRows(sampleFacts());
    const QUrl url = ProblemReportUrl("support@example.jp", rows);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "support@example.jp");
    // The connection string's "&" must not end the body early.
    const QByteArray encoded = url.toEncoded();
    // The ampersand in the connection string is percent-encoded as %26, and the line ends are
    // encoded as %0D%0A.
    EXPECT_TRUE(encoded.contains("a%26b.mdb")) << encoded.constData();
    EXPECT_TRUE(encoded.contains("%0D%0A"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.allQueryItemValues("subject", QUrl::FullyDecoded), QStringList{"不具合報告"});
    const QString body = query.queryItemValue("body", QUrl::FullyDecoded);
    // In the mail body, an ideographic space (U+3000) separates label and value instead of the
    // file's tab. Lines end in CRLF, and a blank line plus a request for details closes the body.
    EXPECT_TRUE(body.startsWith(QStringLiteral("管理者\u3000False\r\nLocale\u3000Japanese\r\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("接続文字列\u3000DRIVER=x;DBQ=a&b.mdb\r\n")));
    EXPECT_TRUE(body.endsWith(QStringLiteral("\r\n\r\n以下に不具合の内容を詳細にお書きください。\r\n")));
}

TEST(DiagInfoDlg, ReaderStatusArrivesFromTheWorker)
{
    // The second argument is the reader probe. Its result replaces the readerStatus that
    // sampleFacts set.
    CDiagInfoDlg dialog(sampleFacts(), [] { return QStringLiteral("Probed Reader"); });
    EXPECT_EQ(dialog.windowTitle(), "アプリ情報");
    QSignalSpy shown(&dialog, &CDiagInfoDlg::readerStatusShown);
    // wait spins the event loop until the signal fires, since the probe result is delivered
    // asynchronously.
    ASSERT_TRUE(shown.wait());
    // Row 5 is the card reader row, now holding the probe's text.
    EXPECT_EQ(dialog.rows().at(5), (QPair<QString, QString>{"カードリーダー", "Probed Reader"}));
    // The supported readers by family, not part of the rows that go into the information
    // file; how they were tested is a note for developers, not for the window.
    const auto *readers = dialog.findChild<QLabel *>(QStringLiteral("supportedReaders"));
    ASSERT_NE(readers, nullptr);
    // The label is found by its object name. It lists readers grouped by family and leaves out the
    // developers' testing note.
    EXPECT_TRUE(readers->text().contains(u"PC/SC Part 3 リーダー: SONY RC-S300/S、RC-S300/P、RC-S660/U"));
    EXPECT_TRUE(readers->text().contains(u"ACS ACR122U"));
    EXPECT_FALSE(readers->text().contains(u"実機"));
    // Still 10 rows: the supported-readers label adds none.
    EXPECT_EQ(dialog.rows().size(), 10);
}

TEST(DiagInfoDlg, ValuesShowInTheWindowsLanguageWhileTheFileKeepsItsTexts)
{
    AppInfoFacts facts = sampleFacts();
    facts.language = QLocale::Japanese;
    struct Case
    {
        UiLanguage language;
        const char16_t *administrator;
        const char16_t *locale;
    };
    // The same facts are checked under each UI language. Column 1 of the list shows translated
    // words for the administrator flag and the locale, while rows() keeps False and Japanese for
    // the file.
    for (const Case &c :
         {Case{UiLanguage::Japanese, u"いいえ", u"日本語"}, Case{UiLanguage::English, u"No", u"Japanese"}}) {
        // Constructed before the dialog, so the dialog built next in this iteration uses that
        // language.
        const UiTranslations translations(c.language);
        CDiagInfoDlg dialog(facts, {});
        EXPECT_EQ(dialog.list()->topLevelItem(0)->text(1), QString::fromUtf16(c.administrator));
        EXPECT_EQ(dialog.list()->topLevelItem(1)->text(1), QString::fromUtf16(c.locale));
        EXPECT_EQ(dialog.rows().at(0), (QPair<QString, QString>{"管理者", "False"}));
        EXPECT_EQ(dialog.rows().at(1), (QPair<QString, QString>{"Locale", "Japanese"}));
    }
}

} // namespace
