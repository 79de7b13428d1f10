#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kesora::stationdb {

/// The rows of the four station tables, as the builder writes them and a copy reads them.
/// An empty text is stored as NULL, except in Company, whose names are NOT NULL.
struct CompanyRow
{
    int code = 0;
    QString name, abbreviation;
};

struct StationRow
{
    int area = 0, line = 0, station = 0, company = 0;
    QString lineName, stationName;
    std::optional<double> latitude, longitude;
    QString number, note;
};

struct BusStopRow
{
    int line = 0, stop = 0, company = 0;
    QString lineName, stopName, number, note;
};

struct VersionRow
{
    std::optional<int> version;
    QDate date; ///< invalid for NULL
};

struct StationData
{
    QList<CompanyRow> companies;
    QList<StationRow> stations;
    QList<BusStopRow> busStops;
    QList<VersionRow> versions;
};

} // namespace kesora::stationdb
