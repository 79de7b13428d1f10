#pragma once

#include "stationdb/StationData.h"
#include "stationdb/StationDataIo.h"
#include "stationdb/StationTables.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kesora::stationdb {

/// What a build put into the database and what it left out.
struct BuildSummary
{
    int stations = 0;
    int busStops = 0;
    int companies = 0;
    int withCoordinates = 0;
    SkipReport skipped;
    QStringList inputs; ///< one line per input file: rows, code base, encoding
};

/// Builds a station database (tables StationCode, BusCode, Company, Version) from the public
/// station-code tables, in a SQLite file or in any database reached over ODBC. Later inputs win
/// over earlier ones.
class StationDbBuilder
{
public:
    bool addStations(const QString &path, CodeBase base, QString *error);
    bool addBusStops(const QString &path, CodeBase base, QString *error);
    bool setCoordinates(const QString &path, QString *error);

    /// Writes the database to `out`, replacing it only when the whole build succeeded.
    /// `date` is YYYYMMDD.
    std::optional<BuildSummary> write(const QString &out, int version, const QString &date, QString *error);
    /// Writes the tables through an ODBC connection string, in one transaction.
    std::optional<BuildSummary> writeTo(const QString &connectString, WriteMode mode, int version, const QString &date,
                                        QString *error);

    /// The rows the inputs give, with the summary of what went in.
    std::optional<StationData> tables(int version, const QString &date, BuildSummary &summary, QString *error) const;

private:
    QMap<RailKey, RailStation> m_stations;
    QMap<BusKey, BusStop> m_stops;
    CoordinateTable m_coordinates;
    BuildSummary m_summary;
};

} // namespace kesora::stationdb
