// An office's station database on a PostgreSQL server of the test's own, reached by the real
// kesora-cli through the PostgreSQL ODBC driver.
#include "PostgresServer.h"
#include "TestFiles.h"
#include "core/document/Entry.h"
#include "core/station/CStationDb.h"
#include "stationdb/OdbcSession.h"
#include "stationdb/StationDataIo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kesora;

namespace {

constexpr int kGenerousMs = 300000;
const QString kDatabase = QStringLiteral("stations");
const QString kBuilder = QStringLiteral("kesora_builder");
const QString kDesk = QStringLiteral("kesora_desk");
const QString kOpenFailed = QStringLiteral("駅名情報データベースの接続に失敗しました。");

struct Result
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

QString sampleTable(const char *name)
{
    return QStringLiteral(KESORA_SAMPLE_TABLES "/") + QString::fromLatin1(name);
}

/// Newest first, as a card keeps them: 東京→(0,1,0x99, not in the tables), 品川→新橋 (Ginza
/// line), 渋谷→東京, 東京→新宿.
const char *const kHistory = "16010002308B01010199580200000400\n"
                             "1601000230860107E337840300000300\n"
                             "16010002308525070101E80300000200\n"
                             "1601000230840101250A4C0400000100\n";

class OfficeStationDb : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString missing = test::PostgresServer::missingBinaries();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        builderPassword = QUuid::createUuid().toString(QUuid::WithoutBraces);
        deskPassword = QUuid::createUuid().toString(QUuid::WithoutBraces);
        ASSERT_TRUE(server.psql(QStringLiteral("postgres"),
                                QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(kBuilder, builderPassword),
                                &error))
            << error.toStdString();
        ASSERT_TRUE(server.psql(QStringLiteral("postgres"),
                                QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(kDesk, deskPassword), &error))
            << error.toStdString();
        ASSERT_TRUE(server.psql(QStringLiteral("postgres"),
                                QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(kDatabase, kBuilder), &error))
            << error.toStdString();
        // The builder's password comes from its ~/.pgpass, never from a command line.
        test::writeAll(
            home.filePath(QStringLiteral(".pgpass")),
            QStringLiteral("127.0.0.1:%1:*:%2:%3\n").arg(server.port()).arg(kBuilder, builderPassword).toUtf8());
        QFile::setPermissions(home.filePath(QStringLiteral(".pgpass")), QFile::ReadOwner | QFile::WriteOwner);
        test::writeAll(path("history.txt"), kHistory);
    }

    void TearDown() override
    {
        // Debian's driver entry turns the driver's communication log on: one small file per
        // process in /tmp. Those of this test's processes go with it.
        QDir tmp(QDir::tempPath());
        for (const QFileInfo &log : tmp.entryInfoList({QStringLiteral("psqlodbc_kesora-cli_*.log")}, QDir::Files)) {
            if (log.lastModified() >= started)
                QFile::remove(log.filePath());
        }
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    Result run(const QStringList &args, const QList<std::pair<QString, QString>> &environment = {}) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        for (const auto &[name, value] : environment)
            env.insert(name, value);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(KESORA_CLI_PATH), args);
        if (!process.waitForFinished(kGenerousMs))
            process.kill();
        process.waitForFinished();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    QString builderConnect(const QString &database = kDatabase) const
    {
        return server.connectString(database, kBuilder);
    }

    /// Builds the sample tables into the server as the builder, and lets the desks read them.
    void buildSample(const QStringList &extra = {})
    {
        const Result built
            = run(QStringList{QStringLiteral("stationdb"), QStringLiteral("build"), QStringLiteral("--odbc"),
                              builderConnect(), QStringLiteral("--stations"), sampleTable("sample-stations.csv"),
                              QStringLiteral("--bus"), sampleTable("sample-bus.csv"), QStringLiteral("--coordinates"),
                              sampleTable("sample-coordinates.csv"), QStringLiteral("--version"), QStringLiteral("1"),
                              QStringLiteral("--date"), QStringLiteral("20261201")}
                  + extra);
        ASSERT_EQ(built.status, 0) << built.err.constData();
        grantDesk();
    }

    void grantDesk()
    {
        QString error;
        ASSERT_TRUE(server.psql(
            kDatabase, QStringLiteral("GRANT SELECT ON StationCode, BusCode, Company, Version TO %1").arg(kDesk),
            &error))
            << error.toStdString();
    }

    /// A desk's settings file: the server's connection string and the desk role's password.
    QStringList deskSettings(const QString &name, const QString &connect, const QString &password) const
    {
        const QString file = dir.filePath(name + QStringLiteral(".ini"));
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Settings/Profile/ConnectStringMdb"), connect);
        settings.setValue(QStringLiteral("Settings/Profile/dbPassword"), password);
        settings.sync();
        return {QStringLiteral("--settings"), file};
    }
    QStringList desk() const
    {
        return deskSettings(QStringLiteral("desk"), server.connectString(kDatabase, kDesk), deskPassword);
    }

    QJsonObject lookup(const QStringList &codes, const QStringList &settings) const
    {
        const Result r = run(QStringList{QStringLiteral("lookup")} + codes + settings);
        return QJsonDocument::fromJson(r.out).object();
    }

    /// The entries a card read gives against a database, as `show --json` prints them.
    QJsonValue convertedEntries(const QStringList &settings, const char *out, Result *conversion = nullptr) const
    {
        const Result converted = run(QStringList{QStringLiteral("convert"), QStringLiteral("--history"),
                                                 path("history.txt"), QStringLiteral("--out"), path(out)}
                                     + settings);
        if (conversion)
            *conversion = converted;
        const Result shown = run({QStringLiteral("show"), path(out), QStringLiteral("--json")});
        return QJsonDocument::fromJson(shown.out).object()[u"entries"];
    }

    QStringList sqliteSample() const
    {
        return deskSettings(
            QStringLiteral("sqlite"),
            QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(QStringLiteral(KESORA_SAMPLE_DB)), QString());
    }

    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    QTemporaryDir dir;
    QTemporaryDir home;
    test::PostgresServer server;
    QString builderPassword;
    QString deskPassword;
};

TEST_F(OfficeStationDb, DesksReadWhatTheBuilderWroteAsFromTheSqliteFile)
{
    buildSample();

    const QJsonObject shinjuku = lookup({QStringLiteral("0"), QStringLiteral("0x25"), QStringLiteral("0x0A")}, desk());
    EXPECT_TRUE(shinjuku[u"found"].toBool()) << shinjuku[u"error"].toString().toStdString();
    EXPECT_EQ(shinjuku, lookup({QStringLiteral("0"), QStringLiteral("0x25"), QStringLiteral("0x0A")}, sqliteSample()));
    EXPECT_EQ(shinjuku[u"stationName"].toString(), u"新宿");
    const QJsonObject stop = lookup({QStringLiteral("--bus"), QStringLiteral("0xE51"), QStringLiteral("4")}, desk());
    EXPECT_EQ(stop[u"stopName"].toString(), u"県庁前");

    const Result version = run(QStringList{QStringLiteral("db-version")} + desk());
    EXPECT_EQ(version.status, 0) << version.out.constData();
    EXPECT_EQ(version.out, "1(20261201)\n");

    Result conversion;
    const QJsonValue fromServer = convertedEntries(desk(), "server.ent", &conversion);
    EXPECT_TRUE(conversion.err.isEmpty()) << conversion.err.constData();
    ASSERT_EQ(fromServer.toArray().size(), 4);
    EXPECT_EQ(fromServer, convertedEntries(sqliteSample(), "sqlite.ent"));
    const QJsonObject newest = fromServer.toArray().last().toObject();
    EXPECT_EQ(newest[u"exitStation"].toObject()[u"stationName"].toString(), u"未登録");

    // A desk that keeps its password out of the settings: an empty dbPassword lets the driver
    // take it from ~/.pgpass.
    test::writeAll(home.filePath(QStringLiteral(".pgpass")),
                   QStringLiteral("127.0.0.1:%1:*:%2:%3\n").arg(server.port()).arg(kDesk, deskPassword).toUtf8());
    const QStringList pgpassDesk
        = deskSettings(QStringLiteral("pgpass"), server.connectString(kDatabase, kDesk), QString());
    EXPECT_EQ(run(QStringList{QStringLiteral("db-version")} + pgpassDesk).out, "1(20261201)\n");

    // Or a DSN that holds the password.
    test::writeAll(path("odbc.ini"),
                   QStringLiteral("[stations]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\n"
                                  "Port=%1\nDatabase=stations\nUsername=%2\nPassword=%3\n")
                       .arg(server.port())
                       .arg(kDesk, deskPassword)
                       .toUtf8());
    QFile::remove(home.filePath(QStringLiteral(".pgpass")));
    const QStringList dsnDesk = deskSettings(QStringLiteral("dsn"), QStringLiteral("DSN=stations;"), QString());
    EXPECT_EQ(
        run(QStringList{QStringLiteral("db-version")} + dsnDesk, {{QStringLiteral("ODBCINI"), path("odbc.ini")}}).out,
        "1(20261201)\n");
}

TEST_F(OfficeStationDb, BuildRefusesToOverwriteAndCopyMovesADatabaseBetweenEngines)
{
    buildSample();
    // Building again over existing tables needs --replace.
    const Result again = run({QStringLiteral("stationdb"), QStringLiteral("build"), QStringLiteral("--odbc"),
                              builderConnect(), QStringLiteral("--stations"), sampleTable("sample-stations.csv")});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains("--replace")) << again.err.constData();

    // The shipped SQLite file into a second database on the server, and back into a new file.
    QString error;
    ASSERT_TRUE(server.psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE copied OWNER %1").arg(kBuilder),
                            &error))
        << error.toStdString();
    const QString sqlite
        = QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(QStringLiteral(KESORA_SAMPLE_DB));
    const Result in = run({QStringLiteral("stationdb"), QStringLiteral("copy"), QStringLiteral("--from"), sqlite,
                           QStringLiteral("--to"), builderConnect(QStringLiteral("copied"))});
    ASSERT_EQ(in.status, 0) << in.err.constData();
    const QString back = QStringLiteral("Driver=SQLite3;Database=%1;").arg(path("back.db"));
    const Result out = run({QStringLiteral("stationdb"), QStringLiteral("copy"), QStringLiteral("--from"),
                            builderConnect(QStringLiteral("copied")), QStringLiteral("--to"), back});
    ASSERT_EQ(out.status, 0) << out.err.constData();

    const QStringList copied
        = deskSettings(QStringLiteral("copied"), builderConnect(QStringLiteral("copied")), builderPassword);
    const QStringList file = deskSettings(QStringLiteral("back"), back, QString());
    for (const QStringList &settings : {copied, file}) {
        EXPECT_EQ(run(QStringList{QStringLiteral("db-version")} + settings).out, "1(20261201)\n");
        EXPECT_EQ(convertedEntries(settings, "copy.ent"), convertedEntries(sqliteSample(), "sqlite.ent"));
    }
}

TEST_F(OfficeStationDb, TheConnectionTestNamesTheServersErrorAndNeverThePassword)
{
    buildSample();
    struct Case
    {
        const char *what;
        QString connect;
        QString password;
        const char *serverSays;
    };
    const Case cases[] = {
        {"wrong host",
         QStringLiteral("Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=1;Database=stations;Uid=%1;").arg(kDesk),
         deskPassword, "Connection refused"},
        {"wrong password", server.connectString(kDatabase, kDesk), QStringLiteral("not-the-password-1234"),
         "password authentication failed"},
        {"missing table", server.connectString(QStringLiteral("postgres"), kDesk), deskPassword,
         "relation \"version\" does not exist"},
    };
    for (const Case &c : cases) {
        // --db: the string as typed into the settings dialog, which its test tries as it stands.
        const Result r = run(QStringList{QStringLiteral("db-version"), QStringLiteral("--db"), c.connect}
                             + deskSettings(QString::fromLatin1(c.what).replace(u' ', u'-'), c.connect, c.password));
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_TRUE(r.out.contains(c.serverSays)) << c.what << ": " << r.out.constData();
        EXPECT_FALSE(r.out.contains(c.password.toUtf8()) || r.err.contains(c.password.toUtf8())) << c.what;
    }

    // The builder's messages show its connection string with the password masked.
    const QByteArray secret = "wrong-builder-secret-5678";
    const Result build
        = run({QStringLiteral("stationdb"), QStringLiteral("build"), QStringLiteral("--odbc"),
               builderConnect() + QStringLiteral("Pwd=") + QString::fromLatin1(secret) + u';',
               QStringLiteral("--replace"), QStringLiteral("--stations"), sampleTable("sample-stations.csv")});
    EXPECT_EQ(build.status, 1);
    EXPECT_TRUE(build.err.contains("Pwd=***")) << build.err.constData();
    EXPECT_TRUE(build.err.contains("password authentication failed")) << build.err.constData();
    EXPECT_FALSE(build.err.contains(secret) || build.out.contains(secret));
}

TEST_F(OfficeStationDb, ADeskNamesStationsAgainWhenTheServerComesBack)
{
    buildSample();
    QString error;
    ASSERT_TRUE(server.stop(&error)) << error.toStdString();

    // --db: a desk's settings load would otherwise give way to the local sample database, as it
    // does for a connection string that fails at start; a running program keeps its string.
    const QStringList session = desk() + QStringList{QStringLiteral("--db"), server.connectString(kDatabase, kDesk)};
    Result down;
    const QJsonArray unnamed = convertedEntries(session, "down.ent", &down).toArray();
    EXPECT_EQ(down.status, 0);
    EXPECT_EQ(QString::fromUtf8(down.err).count(kOpenFailed), 1) << down.err.constData();
    ASSERT_EQ(unnamed.size(), 4);
    EXPECT_EQ(unnamed.first().toObject()[u"exitStation"].toObject()[u"stationName"].toString(), QString());
    const QJsonObject missing = lookup({QStringLiteral("0"), QStringLiteral("0x25"), QStringLiteral("0x0A")}, session);
    EXPECT_FALSE(missing[u"found"].toBool());

    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    Result back;
    const QJsonArray named = convertedEntries(session, "back.ent", &back).toArray();
    EXPECT_TRUE(back.err.isEmpty()) << back.err.constData();
    ASSERT_EQ(named.size(), 4);
    EXPECT_EQ(named.first().toObject()[u"exitStation"].toObject()[u"stationName"].toString(), u"新宿");
}

/// An office's station database made by other means: the tables hold the columns the program
/// reads, in an order of their own, and the builder's company names and notes only when
/// `builderColumns`.
void writeOfficeDatabase(const QString &file, bool builderColumns)
{
    const QString name = builderColumns ? QStringLiteral(", Name VARCHAR(80)") : QString();
    const QString note = builderColumns ? QStringLiteral(", Note VARCHAR(200)") : QString();
    QStringList sql = {
        QStringLiteral("CREATE TABLE Company (Abbreviation VARCHAR(80), Code INTEGER%1)").arg(name),
        QStringLiteral("CREATE TABLE StationCode (StationName VARCHAR(80), LineName VARCHAR(80), AreaCode INTEGER, "
                       "LineCode INTEGER, StationCode INTEGER, CompanyCode INTEGER, Latitude DOUBLE, "
                       "Longitude DOUBLE, Number VARCHAR(20)%1)")
            .arg(note),
        QStringLiteral(
            "CREATE TABLE BusCode (BusStationName VARCHAR(80), BusLineName VARCHAR(80), BusLineCode INTEGER, "
            "BusStationCode INTEGER, CompanyCode INTEGER, Number VARCHAR(20)%1)")
            .arg(note),
        QStringLiteral("CREATE TABLE Version (Version INTEGER, Date DATE)"),
        QStringLiteral("INSERT INTO Company (Code, Abbreviation) VALUES (1, 'JR東日本'), (2, '都営バス')"),
        QStringLiteral("INSERT INTO StationCode (AreaCode, LineCode, StationCode, CompanyCode, StationName, LineName, "
                       "Latitude, Longitude, Number) VALUES (0, 37, 10, 1, '新宿', '山手線', 35.690921, 139.700258, "
                       "'JY17'), (0, 37, 15, 1, '池袋', '山手線', NULL, NULL, NULL)"),
        QStringLiteral("INSERT INTO BusCode (BusLineCode, BusStationCode, CompanyCode, BusStationName, BusLineName, "
                       "Number) VALUES (3665, 4, 2, '都庁前', '都05', 'B04')"),
        QStringLiteral("INSERT INTO Version (Version, Date) VALUES (7, '2025-04-01')"),
    };
    if (builderColumns) {
        sql += {QStringLiteral("UPDATE Company SET Name = Abbreviation || '株式会社'"),
                QStringLiteral("UPDATE StationCode SET Note = '連絡駅' WHERE StationCode = 10"),
                QStringLiteral("UPDATE BusCode SET Note = '都庁第一本庁舎前'")};
    }
    stationdb::OdbcSession db;
    QString error;
    ASSERT_TRUE(db.open(QStringLiteral("Driver=SQLite3;Database=%1;").arg(file), &error)) << error.toStdString();
    for (const QString &statement : std::as_const(sql))
        ASSERT_TRUE(db.exec(statement, &error)) << error.toStdString();
}

stationdb::StationData readTables(const QString &connect)
{
    stationdb::StationData data;
    stationdb::OdbcSession db;
    QString error;
    EXPECT_TRUE(db.open(connect, &error) && stationdb::readStationData(db, data, &error)) << error.toStdString();
    return data;
}

TEST_F(OfficeStationDb, CopyMovesAnOfficesDatabaseWithOrWithoutTheBuildersColumns)
{
    for (const bool builderColumns : {false, true}) {
        const QString name = builderColumns ? QStringLiteral("builder") : QStringLiteral("office");
        SCOPED_TRACE(name.toStdString());
        const QString file = dir.filePath(name + QStringLiteral(".db"));
        writeOfficeDatabase(file, builderColumns);
        QString error;
        ASSERT_TRUE(server.psql(QStringLiteral("postgres"),
                                QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(name, kBuilder), &error))
            << error.toStdString();
        const QString from = QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(file);
        const Result copied = run({QStringLiteral("stationdb"), QStringLiteral("copy"), QStringLiteral("--from"), from,
                                   QStringLiteral("--to"), builderConnect(name)});
        ASSERT_EQ(copied.status, 0) << copied.err.constData();

        // A desk pointed at the copy names what the office's database named.
        CStationDb db;
        ASSERT_TRUE(db.OpenStationDb(builderConnect(name), builderPassword)) << db.LastErrorText().toStdString();
        const auto lookedUp = [&db](qint32 line, qint32 code, bool bus) {
            StationInfo info;
            info.lineCode = line;
            info.stationCode = code;
            EXPECT_TRUE(bus ? db.LookupBusStop(info) : db.LookupStation(info)) << db.LastErrorText().toStdString();
            return info;
        };
        const StationInfo shinjuku = lookedUp(37, 10, false);
        EXPECT_EQ(shinjuku.stationName, u"新宿");
        EXPECT_EQ(shinjuku.lineName, u"山手線");
        EXPECT_EQ(shinjuku.companyName, u"JR東日本");
        EXPECT_DOUBLE_EQ(shinjuku.longitude, 139.700258);
        EXPECT_EQ(shinjuku.stationNumber, u"JY17");
        const StationInfo ikebukuro = lookedUp(37, 15, false);
        EXPECT_EQ(ikebukuro.stationName, u"池袋");
        EXPECT_EQ(ikebukuro.latitude, 0.0);
        const StationInfo stop = lookedUp(3665, 4, true);
        EXPECT_EQ(stop.stationName, u"都庁前");
        EXPECT_EQ(stop.companyName, u"都営バス");
        EXPECT_EQ(stop.stationNumber, u"B04");
        db.Close();
        EXPECT_EQ(db.GetDbVersionText(builderConnect(name), builderPassword), u"7(20250401)");

        // Every row and column comes over, the builder's names and notes only where they were.
        const stationdb::StationData source = readTables(from);
        EXPECT_EQ(source.extras, (stationdb::ExtraColumns{builderColumns, builderColumns, builderColumns}));
        EXPECT_EQ(source.stations.value(0).note, builderColumns ? u"連絡駅" : u"");
        EXPECT_EQ(source.companies.value(1).name, builderColumns ? u"都営バス株式会社" : u"");
        EXPECT_EQ(readTables(builderConnect(name) + QStringLiteral("Pwd=") + builderPassword + u';'), source);
    }
}

/// A station table of many rows (decimal codes) whose Shinjuku is named `shinjuku`, so a swap
/// takes a while.
QByteArray bigTable(const char *shinjuku)
{
    QByteArray csv = "0,37,10,東日本旅客鉄道,山手線," + QByteArray(shinjuku) + "\n";
    for (int i = 0; i < 3000; ++i)
        csv += QByteArray::number(1 + i / 250) + ',' + QByteArray::number(i % 250) + ",1,会社,線,駅"
            + QByteArray::number(i) + '\n';
    return csv;
}

TEST_F(OfficeStationDb, TwentyDesksSeeTheOldOrTheNewDataWhileTheBuilderReplacesIt)
{
    test::writeAll(path("old.csv"), bigTable("新宿"));
    test::writeAll(path("new.csv"), bigTable("新宿（新）"));
    const auto buildArgs = [&](const char *table) {
        return QStringList{QStringLiteral("stationdb"),
                           QStringLiteral("build"),
                           QStringLiteral("--odbc"),
                           builderConnect(),
                           QStringLiteral("--replace"),
                           QStringLiteral("--stations"),
                           path(table),
                           QStringLiteral("--codes"),
                           QStringLiteral("decimal")};
    };
    ASSERT_EQ(run(buildArgs("old.csv")).status, 0);
    grantDesk();

    // The builder swaps the data back and forth while rounds of twenty desks look up at once.
    QProcess builder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    builder.setProcessEnvironment(env);
    const char *const swaps[] = {"new.csv", "old.csv"};
    constexpr int kSwaps = 2;
    int swapsDone = 0;
    int rounds = 0;
    QStringList names;
    builder.start(QStringLiteral(KESORA_CLI_PATH), buildArgs(swaps[0]));
    while (swapsDone < kSwaps || rounds < 2) {
        std::vector<std::unique_ptr<QProcess>> desks;
        for (int i = 0; i < 20; ++i) {
            desks.push_back(std::make_unique<QProcess>());
            desks.back()->setProcessEnvironment(env);
            desks.back()->start(
                QStringLiteral(KESORA_CLI_PATH),
                QStringList{QStringLiteral("lookup"), QStringLiteral("0"), QStringLiteral("37"), QStringLiteral("10")}
                    + desk());
        }
        for (auto &d : desks) {
            ASSERT_TRUE(d->waitForFinished(kGenerousMs));
            const QJsonObject answer = QJsonDocument::fromJson(d->readAllStandardOutput()).object();
            EXPECT_TRUE(answer[u"found"].toBool()) << answer[u"error"].toString().toStdString();
            names.append(answer[u"stationName"].toString());
        }
        ++rounds;
        if (swapsDone < kSwaps && (builder.state() == QProcess::NotRunning || builder.waitForFinished(1))) {
            ASSERT_EQ(builder.exitCode(), 0) << builder.readAllStandardError().constData();
            if (++swapsDone < kSwaps)
                builder.start(QStringLiteral(KESORA_CLI_PATH), buildArgs(swaps[swapsDone]));
        }
    }
    names.removeDuplicates();
    for (const QString &name : names)
        EXPECT_TRUE(name == u"新宿" || name == u"新宿（新）") << name.toStdString();
    EXPECT_EQ(
        lookup({QStringLiteral("0"), QStringLiteral("37"), QStringLiteral("10")}, desk())[u"stationName"].toString(),
        u"新宿");
}

} // namespace
