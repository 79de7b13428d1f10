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
    bool operator==(const CompanyRow &) const = default;
};

struct StationRow
{
    int area = 0, line = 0, station = 0, company = 0;
    QString lineName, stationName;
    std::optional<double> latitude, longitude;
    QString number, note;
    bool operator==(const StationRow &) const = default;
};

struct BusStopRow
{
    int line = 0, stop = 0, company = 0;
    QString lineName, stopName, number, note;
    bool operator==(const BusStopRow &) const = default;
};

struct VersionRow
{
    std::optional<int> version;
    QDate date; ///< invalid for NULL
    bool operator==(const VersionRow &) const = default;
};

/// Which of the builder's own columns the tables carry. The program reads none of them, and a
/// station database made elsewhere (an office's existing one) may well lack them; the rows then
/// leave those fields empty.
struct ExtraColumns
{
    bool companyName = true; ///< Company.Name
    bool stationNote = true; ///< StationCode.Note
    bool busStopNote = true; ///< BusCode.Note
    bool operator==(const ExtraColumns &) const = default;
};

struct StationData
{
    QList<CompanyRow> companies;
    QList<StationRow> stations;
    QList<BusStopRow> busStops;
    QList<VersionRow> versions;
    ExtraColumns extras;
    bool operator==(const StationData &) const = default;
};

} // namespace kesora::stationdb
