#pragma once

#include "core/station/DbConnection.h"

#include <QString>

#include <memory>

namespace kesora {

struct StationInfo;

/// What a station look-up found.
struct FoundStation
{
    bool found = false;
    QString stationName;
    QString lineName;
    QString companyName;
    double latitude = 0.0;
    double longitude = 0.0;
    QString stationNumber;

    /// Writes the look-up into info: all of it when found; else the names that say the
    /// station is unknown, coordinates and number staying as they were; nothing when no query
    /// could run.
    void fill(StationInfo &info) const;
};

/// What a bus-stop look-up found.
struct FoundStop
{
    bool found = false;
    QString stopName;
    QString lineName;
    QString companyName;
    QString number;

    /// As FoundStation::fill: the stop's name goes to stationName and its number to stationNumber;
    /// when not found only the two names are written, company and number stay.
    void fill(StationInfo &info) const;
};

/// One connection to the station database: station and bus-stop names, coordinates and
/// numbers looked up by their card codes, and the database version. Short-lived: open, look
/// up, close. Every look-up is a fresh query.
class CStationDb
{
public:
    /// Name given to a station the database does not hold.
    static const QString kUnknownStation; // "未登録"

    CStationDb();
    /// Works over the given connection (tests); the default is ODBC.
    explicit CStationDb(std::unique_ptr<DbConnection> connection);
    ~CStationDb();
    CStationDb(const CStationDb &) = delete;
    CStationDb &operator=(const CStationDb &) = delete;

    /// Connects read-only with the connection string followed by "PWD=" and the password (none
    /// when the password is empty), never with a driver dialog. An empty connection string
    /// fails at once.
    bool OpenStationDb(const QString &connectString, const QString &password);
    void Close();
    bool IsOpen() const;

    /// The station's row. When the station is missing or the query fails: not found, the name
    /// "未登録", empty line and company; without an open connection: not found and no names.
    FoundStation LookupStation(quint8 areaCode, quint8 lineCode, quint8 stationCode);
    /// Looks up the codes of a StationInfo and fills it (FoundStation::fill).
    bool LookupStation(StationInfo &station);

    /// The stop's row. When the stop is missing or the query fails: not found, the names
    /// "未：<stop code>" and "未：<line code>"; without an open connection: not found and no names.
    FoundStop LookupBusStop(qint32 busLineCode, qint32 busStopCode);
    /// Looks up the bus line code in lineCode and the stop code in stationCode and fills the
    /// StationInfo (FoundStop::fill).
    bool LookupBusStop(StationInfo &stop);

    bool QueryDbVersion(qint32 &version, QString &date);
    /// Opens, reads the version and closes: "12(20230401)", or the empty text.
    QString GetDbVersionText(const QString &connectString, const QString &password);

    const QString &LastErrorText() const { return m_lastError.text; }
    qint16 LastErrorCode() const { return m_lastError.code; }
    /// Whether the last query failed in the database (an unreadable file, a missing table or
    /// column) rather than finding no row; the last error then holds the driver's message.
    bool LastQueryFailed() const { return m_lastQueryFailed; }

    /// The text actually handed to the driver for a connection string and password; with no
    /// password, the connection string as it stands.
    static QString ConnectText(const QString &connectString, const QString &password);

private:
    /// Runs a query, keeping its error as the last error when it gives no row.
    DbConnection::QueryResult RunQuery(const QString &sql, QList<DbValue> &row);

    std::unique_ptr<DbConnection> m_connection;
    DbError m_lastError;
    bool m_lastQueryFailed = false;
};

/// Opens a station database of its own, reads the version and closes: the way loading the
/// settings tests a stored connection string (AppSettings::LoadSettings).
QString ProbeStationDb(const QString &connectString, const QString &password);

} // namespace kesora
