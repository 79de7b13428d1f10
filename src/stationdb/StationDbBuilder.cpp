#include "StationDbBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace kesora::stationdb {

namespace {

const char *const kSchema = R"sql(
CREATE TABLE Company (Code INTEGER PRIMARY KEY, Name TEXT NOT NULL, Abbreviation TEXT NOT NULL);
CREATE TABLE StationCode (AreaCode INTEGER NOT NULL, LineCode INTEGER NOT NULL, StationCode INTEGER NOT NULL,
  CompanyCode INTEGER NOT NULL, LineName TEXT, StationName TEXT, Latitude DOUBLE, Longitude DOUBLE,
  Number TEXT, Note TEXT, PRIMARY KEY (AreaCode, LineCode, StationCode));
CREATE TABLE BusCode (BusLineCode INTEGER NOT NULL, BusStationCode INTEGER NOT NULL, CompanyCode INTEGER NOT NULL,
  BusLineName TEXT, BusStationName TEXT, Number TEXT, Note TEXT, PRIMARY KEY (BusLineCode, BusStationCode));
CREATE TABLE Version (Version INTEGER, Date DATE);
)sql";

struct DbCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
struct StatementFinalizer
{
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class Writer
{
public:
    explicit Writer(sqlite3 *db) : m_db(db) {}

    bool exec(const char *sql)
    {
        return check(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr));
    }
    Statement prepare(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        check(sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr));
        return Statement(s);
    }
    void bind(sqlite3_stmt *s, int i, int value) { sqlite3_bind_int(s, i, value); }
    void bind(sqlite3_stmt *s, int i, const QString &text)
    {
        if (text.isEmpty()) {
            sqlite3_bind_null(s, i);
            return;
        }
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(sqlite3_stmt *s, int i, const Coordinates *c, double Coordinates::*member)
    {
        if (c)
            sqlite3_bind_double(s, i, c->*member);
        else
            sqlite3_bind_null(s, i);
    }
    bool step(sqlite3_stmt *s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return check(rc == SQLITE_DONE ? SQLITE_OK : rc);
    }
    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

private:
    bool check(int rc)
    {
        if (rc != SQLITE_OK && m_error.isEmpty())
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return rc == SQLITE_OK;
    }

    sqlite3 *m_db;
    QString m_error;
};

QString describe(const QString &path, const TableInfo &info)
{
    return QStringLiteral("%1: %2 rows, %3 codes, %4").arg(path).arg(info.rows)
        .arg(info.hex ? QStringLiteral("hex") : QStringLiteral("decimal"),
             info.cp932 ? QStringLiteral("code page 932") : QStringLiteral("UTF-8"));
}

} // namespace

bool StationDbBuilder::addStations(const QString &path, CodeBase base, QString *error)
{
    const auto info = readRailTable(path, base, m_stations, m_summary.skipped, error);
    if (info)
        m_summary.inputs.append(describe(path, *info));
    return info.has_value();
}

bool StationDbBuilder::addBusStops(const QString &path, CodeBase base, QString *error)
{
    const auto info = readBusTable(path, base, m_stops, m_summary.skipped, error);
    if (info)
        m_summary.inputs.append(describe(path, *info));
    return info.has_value();
}

bool StationDbBuilder::setCoordinates(const QString &path, QString *error)
{
    m_coordinates = CoordinateTable();
    const auto info = m_coordinates.read(path, m_summary.skipped, error);
    if (info)
        m_summary.inputs.append(QStringLiteral("%1: %2 coordinate rows").arg(path).arg(info->rows));
    return info.has_value();
}

std::optional<BuildSummary> StationDbBuilder::write(const QString &out, int version, const QString &date,
                                                    QString *error)
{
    static const QRegularExpression dateForm(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    const auto dateMatch = dateForm.match(date);
    if (!dateMatch.hasMatch()) {
        *error = QStringLiteral("the date must be YYYYMMDD: %1").arg(date);
        return std::nullopt;
    }
    const QString isoDate = QStringLiteral("%1-%2-%3").arg(dateMatch.captured(1), dateMatch.captured(2),
                                                           dateMatch.captured(3));

    // Build beside the target and move it into place at the end, so a failed build never
    // leaves a half-written database where the program looks for one.
    const QString part = out + QStringLiteral(".part");
    QFile::remove(part);
    sqlite3 *raw = nullptr;
    const int openRc = sqlite3_open_v2(part.toUtf8().constData(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (openRc != SQLITE_OK) {
        *error = QStringLiteral("cannot create %1: %2").arg(part, QString::fromUtf8(sqlite3_errmsg(raw)));
        return std::nullopt;
    }

    BuildSummary summary = m_summary;
    Writer w(db.get());
    w.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;");
    w.exec(kSchema);

    QHash<QString, int> companies;
    Statement company = w.prepare("INSERT INTO Company (Code, Name, Abbreviation) VALUES (?, ?, ?);");
    const auto companyCode = [&](const QString &name) {
        const auto found = companies.constFind(name);
        if (found != companies.cend())
            return *found;
        const int code = int(companies.size()) + 1;
        companies.insert(name, code);
        w.bind(company.get(), 1, code);
        // NOT NULL columns: an empty name stays an empty text so the join still finds it.
        const QByteArray utf8 = name.toUtf8();
        sqlite3_bind_text(company.get(), 2, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(company.get(), 3, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        w.step(company.get());
        return code;
    };

    Statement station = w.prepare(
        "INSERT INTO StationCode (AreaCode, LineCode, StationCode, CompanyCode, LineName, StationName, Latitude, "
        "Longitude, Number, Note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
    for (auto it = m_stations.cbegin(); it != m_stations.cend() && w.ok(); ++it) {
        const auto &[area, line, code] = it.key();
        const RailStation &s = it.value();
        const Coordinates *c = m_coordinates.find(s.company, s.line, s.station);
        const int companyId = companyCode(s.company);
        w.bind(station.get(), 1, area);
        w.bind(station.get(), 2, line);
        w.bind(station.get(), 3, code);
        w.bind(station.get(), 4, companyId);
        w.bind(station.get(), 5, s.line);
        w.bind(station.get(), 6, s.station);
        w.bind(station.get(), 7, c, &Coordinates::latitude);
        w.bind(station.get(), 8, c, &Coordinates::longitude);
        w.bind(station.get(), 9, c ? c->number : QString());
        w.bind(station.get(), 10, s.note);
        w.step(station.get());
        ++summary.stations;
        if (c)
            ++summary.withCoordinates;
    }

    Statement bus = w.prepare("INSERT INTO BusCode (BusLineCode, BusStationCode, CompanyCode, BusLineName, "
                              "BusStationName, Number, Note) VALUES (?, ?, ?, ?, ?, ?, ?);");
    for (auto it = m_stops.cbegin(); it != m_stops.cend() && w.ok(); ++it) {
        const BusStop &s = it.value();
        const int companyId = companyCode(s.company);
        w.bind(bus.get(), 1, it.key().first);
        w.bind(bus.get(), 2, it.key().second);
        w.bind(bus.get(), 3, companyId);
        w.bind(bus.get(), 4, s.line);
        w.bind(bus.get(), 5, s.stop);
        w.bind(bus.get(), 6, QString());
        w.bind(bus.get(), 7, s.note);
        w.step(bus.get());
        ++summary.busStops;
    }

    Statement versionRow = w.prepare("INSERT INTO Version (Version, Date) VALUES (?, ?);");
    w.bind(versionRow.get(), 1, version);
    w.bind(versionRow.get(), 2, isoDate);
    w.step(versionRow.get());
    w.exec("COMMIT;");
    summary.companies = int(companies.size());

    const QString failure = w.error();
    company.reset();
    station.reset();
    bus.reset();
    versionRow.reset();
    db.reset();
    if (!failure.isEmpty()) {
        QFile::remove(part);
        *error = QStringLiteral("cannot write %1: %2").arg(part, failure);
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()), std::filesystem::path(out.toStdU16String()), ec);
    if (ec) {
        QFile::remove(part);
        *error = QStringLiteral("cannot replace %1: %2").arg(out, QString::fromLocal8Bit(ec.message()));
        return std::nullopt;
    }
    return summary;
}

} // namespace kesora::stationdb
