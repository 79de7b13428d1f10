/*
 * Collects rows from station, bus-stop and coordinate files into the builder's maps, then turns
 * them into StationData and writes that through an OdbcSession. The add and set calls may come in
 * any order before write or writeTo; each appends a description line to the running summary, and
 * the rows skipped in every file collect in one report. tables assigns company codes and joins the
 * coordinates, and both writers call it before opening any connection, so a bad date fails before
 * any database is touched.
 */
#include "stationdb/StationDbBuilder.h"

#include "stationdb/OdbcSession.h"
#include "core/station/ConnectString.h"

#include <QFile>
#include <QHash>

#include <filesystem>

namespace kesora::stationdb {

namespace {

// Example: a hex table in code page 932 with 120 rows gives "path: 120 rows, hex codes, code page
// 932".
QString describe(const QString &path, const TableInfo &info)
{
    return QStringLiteral("%1: %2 rows, %3 codes, %4")
        .arg(path)
        .arg(info.rows)
        .arg(info.hex ? QStringLiteral("hex") : QStringLiteral("decimal"),
             info.cp932 ? QStringLiteral("code page 932") : QStringLiteral("UTF-8"));
}

} // namespace

bool StationDbBuilder::addStations(const QString &path, CodeBase base, QString *error)
{
    // Rows whose key is already in m_stations replace the earlier ones, which is how later inputs
    // win.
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
    // Only the last coordinate file is kept: the table is reset first, though each file's line
    // stays in the summary inputs.
    m_coordinates = CoordinateTable();
    const auto info = m_coordinates.read(path, m_summary.skipped, error);
    if (info)
        m_summary.inputs.append(QStringLiteral("%1: %2 coordinate rows").arg(path).arg(info->rows));
    return info.has_value();
}

std::optional<StationData> StationDbBuilder::tables(int version, const QString &date, BuildSummary &summary,
                                                    QString *error) const
{
    const QDate day = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
    // The length test holds the text to exactly eight characters on top of the format check.
    if (date.size() != 8 || !day.isValid()) {
        *error = QStringLiteral("the date must be YYYYMMDD: %1").arg(date);
        return std::nullopt;
    }
    summary = m_summary;
    StationData data;
    QHash<QString, int> companies;
    // Companies get codes in order of first appearance, starting at 1: stations in key order
    // first, then bus stops; companies A, B, A give codes 1 and 2 and two Company rows. Name and
    // abbreviation both take the company text.
    const auto companyCode = [&](const QString &name) {
        const auto found = companies.constFind(name);
        if (found != companies.cend())
            return *found;
        const int code = int(companies.size()) + 1;
        companies.insert(name, code);
        data.companies.append({code, name, name});
        return code;
    };
    for (auto it = m_stations.cbegin(); it != m_stations.cend(); ++it) {
        const auto &[area, line, code] = it.key();
        const RailStation &s = it.value();
        // Coordinates are looked up by the station's texts, not its codes; a miss leaves latitude,
        // longitude and number empty.
        const Coordinates *c = m_coordinates.find(s.company, s.line, s.station);
        StationRow row{area, line, code, companyCode(s.company), s.line, s.station, {}, {}, {}, s.note};
        if (c) {
            row.latitude = c->latitude;
            row.longitude = c->longitude;
            row.number = c->number;
            ++summary.withCoordinates;
        }
        data.stations.append(row);
    }
    for (auto it = m_stops.cbegin(); it != m_stops.cend(); ++it) {
        const BusStop &s = it.value();
        data.busStops.append({it.key().first, it.key().second, companyCode(s.company), s.line, s.stop, {}, s.note});
    }
    data.versions.append({version, day});
    summary.stations = int(data.stations.size());
    summary.busStops = int(data.busStops.size());
    summary.companies = int(data.companies.size());
    return data;
}

std::optional<BuildSummary> StationDbBuilder::write(const QString &out, int version, const QString &date,
                                                    QString *error)
{
    BuildSummary summary;
    const auto data = tables(version, date, summary, error);
    if (!data)
        return std::nullopt;

    // Build beside the target and move it into place at the end, so a failed build never
    // leaves a half-written database where the program looks for one.
    const QString part = out + QStringLiteral(".part");
    // A leftover .part from an earlier failure is removed so that Create mode finds no tables
    // there.
    QFile::remove(part);
    OdbcSession db;
    const bool written = db.open(QStringLiteral("Driver=SQLite3;Database=%1;").arg(connectAttributeValue(part)), error)
        && writeStationData(db, *data, WriteMode::Create, error);
    // The session is closed before the rename so the file is no longer held open through the
    // driver.
    db.close();
    if (!written) {
        QFile::remove(part);
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()), std::filesystem::path(out.toStdU16String()),
                            ec);
    if (ec) {
        QFile::remove(part);
        *error = QStringLiteral("cannot replace %1: %2").arg(out, QString::fromLocal8Bit(ec.message()));
        return std::nullopt;
    }
    return summary;
}

std::optional<BuildSummary> StationDbBuilder::writeTo(const QString &connectString, WriteMode mode, int version,
                                                      const QString &date, QString *error)
{
    BuildSummary summary;
    const auto data = tables(version, date, summary, error);
    if (!data)
        return std::nullopt;
    OdbcSession db;
    if (!db.open(connectString, error) || !writeStationData(db, *data, mode, error))
        return std::nullopt;
    return summary;
}

} // namespace kesora::stationdb
