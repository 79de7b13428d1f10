/*
 * Exercises CStationDb against temporary SQLite files reached through the ODBC layer, covering
 * station and bus-stop lookups, the version text, column-to-text conversion and its length cap,
 * and connection failures. It also covers connect-string parsing and password masking. A recording
 * DbConnection then captures the exact connect strings and SQL that CStationDb hands to the
 * driver.
 */
#include "core/document/Entry.h"
#include "core/station/ConnectString.h"
#include "core/station/OdbcConnection.h"
#include "core/station/CStationDb.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "SqliteFile.h"

#include <gtest/gtest.h>

using namespace kesora;

namespace {

using test::SqliteFile;

// Builds a StationInfo with only the three lookup codes set, so the lookups alone fill every other
// field.
StationInfo codes(quint8 area, qint32 line, qint32 station)
{
    StationInfo info;
    info.areaCode = area;
    info.lineCode = line;
    info.stationCode = station;
    return info;
}

const char *const kStations = R"sql(
CREATE TABLE Company (Code INTEGER PRIMARY KEY, Name TEXT, Abbreviation TEXT);
CREATE TABLE StationCode (AreaCode INTEGER, LineCode INTEGER, StationCode INTEGER, CompanyCode INTEGER,
  LineName TEXT, StationName TEXT, Latitude DOUBLE, Longitude DOUBLE, Number TEXT, Note TEXT);
CREATE TABLE BusCode (BusLineCode INTEGER, BusStationCode INTEGER, CompanyCode INTEGER, BusLineName TEXT,
  BusStationName TEXT, Number TEXT, Note TEXT);
CREATE TABLE Version (Version INTEGER, Date DATE);
INSERT INTO Company VALUES (1, '東日本旅客鉄道', 'ＪＲ東'), (2, '都営バス', '都営');
INSERT INTO StationCode VALUES (0, 37, 255, 1, '山手線', '新宿', 35.690921, 139.700258, 'JY17', NULL);
INSERT INTO StationCode VALUES (0, 37, 254, 1, '山手線', '代々木', NULL, NULL, NULL, NULL);
INSERT INTO BusCode VALUES (4661, 22136, 2, '都01', '渋谷駅前', 'B1', NULL);
INSERT INTO Version VALUES (12, '2023-04-01');
)sql";

// A lookup that finds a row overwrites every looked-up field. Null columns become empty text and
// 0.0, replacing the preset "old".
TEST(StationDb, LooksUpStationsAndBusStopsThroughTheDriver)
{
    SqliteFile file(kStations);
    CStationDb db;
    ASSERT_TRUE(db.OpenStationDb(file.connect(), QStringLiteral("0123456789abcdef")))
        << db.LastErrorText().toStdString();

    StationInfo shinjuku = codes(0, 37, 255);
    ASSERT_TRUE(db.LookupStation(shinjuku));
    EXPECT_EQ(shinjuku.stationName, u"新宿");
    EXPECT_EQ(shinjuku.lineName, u"山手線");
    EXPECT_EQ(shinjuku.companyName, u"ＪＲ東");
    EXPECT_DOUBLE_EQ(shinjuku.latitude, 35.690921);
    EXPECT_DOUBLE_EQ(shinjuku.longitude, 139.700258);
    EXPECT_EQ(shinjuku.stationNumber, u"JY17");

    StationInfo yoyogi = codes(0, 37, 254);
    yoyogi.stationNumber = QStringLiteral("old");
    ASSERT_TRUE(db.LookupStation(yoyogi)); // null columns give empty texts and no coordinates
    EXPECT_EQ(yoyogi.stationName, u"代々木");
    EXPECT_EQ(yoyogi.latitude, 0.0);
    EXPECT_EQ(yoyogi.stationNumber, QString());

    // A station that is not found gets the fixed 未登録 name and empty line and company, but its
    // number is kept. The error code is 100 with a non-empty text.
    StationInfo missing = codes(1, 37, 255);
    missing.stationName = missing.lineName = missing.companyName = QStringLiteral("x");
    missing.stationNumber = QStringLiteral("keep");
    EXPECT_FALSE(db.LookupStation(missing));
    EXPECT_EQ(missing.stationName, u"未登録");
    EXPECT_EQ(missing.lineName, QString());
    EXPECT_EQ(missing.companyName, QString());
    EXPECT_EQ(missing.latitude, 0.0);
    EXPECT_EQ(missing.stationNumber, u"keep");
    EXPECT_EQ(db.LastErrorCode(), 100);
    EXPECT_FALSE(db.LastErrorText().isEmpty());

    StationInfo stop = codes(0, 4661, 22136);
    ASSERT_TRUE(db.LookupBusStop(stop));
    EXPECT_EQ(stop.stationName, u"渋谷駅前");
    EXPECT_EQ(stop.lineName, u"都01");
    EXPECT_EQ(stop.companyName, u"都営");
    EXPECT_EQ(stop.stationNumber, u"B1");

    // A missing bus stop is named 未： followed by its stop code, and its line is named the same way
    // with the line code. The StationInfo overload leaves company and number as they were.
    const FoundStop missingStop = db.LookupBusStop(4660, 22136);
    EXPECT_FALSE(missingStop.found);
    EXPECT_EQ(missingStop.stopName, u"未：22136");
    EXPECT_EQ(missingStop.lineName, u"未：4660");
    StationInfo keptStop = codes(0, 4660, 22136);
    keptStop.companyName = keptStop.stationNumber = QStringLiteral("keep");
    EXPECT_FALSE(db.LookupBusStop(keptStop));
    EXPECT_EQ(keptStop.stationName, u"未：22136");
    EXPECT_EQ(keptStop.companyName, u"keep");
    EXPECT_EQ(keptStop.stationNumber, u"keep");
}

// Integer 12 with date 2023-04-01 gives "12(20230401)", the dashes removed. Text '7b' keeps its
// leading 7 and the date text as given. No row, no table, or a version without leading digits with
// an empty date all give an empty string. The database is never left open afterwards.
TEST(StationDb, VersionText)
{
    struct Case
    {
        const char *script;
        const char *expected;
    };
    const Case cases[] = {
        {"CREATE TABLE Version (Version INTEGER, Date DATE); INSERT INTO Version VALUES (12, '2023-04-01');",
         "12(20230401)"},
        {"CREATE TABLE Version (Version INTEGER, Date DATE);", ""},
        {"CREATE TABLE Version (Version TEXT, Date TEXT); INSERT INTO Version VALUES ('7b', 'spring');", "7(spring)"},
        {"CREATE TABLE Version (Version TEXT, Date TEXT); INSERT INTO Version VALUES ('v7', '');", ""},
        {"CREATE TABLE Other (x INTEGER);", ""},
    };
    for (const Case &c : cases) {
        SqliteFile file(c.script);
        CStationDb db;
        EXPECT_EQ(db.GetDbVersionText(file.connect(), QStringLiteral("pw")), QString::fromUtf8(c.expected)) << c.script;
        EXPECT_FALSE(db.IsOpen());
    }
}

// BIT and the integer types print as plain numbers. REAL and DOUBLE print with six decimals. DATE
// and TIMESTAMP print as yyyymmdd, dropping the time. BLOB and NULL print as empty text.
TEST(StationDb, ColumnsBecomeTextByTheirSqlType)
{
    // The long text comes from the driver in several pieces.
    const QString longText = QStringLiteral("駅名").repeated(300) + QStringLiteral("end");
    SqliteFile file(QStringLiteral(R"sql(
CREATE TABLE T (b BIT, u TINYINT, s SMALLINT, i INTEGER, r REAL, d DOUBLE, day DATE, ts TIMESTAMP,
                bin BLOB, n INTEGER, t TEXT, v VARCHAR(10), long TEXT);
INSERT INTO T VALUES (1, 200, -5, 123456, 1.5, 2.25, '2023-04-01', '2024-01-31 15:30:05', x'0102', NULL, 'abc', '漢字',
                      '%1');
)sql")
                        .arg(longText)
                        .toUtf8()
                        .constData());
    OdbcConnection connection;
    DbError error;
    ASSERT_TRUE(connection.open(file.connect(), error)) << error.text.toStdString();
    QList<DbValue> row;
    ASSERT_EQ(connection.queryFirstRow(QStringLiteral("SELECT * FROM T;"), row, error), DbConnection::QueryResult::Row)
        << error.text.toStdString();
    QStringList texts;
    for (const DbValue &value : row)
        texts.append(ColumnText(value));
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("1"), QStringLiteral("200"), QStringLiteral("-5"), QStringLiteral("123456"),
                           QStringLiteral("1.500000"), QStringLiteral("2.250000"), QStringLiteral("20230401"),
                           QStringLiteral("20240131"), QString(), QString(), QStringLiteral("abc"),
                           QStringLiteral("漢字"), longText}));
}

// The cases assume a two-character head. Head plus cap-3 x's plus "!" is exactly the cap and is
// kept whole. Longer texts keep their first kMaxColumnText units.
TEST(StationDb, LongTextsKeepTheirBeginningUpToTheCap)
{
    const QString head = QStringLiteral("新宿");
    const QString emoji = QStringLiteral("😀");
    struct Case
    {
        const char *name;
        QString text;
        QString kept;
    };
    const Case cases[] = {
        {"exactly the cap", head + QString(kMaxColumnText - 3, u'x') + u'!',
         head + QString(kMaxColumnText - 3, u'x') + u'!'},
        {"just over", head + QString(kMaxColumnText, u'x'), head + QString(kMaxColumnText - 2, u'x')},
        {"far over", head + QString(100000, u'駅'), head + QString(kMaxColumnText - 2, u'駅')},
        // A pair of surrogates cut by the cap is not kept half.
        {"cut character", u'x' + emoji.repeated(kMaxColumnText), u'x' + emoji.repeated(kMaxColumnText / 2 - 1)},
    };
    for (const Case &c : cases) {
        SqliteFile file(
            QStringLiteral("CREATE TABLE T (t TEXT); INSERT INTO T VALUES ('%1');").arg(c.text).toUtf8().constData());
        OdbcConnection connection;
        DbError error;
        ASSERT_TRUE(connection.open(file.connect(), error)) << error.text.toStdString();
        QList<DbValue> row;
        ASSERT_EQ(connection.queryFirstRow(QStringLiteral("SELECT t FROM T;"), row, error),
                  DbConnection::QueryResult::Row)
            << error.text.toStdString();
        const QString kept = ColumnText(row.value(0));
        EXPECT_LE(kept.size(), kMaxColumnText) << c.name;
        EXPECT_EQ(kept.size(), c.kept.size()) << c.name;
        EXPECT_TRUE(kept == c.kept) << c.name; // not printed: too long to read
    }
}

// Both a missing file with NoCreat=1 and an unknown driver give error code -1 with text and an
// empty version text. Neither creates the named file.
TEST(StationDb, ConnectionFailuresLeaveAnErrorCodeAndText)
{
    QTemporaryDir dir;
    const QString absent = dir.filePath(QStringLiteral("absent.db"));
    const QString cases[] = {
        QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(absent),
        QStringLiteral("Driver=No Such Driver;Database=%1;").arg(absent),
    };
    for (const QString &connect : cases) {
        CStationDb db;
        EXPECT_FALSE(db.OpenStationDb(connect, QStringLiteral("pw"))) << connect.toStdString();
        EXPECT_EQ(db.LastErrorCode(), -1) << connect.toStdString();
        EXPECT_FALSE(db.LastErrorText().isEmpty()) << connect.toStdString();
        EXPECT_EQ(db.GetDbVersionText(connect, QStringLiteral("pw")), QString());
        EXPECT_FALSE(QFileInfo::exists(absent)) << "a wrong path must not create a database";
    }

    // The SQLite driver says only "connect failed": the error names the missing file, and
    // keeps the driver's words after it.
    CStationDb db;
    EXPECT_FALSE(db.OpenStationDb(cases[0], QStringLiteral("pw")));
    const QStringList lines = db.LastErrorText().split(u'\n');
    ASSERT_EQ(lines.size(), 2) << db.LastErrorText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("ファイルが見つかりません: %1").arg(absent));
    EXPECT_FALSE(lines[1].isEmpty());

    // A driver that is missing says so itself; the file is not blamed.
    EXPECT_FALSE(db.OpenStationDb(cases[1], QStringLiteral("pw")));
    EXPECT_FALSE(db.LastErrorText().contains(absent)) << db.LastErrorText().toStdString();
}

// The path comes from Database= or DBQ=, matched regardless of case and surrounding spaces. A
// braced value may hold ";", and "}}" inside braces stands for one "}". A server database or a
// bare DSN names no file, so the result is empty.
TEST(ConnectString, TheDatabaseFileItNames)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Driver=SQLite3;Database=/srv/st.db;NoCreat=1;", "/srv/st.db"},
        {"driver={SQLite3 ODBC Driver}; database = {/srv/a;b}}.db} ;", "/srv/a;b}.db"},
        {"Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\Kesora\\KesoraStn.mdb;PageTimeout=5;",
         "C:\\Kesora\\KesoraStn.mdb"},
        {"Driver=PostgreSQL Unicode;Server=127.0.0.1;Database=stations;", ""}, // a database on the server
        {"DSN=stations;", ""},
        {"", ""},
    };
    for (const auto &[text, file] : cases)
        EXPECT_EQ(connectFilePath(QString::fromUtf8(text)), QString::fromUtf8(file)) << text;
}

// PWD and password are matched in any case. A braced value, its escaped "}}" included, is replaced
// whole, and an empty value is masked too. PWDX is a different key, and a trailing key without "="
// is left alone.
TEST(ConnectString, PasswordsAreMaskedWhereverTheyStand)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Driver=PostgreSQL Unicode;Server=h;Uid=desk;Pwd=secret;",
         "Driver=PostgreSQL Unicode;Server=h;Uid=desk;Pwd=***;"},
        {"DSN=stations;PWD=secret", "DSN=stations;PWD=***"},
        {"Driver=X; password =secret;Port=5", "Driver=X; password =***;Port=5"},
        {"Driver=X;PWD={se;cr}}et};Database=a", "Driver=X;PWD=***;Database=a"},
        {"Driver=X;Database={a;b};PWD=", "Driver=X;Database={a;b};PWD=***"},
        {"Driver=X;PWDX=visible;Server", "Driver=X;PWDX=visible;Server"},
        {"", ""},
    };
    for (const auto &[text, masked] : cases)
        EXPECT_EQ(maskPassword(QString::fromUtf8(text)), QString::fromUtf8(masked)) << text;
}

// The connection and query texts handed to the driver, seen at the seam.
class RecordingConnection final : public DbConnection
{
public:
    QStringList *log;
    explicit RecordingConnection(QStringList *l)
        : log(l)
    { }
    bool open(const QString &connectString, DbError &) override
    {
        log->append(connectString);
        m_open = true;
        return true;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QueryResult queryFirstRow(const QString &sql, QList<DbValue> &, DbError &error) override
    {
        log->append(sql);
        error = {QStringLiteral("no row"), 100};
        return m_open ? QueryResult::Failed : QueryResult::NotOpened;
    }

private:
    bool m_open = false;
};

// Shows how the password is appended. "Driver=X" gets ";PWD=" added after it, while a string
// already ending in ";" gets only "PWD=". "a;b}" is sent braced as "{a;b}}}". An empty password
// adds nothing. Codes go into the SQL as decimals, so 0xE3 appears as 227.
TEST(StationDb, SendsTheExactTexts)
{
    QStringList log;
    CStationDb db(std::make_unique<RecordingConnection>(&log));
    // An empty connect string fails before any connection attempt, so the log stays empty.
    EXPECT_FALSE(db.OpenStationDb(QString(), QStringLiteral("pw")));
    EXPECT_TRUE(log.isEmpty()) << "an empty connection string never reaches the driver";

    // Before opening no result set can be made: not found, no names, a station left as it was.
    const FoundStation unopened = db.LookupStation(1, 2, 3);
    EXPECT_FALSE(unopened.found);
    EXPECT_EQ(unopened.stationName, QString());
    StationInfo kept = codes(1, 2, 3);
    kept.stationName = QStringLiteral("keep");
    EXPECT_FALSE(db.LookupStation(kept));
    EXPECT_EQ(kept.stationName, u"keep");

    log.clear();
    ASSERT_TRUE(db.OpenStationDb(QStringLiteral("Driver=X;PageTimeout=5;"), QStringLiteral("0123456789abcdef")));
    ASSERT_TRUE(db.OpenStationDb(QStringLiteral("Driver=X"), QStringLiteral("a;b}")));
    ASSERT_TRUE(db.OpenStationDb(QStringLiteral("DSN=stations;"), QString()));
    db.LookupStation(0, 0xE3, 0xFF);
    db.LookupBusStop(4660, 22136);
    qint32 version = 0;
    QString date;
    db.QueryDbVersion(version, date);
    EXPECT_EQ(log,
              (QStringList{
                  QStringLiteral("Driver=X;PageTimeout=5;PWD=0123456789abcdef"),
                  QStringLiteral("Driver=X;PWD={a;b}}}"),
                  QStringLiteral("DSN=stations;"), // no password: the DSN's or ~/.pgpass
                  QStringLiteral("SELECT StationCode.StationName, StationCode.LineName, Company.Abbreviation, "
                                 "StationCode.Latitude, StationCode.Longitude, StationCode.Number FROM StationCode "
                                 "INNER JOIN Company ON StationCode.CompanyCode = Company.Code WHERE "
                                 "(((StationCode.AreaCode)=0) AND ((StationCode.LineCode)=227) AND "
                                 "((StationCode.StationCode)=255));"),
                  QStringLiteral("SELECT BusCode.BusStationName, BusCode.BusLineName, Company.Abbreviation, "
                                 "BusCode.Number FROM BusCode INNER JOIN Company ON BusCode.CompanyCode = "
                                 "Company.Code WHERE (((BusCode.BusLineCode)=4660) AND "
                                 "((BusCode.BusStationCode)=22136));"),
                  QStringLiteral("SELECT Version.Version, Version.Date FROM Version;"),
              }));
}

} // namespace
