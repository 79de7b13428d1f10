#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kesora::stationdb {

/// How the code columns of a table are written.
enum class CodeBase { Auto, Hex, Decimal };

struct RailStation
{
    QString company, line, station, note;
};

struct BusStop
{
    QString company, line, stop, note;
};

struct Coordinates
{
    double latitude = 0.0;
    double longitude = 0.0;
    QString number;
};

/// Why rows were left out, with a few examples to show the user.
struct SkipReport
{
    QMap<QString, int> reasons;
    QStringList examples;
    int total = 0;

    void add(const QString &file, int line, const QString &reason);
};

/// What one table file gave.
struct TableInfo
{
    int rows = 0;
    bool hex = false;
    bool cp932 = false;
};

using RailKey = std::tuple<int, int, int>; // area, line, station
using BusKey = std::pair<int, int>;        // bus line (operator), stop

/// Reads a rail table (area, line, station, company, line, station, note) into `stations`;
/// a key already there is replaced. Nothing when the file cannot be read, with the reason.
std::optional<TableInfo> readRailTable(const QString &path, CodeBase base, QMap<RailKey, RailStation> &stations,
                                       SkipReport &skipped, QString *error);
/// Reads a bus table (bus line code, stop code, company, line, stop, note) into `stops`.
std::optional<TableInfo> readBusTable(const QString &path, CodeBase base, QMap<BusKey, BusStop> &stops,
                                      SkipReport &skipped, QString *error);

/// A table of coordinates and station numbers: company, line, station, latitude, longitude,
/// number. Looked up by all three names, or by company and station name when that is unique.
class CoordinateTable
{
public:
    std::optional<TableInfo> read(const QString &path, SkipReport &skipped, QString *error);
    const Coordinates *find(const QString &company, const QString &line, const QString &station) const;
    bool isEmpty() const { return m_exact.isEmpty(); }

private:
    QMap<QStringList, Coordinates> m_exact;
    QMap<QStringList, QList<Coordinates>> m_byStation;
};

} // namespace kesora::stationdb
