// A card read names at most 43 stations and stops over one connection (two per record for 20
// records, three for the green ticket); this measures that on a database of 10,000 stations, in
// a SQLite file and, when KESORA_BENCH_PG holds an ODBC connection string (with a password or a
// ~/.pgpass) of a PostgreSQL database the bench may overwrite, on that server. It also measures
// one look-up of a station whose name is a million characters long.
#include "stationdb/OdbcSession.h"
#include "stationdb/StationDataIo.h"
#include "core/document/Entry.h"
#include "core/station/CStationDb.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>

using namespace kesora;

namespace {

constexpr int kStations = 10000;
// Each pass makes forty-three look-ups, the most that one card read names.
constexpr int kLookups = 43;

// The company and station tables, with one company.
const char *const kSchema = "CREATE TABLE Company (Code INTEGER PRIMARY KEY, Name TEXT, Abbreviation TEXT);"
                            "CREATE TABLE StationCode (AreaCode INTEGER, LineCode INTEGER, StationCode INTEGER, "
                            "CompanyCode INTEGER, LineName TEXT, StationName TEXT, Latitude DOUBLE, Longitude DOUBLE, "
                            "Number TEXT, Note TEXT, PRIMARY KEY (AreaCode, LineCode, StationCode));"
                            "INSERT INTO Company VALUES (1, '東日本旅客鉄道', '東日本旅客鉄道');";

struct Fixture
{
    // The database file lives in this folder and is removed with the fixture.
    QTemporaryDir dir;
    QString connect;
    std::vector<StationInfo> queries;

    Fixture()
    {
        const QByteArray path = dir.filePath(QStringLiteral("bench.db")).toUtf8();
        sqlite3 *db = nullptr;
        sqlite3_open(path.constData(), &db);
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        // One transaction wraps the 10,000 inserts, so SQLite commits once.
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO StationCode VALUES (?, ?, ?, 1, '山手線', ?, 35.69, 139.70, 'JY17', NULL);",
                           -1, &insert, nullptr);
        for (int i = 0; i < kStations; ++i) {
            sqlite3_bind_int(insert, 1, i / 65536);
            sqlite3_bind_int(insert, 2, (i / 256) % 256);
            sqlite3_bind_int(insert, 3, i % 256);
            const QByteArray name = QStringLiteral("駅%1").arg(i).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy name, which is destroyed at the end of each pass.
            sqlite3_bind_text(insert, 4, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        connect = QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(QString::fromUtf8(path));

        // A fixed seed gives the same 43 queries on every run, so results can be compared between
        // runs.
        std::mt19937 random(42);
        for (int i = 0; i < kLookups; ++i) {
            const int n = int(random() % (kStations + 500)); // a few misses too
            StationInfo info;
            info.areaCode = quint8(n / 65536);
            info.lineCode = (n / 256) % 256;
            info.stationCode = n % 256;
            queries.push_back(info);
        }
    }
};

Fixture &fixture()
{
    // The fixture is built on first use and shared by every benchmark after that.
    static Fixture f;
    return f;
}

/// The same stations on the server: written once per run through the builder's ODBC writer.
QString postgresConnect()
{
    // The lambda runs once per process. An empty result, from an unset variable or a failed write,
    // makes the Postgres benchmark skip.
    static const QString connect = [] {
        const QString target = qEnvironmentVariable("KESORA_BENCH_PG");
        if (target.isEmpty())
            return QString();
        stationdb::StationData data;
        data.companies.append({1, QStringLiteral("東日本旅客鉄道"), QStringLiteral("東日本旅客鉄道")});
        for (int i = 0; i < kStations; ++i)
            data.stations.append({i / 65536, (i / 256) % 256, i % 256, 1, QStringLiteral("山手線"),
                                  QStringLiteral("駅%1").arg(i), 35.69, 139.70, QStringLiteral("JY17"), QString()});
        data.versions.append({1, QDate(2026, 12, 1)});
        stationdb::OdbcSession db;
        QString error;
        // Replace mode writes over what the server holds, so the target must be a database the
        // bench may overwrite.
        if (!db.open(target, &error) || !stationdb::writeStationData(db, data, stationdb::WriteMode::Replace, &error)) {
            qWarning("%s", qPrintable(error));
            return QString();
        }
        return target;
    }();
    return connect;
}

void BM_43LookupsOverOneConnection(benchmark::State &state)
{
    Fixture &f = fixture();
    CStationDb db;
    // The connection is opened once, outside the timed loop, so only the look-ups are timed.
    db.OpenStationDb(f.connect, QStringLiteral("0123456789abcdef"));
    for (auto _ : state) {
        // info is a copy, so each look-up starts from the query as built and f.queries never
        // changes.
        for (StationInfo info : f.queries)
            benchmark::DoNotOptimize(db.LookupStation(info));
    }
}
BENCHMARK(BM_43LookupsOverOneConnection)->Unit(benchmark::kMillisecond);

void BM_OpenLookUp43AndClose(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Here each pass opens the database and closes it when db is destroyed at the end of the
        // pass, so connecting is timed as well.
        CStationDb db;
        db.OpenStationDb(f.connect, QStringLiteral("0123456789abcdef"));
        for (StationInfo info : f.queries)
            benchmark::DoNotOptimize(db.LookupStation(info));
    }
}
BENCHMARK(BM_OpenLookUp43AndClose)->Unit(benchmark::kMillisecond);

void BM_43LookupsOverOneConnectionToPostgres(benchmark::State &state)
{
    // An empty string means there is no server to measure.
    const QString connect = postgresConnect();
    if (connect.isEmpty()) {
        state.SkipWithError("KESORA_BENCH_PG is not set (or the server could not be written)");
        return;
    }
    Fixture &f = fixture();
    CStationDb db;
    // The connection string carries its own password (or ~/.pgpass does): no PWD added.
    db.OpenStationDb(connect, QString());
    for (auto _ : state) {
        for (StationInfo info : f.queries)
            benchmark::DoNotOptimize(db.LookupStation(info));
    }
}
BENCHMARK(BM_43LookupsOverOneConnectionToPostgres)->Unit(benchmark::kMillisecond);

/// One station whose name is a million characters long: a broken or hostile database.
struct LongNameFixture
{
    QTemporaryDir dir;
    QString connect;

    LongNameFixture()
    {
        const QByteArray path = dir.filePath(QStringLiteral("long.db")).toUtf8();
        sqlite3 *db = nullptr;
        sqlite3_open(path.constData(), &db);
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO StationCode VALUES (0, 37, 255, 1, '山手線', ?, 35.69, 139.70, 'JY17', NULL);",
                           -1, &insert, nullptr);
        // A million copies of a three-byte UTF-8 character make 3,000,000 bytes, which fits the
        // int size passed to the bind.
        const QByteArray name = QStringLiteral("駅").repeated(1000000).toUtf8();
        sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_finalize(insert);
        sqlite3_close(db);
        connect = QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(QString::fromUtf8(path));
    }
};

void BM_LookupOfAMillionCharacterName(benchmark::State &state)
{
    // The fixture is built on the first call and kept for later runs of this benchmark.
    static LongNameFixture f;
    CStationDb db;
    db.OpenStationDb(f.connect, QStringLiteral("0123456789abcdef"));
    for (auto _ : state) {
        // A fresh query each pass means the name read below comes from this pass's look-up.
        StationInfo info;
        info.lineCode = 37;
        info.stationCode = 255;
        benchmark::DoNotOptimize(db.LookupStation(info));
        // The counter reports how many characters of the name the look-up left in info.
        state.counters["kept"] = double(info.stationName.size());
    }
}
BENCHMARK(BM_LookupOfAMillionCharacterName)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
