#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "core/document/ClaimData.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace kesora;
using kesora::test::hex;
using kesora::test::readAll;
using kesora::test::writeAll;

namespace {

constexpr qint64 kJan31 = 1706680800; // 2024-01-31 15:00 in Tokyo

StationInfo station(const char16_t *name, const char16_t *line, const char16_t *company)
{
    StationInfo s;
    s.stationName = QString::fromUtf16(name);
    s.lineName = QString::fromUtf16(line);
    s.companyName = QString::fromUtf16(company);
    return s;
}

class CsvExport : public testing::Test
{
protected:
    void SetUp() override
    {
        EntryPtr trip = CreateEntry();
        trip->dateTime = kJan31;
        trip->entryStation = station(u"東京", u"山手", u"ＪＲ東");
        trip->exitStation = station(u"新宿", u"中央", u"ＪＲ西");
        trip->fare = 200;
        trip->balance = 800;
        claim.entries.append(trip);

        EntryPtr taxi = CreateEntry();
        taxi->claim = 0;
        taxi->dateTime = kJan31 + 86400;
        taxi->fare = 1500;
        taxi->visitDestination = QStringLiteral("本社");
        taxi->remarks = QStringLiteral("タクシー");
        claim.entries.append(taxi);
    }

    QString csvPath() const { return dir.filePath(QStringLiteral("out.csv")); }

    QString exportText(const AppSettings &settings)
    {
        const CsvExportResult result = claim.ExportCsv(settings, csvPath());
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.replacedCharacters, 0);
        QStringDecoder decoder("CP932");
        return decoder.decode(readAll(csvPath()));
    }

    ClaimData claim;
    QTemporaryDir dir;
};

TEST_F(CsvExport, DefaultSettingsWriteTheSixColumnsOfEveryEntry)
{
    EXPECT_EQ(exportText(AppSettings()),
              QStringLiteral("\"日付\",\"入場駅名\",\"出場駅名\",\"運賃\",\"訪問先\",\"備考\"\r\n"
                             "\"2024/01/31\",\"東京\",\"新宿\",\"200\",\"\",\"\"\r\n"
                             "\"2024/02/01\",\"\",\"\",\"1500\",\"本社\",\"タクシー\"\r\n"));
    EXPECT_TRUE(readAll(csvPath()).startsWith("\"\x93\xfa\x95\x74\"")); // 日付 in code page 932
}

TEST_F(CsvExport, ChoicesOfTheSettings)
{
    struct Case
    {
        const char *name;
        std::function<void(AppSettings &)> choose;
        QString expected;
    };
    const Case cases[] = {
        {"claimed only, no header",
         [](AppSettings &s) {
             s.CsvApplyOnly = 1;
             s.CsvOutputHeader = 0;
         },
         QStringLiteral("\"2024/01/31\",\"東京\",\"新宿\",\"200\",\"\",\"\"\r\n")},
        {"fare first", [](AppSettings &s) { s.CsvOutputItem = QStringLiteral("9,2"); },
         QStringLiteral("\"運賃\",\"日付\"\r\n\"200\",\"2024/01/31\"\r\n\"1500\",\"2024/02/01\"\r\n")},
        {"every column in table order",
         [](AppSettings &s) {
             s.CsvOutputItem = QStringLiteral("2,3,4,5,6,7,8,9,10,11,12");
             s.CsvApplyOnly = 1;
         },
         QStringLiteral("\"日付\",\"入場会社名\",\"入場路線名\",\"入場駅名\",\"出場会社名\",\"出場路線名\","
                        "\"出場駅名\",\"運賃\",\"残高\",\"訪問先\",\"備考\"\r\n"
                        "\"2024/01/31\",\"ＪＲ東\",\"山手\",\"東京\",\"ＪＲ西\",\"中央\",\"新宿\","
                        "\"200\",\"800\",\"\",\"\"\r\n")},
        {"numbers outside 2 to 12 are skipped",
         [](AppSettings &s) {
             s.CsvOutputItem = QStringLiteral("1,9,13");
             s.CsvOutputHeader = 0;
         },
         QStringLiteral("\"200\"\r\n\"1500\"\r\n")},
    };
    for (const Case &c : cases) {
        AppSettings settings;
        c.choose(settings);
        EXPECT_EQ(exportText(settings), c.expected) << c.name;
    }
}

TEST_F(CsvExport, NoColumnGivesAnEmptyFileAndNoEntryGivesNoFile)
{
    for (const char *items : {"", "0,13"}) {
        writeAll(csvPath(), "old content");
        AppSettings settings;
        settings.CsvOutputItem = QString::fromLatin1(items);
        EXPECT_EQ(claim.ExportCsv(settings, csvPath()).status, CsvExportStatus::NoColumns) << items;
        EXPECT_EQ(QFileInfo(csvPath()).size(), 0) << items;
    }

    const QString none = dir.filePath(QStringLiteral("none.csv"));
    EXPECT_EQ(ClaimData().ExportCsv(AppSettings(), none).status, CsvExportStatus::NoEntries);
    EXPECT_FALSE(QFileInfo::exists(none));
}

TEST_F(CsvExport, QuotesAreDoubledAndLineBreaksStayInsideTheValue)
{
    claim.entries[0]->remarks = QStringLiteral("He said \"hi\", then\r\nleft \"\"");
    AppSettings settings;
    settings.CsvOutputItem = QStringLiteral("12,9");
    settings.CsvOutputHeader = 0;
    settings.CsvApplyOnly = 1;
    EXPECT_EQ(exportText(settings), QStringLiteral("\"He said \"\"hi\"\", then\r\nleft \"\"\"\"\",\"200\"\r\n"));
}

TEST_F(CsvExport, ValuesThatWouldRunAsFormulasBecomeText)
{
    // Names from the station database, the destination and the remarks: each may start a
    // formula. The value as written, before quoting.
    struct Case
    {
        QString value;
        QString neutralized;
    };
    const Case cases[] = {
        {QStringLiteral("=HYPERLINK(\"http://x.example/\",\"更新\")"),
         QStringLiteral("'=HYPERLINK(\"http://x.example/\",\"更新\")")},
        {QStringLiteral("+SUM(1,2)"), QStringLiteral("'+SUM(1,2)")},
        {QStringLiteral("@SUM(A1:A9)"), QStringLiteral("'@SUM(A1:A9)")},
        {QStringLiteral("-2+3+cmd|' /C calc'!A0"), QStringLiteral("'-2+3+cmd|' /C calc'!A0")},
        {QStringLiteral("\t=1+1"), QStringLiteral("'\t=1+1")},
        {QStringLiteral("\r=1+1"), QStringLiteral("'\r=1+1")},
        {QStringLiteral("-"), QStringLiteral("'-")},
        {QStringLiteral("-12a"), QStringLiteral("'-12a")},
        {QStringLiteral("-5\n"), QStringLiteral("'-5\n")},
        // Plain numbers stay numbers.
        {QStringLiteral("-200"), QStringLiteral("-200")},
        {QStringLiteral("+5"), QStringLiteral("+5")},
        {QStringLiteral("-1.25"), QStringLiteral("-1.25")},
        // Only the first character counts.
        {QStringLiteral("a=1"), QStringLiteral("a=1")},
        {QStringLiteral(" =1"), QStringLiteral(" =1")},
        {QStringLiteral("＝1"), QStringLiteral("＝1")},
        {QStringLiteral("'=1"), QStringLiteral("'=1")},
        {QString(), QString()},
    };
    AppSettings settings;
    settings.CsvOutputItem = QStringLiteral("3,4,5,6,7,8,11,12");
    settings.CsvOutputHeader = 0;
    settings.CsvApplyOnly = 1;
    for (const Case &c : cases) {
        Entry &e = *claim.entries[0];
        e.entryStation = station(u"", u"", u"");
        e.entryStation.stationName = e.entryStation.lineName = e.entryStation.companyName = c.value;
        e.exitStation = e.entryStation;
        e.visitDestination = e.remarks = c.value;
        for (const bool on : {true, false}) {
            settings.CsvNeutralizeFormulas = on ? 1 : 0;
            const QString cell
                = u'"' + QString(on ? c.neutralized : c.value).replace(u'"', QStringLiteral("\"\"")) + u'"';
            QStringList cells;
            for (int i = 0; i < 8; ++i)
                cells.append(cell);
            EXPECT_EQ(exportText(settings), cells.join(u',') + QStringLiteral("\r\n"))
                << c.value.toStdString() << (on ? " neutralized" : " raw");
        }
    }

    // A negative fare and balance are numbers; the setting is on by default.
    claim.entries[0]->fare = -200;
    claim.entries[0]->balance = -1;
    settings = AppSettings();
    settings.CsvOutputItem = QStringLiteral("9,10");
    settings.CsvOutputHeader = 0;
    settings.CsvApplyOnly = 1;
    EXPECT_EQ(exportText(settings), QStringLiteral("\"-200\",\"-1\"\r\n"));
}

TEST_F(CsvExport, EncodingsAndCharactersTheyCannotHold)
{
    // 東京, a wave dash as Linux input methods give it, Hangul, an emoji, a lone surrogate.
    const QString remark = QStringLiteral("東京\u301C한😀") + QChar(0xD800);
    claim.entries[0]->remarks = remark;
    const QByteArray utf8 = QStringLiteral("\"東京\u301C한😀").toUtf8() + "\xEF\xBF\xBD\"\r\n";
    struct Case
    {
        const char *encoding;
        QByteArray expected;
        int replaced;
    };
    const Case cases[] = {
        {"cp932", hex("22 938C 8B9E 8160 3F 3F 3F 22 0D0A"), 3},
        {"utf-8", utf8, 1},
        {"utf-8-bom", "\xEF\xBB\xBF" + utf8, 1},
    };
    for (const Case &c : cases) {
        AppSettings settings;
        settings.CsvEncodingName = QString::fromLatin1(c.encoding);
        settings.CsvOutputItem = QStringLiteral("12");
        settings.CsvOutputHeader = 0;
        settings.CsvApplyOnly = 1;
        const CsvExportResult result = claim.ExportCsv(settings, csvPath());
        EXPECT_TRUE(result.ok()) << c.encoding;
        EXPECT_EQ(result.replacedCharacters, c.replaced) << c.encoding;
        EXPECT_EQ(readAll(csvPath()).toHex(' '), c.expected.toHex(' ')) << c.encoding;
    }
}

TEST_F(CsvExport, AFailedWriteKeepsThePreviousFile)
{
    if (!kesora::test::FileSizeLimit::supported())
        GTEST_SKIP() << "no file-size limits here";
    writeAll(csvPath(), "previous");
    CsvExportResult result;
    {
        kesora::test::FileSizeLimit diskFull(20);
        result = claim.ExportCsv(AppSettings(), csvPath());
    }
    EXPECT_EQ(result.status, CsvExportStatus::FileError);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(readAll(csvPath()), "previous");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.csv")});
}

} // namespace
