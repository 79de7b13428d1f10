/*
 * Runs the CLI as a separate process to check the print-format commands and, when built with
 * printing, PDF output. `format write` turns JSON into a format file and `format show` turns it
 * back into JSON, so one test writes, shows and writes again expecting identical bytes, while
 * another feeds bad input and expects status 1 with a one-line error. The print test saves a claim
 * with ClaimFile, prints it to PDF and checks pages and text with pdfinfo and pdftotext, skipping
 * when they are missing.
 */
#include "TestFiles.h"
#include "core/base/LocalTime.h"
#include "core/document/ClaimFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// Exit status, -1 after a crash or kill, and the captured standard output and error of one run.
struct Result
{
    int status;
    QByteArray out;
    QByteArray err;
};

// Used for the CLI and the poppler tools alike; standard input is closed at once, since none of
// these commands is given any.
Result run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

Result runCli(const QStringList &args)
{
    return run(QStringLiteral(KESORA_CLI_PATH), args);
}

TEST(CliFormat, WriteThenShowKeepsEveryField)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("f.json"));
    const QString fmt = dir.filePath(QStringLiteral("f.fmt"));

    // A bare list takes the list defaults: the 151-byte file of the default list.
    test::writeAll(json, R"({"elements": [{"kind": 0}]})");
    ASSERT_EQ(runCli({QStringLiteral("format"), QStringLiteral("write"), json, fmt}).status, 0);
    EXPECT_EQ(test::readAll(fmt).size(), 151);

    // Values far from the defaults: a negative margin, a reserved field at the largest unsigned
    // 32-bit value, and a format string with a backslash.
    test::writeAll(json, R"({"paperSize": 13, "orientation": 2, "leftMargin": -50, "topMargin": 20,
        "elements": [
          {"kind": 0, "rowCount": 7, "outputCondition": 4},
          {"kind": 23, "rect": [1, 2, 3, 4], "reserved": 4294967295, "format": "\\%1-", "italic": 1}]})");
    Result r = runCli({QStringLiteral("format"), QStringLiteral("write"), json, fmt});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    // show reports every field, including those the JSON left out, with defaults filled in.
    r = runCli({QStringLiteral("format"), QStringLiteral("show"), fmt});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    const QJsonObject shown = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(shown[u"header"].toString(), u"<## PrintFormat ##>");
    EXPECT_EQ(shown[u"paperSize"].toInt(), 13);
    EXPECT_EQ(shown[u"leftMargin"].toInt(), -50);
    const QJsonArray elements = shown[u"elements"].toArray();
    ASSERT_EQ(elements.size(), 2);
    const QJsonObject list = elements[0].toObject();
    EXPECT_EQ(list[u"kind"].toInt(), 0);
    EXPECT_EQ(list[u"rowCount"].toInt(), 7);
    EXPECT_EQ(list[u"outputCondition"].toInt(), 4);
    EXPECT_EQ(list[u"fontFace"].toString(), u"ＭＳ ゴシック");
    const QJsonObject total = elements[1].toObject();
    // show adds kindName, a field not in the input, for element kind 23.
    EXPECT_EQ(total[u"kindName"].toString(), u"合計");
    EXPECT_EQ(total[u"rect"].toObject()[u"bottom"].toInt(), 4);
    // 4294967295 is beyond the range of int, so it is read with toInteger.
    EXPECT_EQ(total[u"reserved"].toInteger(), 4294967295LL);
    EXPECT_EQ(total[u"format"].toString(), u"\\%1-");
    // format2 was not given and comes back equal to format.
    EXPECT_EQ(total[u"format2"].toString(), u"\\%1-");
    EXPECT_EQ(total[u"italic"].toInt(), 1);
    EXPECT_EQ(total[u"fontHeight"].toInt(), 50);

    // Round trip of the shown JSON gives the same file.
    const QByteArray before = test::readAll(fmt);
    // The shown JSON, extra fields and all, must be accepted by write and give the identical file.
    test::writeAll(json, r.out);
    ASSERT_EQ(runCli({QStringLiteral("format"), QStringLiteral("write"), json, fmt}).status, 0);
    EXPECT_EQ(test::readAll(fmt), before);
}

TEST(CliFormat, BadInputIsOneLineAndStatusOne)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("f.json"));
    const QString fmt = dir.filePath(QStringLiteral("f.fmt"));
    // A misspelt key, an italic value the write rejects, an element without kind, and text that is
    // not JSON: each must give status 1 and exactly one line on standard error.
    for (const char *text :
         {R"({"elements": [{"kind": 0, "rowCont": 3}]})", R"({"elements": [{"kind": 0, "italic": 256}]})",
          R"({"elements": [{"text": "no kind"}]})", "not json"}) {
        test::writeAll(json, text);
        const Result r = runCli({QStringLiteral("format"), QStringLiteral("write"), json, fmt});
        EXPECT_EQ(r.status, 1) << text;
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.constData();
    }
    test::writeAll(fmt, "not a format");
    EXPECT_EQ(runCli({QStringLiteral("format"), QStringLiteral("show"), fmt}).status, 1);
}

#ifdef KESORA_CLI_PRINT
TEST(CliPrint, ClaimOnTheShippedFormatBecomesAJapanesePdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // Without pdfinfo and pdftotext the PDF cannot be inspected, so the test is skipped.
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    QTemporaryDir dir;
    ClaimData claim;
    for (int i = 0; i < 30; ++i) {
        EntryPtr e = CreateEntry();
        // Days 1 + i % 28: entries 28 and 29 fall again on 1 and 2 March.
        e->dateTime = *makeLocalTime(2024, 3, 1 + i % 28, 9, 0);
        e->entryStation.stationName = QStringLiteral("東京");
        e->exitStation.stationName = QStringLiteral("新宿");
        e->fare = 200;
        // The shipped form holds a destination of 20 characters whole.
        e->visitDestination
            = i == 0 ? QStringLiteral("株式会社サンプル商事東京本社営業部第一課") : QStringLiteral("サンプル商事");
        claim.entries.append(e);
    }
    // 29 ticked entries at 200 each make the expected total of 5800.
    claim.entries[29]->claim = 0; // not printed, not counted
    const QString ent = dir.filePath(QStringLiteral("c.ent"));
    saveClaimFile(claim, ent);
    const QString pdf = dir.filePath(QStringLiteral("c.pdf"));

    const Result r = runCli({QStringLiteral("print"), ent, QStringLiteral("--pdf"), pdf, QStringLiteral("--department"),
                             QStringLiteral("営業部"), QStringLiteral("--name"), QStringLiteral("山田 太郎"),
                             QStringLiteral("--date"), QStringLiteral("2019-06-01")});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.out, "pages 2\ntotal 5800\n");

    const Result info = run(pdfinfo, {pdf});
    // pdfinfo pads its fields with spaces; the PDF must have the two pages print reported.
    EXPECT_TRUE(info.out.contains("Pages:           2")) << info.out.constData();
    const Result text = run(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Extracted CJK text may come back as compatibility characters (Kangxi radicals).
    const QString extracted = QString::fromUtf8(text.out).normalized(QString::NormalizationForm_KC);
    for (const char16_t *expected :
         {u"交通費精算書", u"営業部", u"山田 太郎", u"2019年6月1日", u"東京", u"新宿", u"(2/2)", u"5,800", u"¥5,800-",
          u"2024/3/1", u"株式会社サンプル商事東京本社営業部第一課"})
        EXPECT_TRUE(extracted.contains(QString::fromUtf16(expected).normalized(QString::NormalizationForm_KC)))
            << QString::fromUtf16(expected).toStdString();

    // Nothing claimed: nothing to print.
    for (const EntryPtr &e : claim.entries)
        e->claim = 0;
    saveClaimFile(claim, ent);
    EXPECT_EQ(runCli({QStringLiteral("print"), ent, QStringLiteral("--pdf"), pdf}).status, 1);
}
#endif

} // namespace
