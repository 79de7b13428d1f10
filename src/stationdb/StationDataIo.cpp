#include "stationdb/StationDataIo.h"

#include "stationdb/OdbcSession.h"

#include <QStringList>

namespace kesora::stationdb {

namespace {

const QStringList kTables
    = {QStringLiteral("StationCode"), QStringLiteral("BusCode"), QStringLiteral("Company"), QStringLiteral("Version")};

// Standard SQL types that PostgreSQL, SQLite, SQL Server and the Access driver all take.
const QStringList kSchema = {
    QStringLiteral("CREATE TABLE Company (Code INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(255) NOT NULL, "
                   "Abbreviation VARCHAR(255) NOT NULL)"),
    QStringLiteral("CREATE TABLE StationCode (AreaCode INTEGER NOT NULL, LineCode INTEGER NOT NULL, "
                   "StationCode INTEGER NOT NULL, CompanyCode INTEGER NOT NULL, LineName VARCHAR(255), "
                   "StationName VARCHAR(255), Latitude DOUBLE PRECISION, Longitude DOUBLE PRECISION, "
                   "Number VARCHAR(255), Note VARCHAR(1000), PRIMARY KEY (AreaCode, LineCode, StationCode))"),
    QStringLiteral("CREATE TABLE BusCode (BusLineCode INTEGER NOT NULL, BusStationCode INTEGER NOT NULL, "
                   "CompanyCode INTEGER NOT NULL, BusLineName VARCHAR(255), BusStationName VARCHAR(255), "
                   "Number VARCHAR(255), Note VARCHAR(1000), PRIMARY KEY (BusLineCode, BusStationCode))"),
    QStringLiteral("CREATE TABLE Version (Version INTEGER, Date DATE)"),
};

bool insertRows(OdbcSession &db, const StationData &data, QString *error)
{
    const auto company
        = db.prepare(QStringLiteral("INSERT INTO Company (Code, Name, Abbreviation) VALUES (?, ?, ?)"), 3, error);
    const auto station = db.prepare(
        QStringLiteral("INSERT INTO StationCode (AreaCode, LineCode, StationCode, CompanyCode, LineName, StationName, "
                       "Latitude, Longitude, Number, Note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        10, error);
    const auto bus
        = db.prepare(QStringLiteral("INSERT INTO BusCode (BusLineCode, BusStationCode, CompanyCode, "
                                    "BusLineName, BusStationName, Number, Note) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     7, error);
    const auto version = db.prepare(QStringLiteral("INSERT INTO Version (Version, Date) VALUES (?, ?)"), 2, error);
    if (!company || !station || !bus || !version)
        return false;

    for (const CompanyRow &c : data.companies) {
        company->bindInteger(1, c.code);
        // NOT NULL columns: an empty name stays an empty text so the join still finds it.
        company->bindText(2, c.name, false);
        company->bindText(3, c.abbreviation, false);
        if (!company->execute(error))
            return false;
    }
    for (const StationRow &s : data.stations) {
        station->bindInteger(1, s.area);
        station->bindInteger(2, s.line);
        station->bindInteger(3, s.station);
        station->bindInteger(4, s.company);
        station->bindText(5, s.lineName);
        station->bindText(6, s.stationName);
        station->bindDouble(7, s.latitude);
        station->bindDouble(8, s.longitude);
        station->bindText(9, s.number);
        station->bindText(10, s.note);
        if (!station->execute(error))
            return false;
    }
    for (const BusStopRow &b : data.busStops) {
        bus->bindInteger(1, b.line);
        bus->bindInteger(2, b.stop);
        bus->bindInteger(3, b.company);
        bus->bindText(4, b.lineName);
        bus->bindText(5, b.stopName);
        bus->bindText(6, b.number);
        bus->bindText(7, b.note);
        if (!bus->execute(error))
            return false;
    }
    for (const VersionRow &v : data.versions) {
        version->bindInteger(1, v.version);
        version->bindDate(2, v.date);
        if (!version->execute(error))
            return false;
    }
    return true;
}

std::optional<int> integerOf(const DbValue &value)
{
    switch (value.kind) {
    case DbValue::Kind::Bool:
    case DbValue::Kind::UInt8:
    case DbValue::Kind::Int16:
    case DbValue::Kind::Int32: return value.integer;
    case DbValue::Kind::Null: return std::nullopt;
    default: {
        bool ok = false;
        const int number = ColumnText(value).trimmed().toInt(&ok);
        return ok ? std::optional<int>(number) : std::nullopt;
    }
    }
}

std::optional<double> realOf(const DbValue &value)
{
    return value.kind == DbValue::Kind::Null ? std::nullopt : std::optional<double>(ColumnDouble(value));
}

QDate dateOf(const DbValue &value)
{
    if (value.kind == DbValue::Kind::Date)
        return QDate(value.year, value.month, value.day);
    // Engines without a date type keep the date as text.
    const QString text = ColumnText(value).left(10);
    const QDate iso = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return iso.isValid() ? iso : QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
}

} // namespace

bool writeStationData(OdbcSession &db, const StationData &data, WriteMode mode, QString *error)
{
    int present = 0;
    for (const QString &table : kTables)
        present += db.hasTable(table) ? 1 : 0;
    if (mode == WriteMode::Create && present > 0) {
        *error = QStringLiteral("%1 already holds station tables; --replace swaps their data").arg(db.shownName());
        return false;
    }
    if (present > 0 && present < int(kTables.size())) {
        *error = QStringLiteral("%1 holds only some of the tables %2").arg(db.shownName(), kTables.join(u", "));
        return false;
    }
    if (!db.begin(error))
        return false;
    bool ok = true;
    if (present == 0) {
        for (const QString &create : kSchema)
            ok = ok && db.exec(create, error);
    } else {
        // DELETE rather than dropping the tables: the rights granted on them stay.
        for (const QString &table : kTables)
            ok = ok && db.exec(QStringLiteral("DELETE FROM %1").arg(table), error);
    }
    ok = ok && insertRows(db, data, error) && db.commit(error);
    if (!ok)
        db.rollback();
    return ok;
}

bool readStationData(OdbcSession &db, StationData &data, QString *error)
{
    QList<QList<DbValue>> rows;
    if (!db.selectAll(QStringLiteral("SELECT Code, Name, Abbreviation FROM Company ORDER BY Code"), rows, error))
        return false;
    for (const QList<DbValue> &r : std::as_const(rows))
        data.companies.append({integerOf(r[0]).value_or(0), ColumnText(r[1]), ColumnText(r[2])});

    rows.clear();
    if (!db.selectAll(QStringLiteral("SELECT AreaCode, LineCode, StationCode, CompanyCode, LineName, StationName, "
                                     "Latitude, Longitude, Number, Note FROM StationCode "
                                     "ORDER BY AreaCode, LineCode, StationCode"),
                      rows, error))
        return false;
    for (const QList<DbValue> &r : std::as_const(rows)) {
        data.stations.append({integerOf(r[0]).value_or(0), integerOf(r[1]).value_or(0), integerOf(r[2]).value_or(0),
                              integerOf(r[3]).value_or(0), ColumnText(r[4]), ColumnText(r[5]), realOf(r[6]),
                              realOf(r[7]), ColumnText(r[8]), ColumnText(r[9])});
    }

    rows.clear();
    if (!db.selectAll(QStringLiteral("SELECT BusLineCode, BusStationCode, CompanyCode, BusLineName, BusStationName, "
                                     "Number, Note FROM BusCode ORDER BY BusLineCode, BusStationCode"),
                      rows, error))
        return false;
    for (const QList<DbValue> &r : std::as_const(rows)) {
        data.busStops.append({integerOf(r[0]).value_or(0), integerOf(r[1]).value_or(0), integerOf(r[2]).value_or(0),
                              ColumnText(r[3]), ColumnText(r[4]), ColumnText(r[5]), ColumnText(r[6])});
    }

    rows.clear();
    if (!db.selectAll(QStringLiteral("SELECT Version, Date FROM Version"), rows, error))
        return false;
    for (const QList<DbValue> &r : std::as_const(rows))
        data.versions.append({integerOf(r[0]), dateOf(r[1])});
    return true;
}

} // namespace kesora::stationdb
