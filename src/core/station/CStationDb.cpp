#include "core/station/CStationDb.h"

#include "core/base/LeadingInteger.h"
#include "core/document/Entry.h"
#include "core/station/ConnectString.h"
#include "core/station/OdbcConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// i18n: data texts (names of unknown stations and stops are stored in the claim's entries)
namespace kesora {

const QString CStationDb::kUnknownStation = QStringLiteral("未登録");

CStationDb::CStationDb()
    : CStationDb(std::make_unique<OdbcConnection>())
{ }

CStationDb::CStationDb(std::unique_ptr<DbConnection> connection)
    : m_connection(std::move(connection))
{ }

CStationDb::~CStationDb()
{
    Close();
}

QString CStationDb::ConnectText(const QString &connectString, const QString &password)
{
    // No password: the driver's own means give it (a DSN's entry, ~/.pgpass); even an empty
    // PWD attribute would override them.
    if (password.isEmpty())
        return connectString;
    // A string without its closing ";" would otherwise swallow the password attribute.
    QString text = connectString;
    if (!text.endsWith(u';'))
        text += u';';
    return text + QStringLiteral("PWD=") + connectAttributeValue(password);
}

bool CStationDb::OpenStationDb(const QString &connectString, const QString &password)
{
    if (connectString.isEmpty())
        return false;
    DbError error;
    if (!m_connection->open(ConnectText(connectString, password), error)) {
        // Drivers tell a missing file poorly ("connect failed"); say which file is missing.
        const QString file = connectFilePath(connectString);
        if (!file.isEmpty() && !QFileInfo::exists(file)) {
            error.text = QCoreApplication::translate("kesora::CStationDb", "ファイルが見つかりません: %1\n%2")
                             .arg(QDir::toNativeSeparators(file), error.text);
        }
        m_lastError = error;
        return false;
    }
    return true;
}

void CStationDb::Close()
{
    m_connection->close();
}

bool CStationDb::IsOpen() const
{
    return m_connection->isOpen();
}

DbConnection::QueryResult CStationDb::RunQuery(const QString &sql, QList<DbValue> &row)
{
    DbError error;
    const DbConnection::QueryResult result = m_connection->queryFirstRow(sql, row, error);
    m_lastQueryFailed = result == DbConnection::QueryResult::Failed;
    if (result == DbConnection::QueryResult::NoRow || m_lastQueryFailed)
        m_lastError = error;
    return result;
}

bool CStationDb::LookupStation(quint8 areaCode, quint8 lineCode, quint8 stationCode, QString &stationName,
                               QString &lineName, QString &companyName, double &latitude, double &longitude,
                               QString &stationNumber)
{
    const QString sql
        = QStringLiteral(
              "SELECT StationCode.StationName, StationCode.LineName, Company.Abbreviation, StationCode.Latitude, "
              "StationCode.Longitude, StationCode.Number FROM StationCode INNER JOIN Company ON "
              "StationCode.CompanyCode = Company.Code WHERE (((StationCode.AreaCode)=%1) AND "
              "((StationCode.LineCode)=%2) AND ((StationCode.StationCode)=%3));")
              .arg(areaCode)
              .arg(lineCode)
              .arg(stationCode);
    QList<DbValue> row;
    switch (RunQuery(sql, row)) {
    case DbConnection::QueryResult::NotOpened: return false;
    case DbConnection::QueryResult::NoRow:
    case DbConnection::QueryResult::Failed:
        stationName = kUnknownStation;
        lineName.clear();
        companyName.clear();
        return false;
    case DbConnection::QueryResult::Row: break;
    }
    row.resize(6);
    stationName = ColumnText(row[0]);
    lineName = ColumnText(row[1]);
    companyName = ColumnText(row[2]);
    latitude = ColumnDouble(row[3]);
    longitude = ColumnDouble(row[4]);
    stationNumber = ColumnText(row[5]);
    return true;
}

bool CStationDb::LookupStation(StationInfo &station)
{
    return LookupStation(station.areaCode, quint8(station.lineCode), quint8(station.stationCode), station.stationName,
                         station.lineName, station.companyName, station.latitude, station.longitude,
                         station.stationNumber);
}

bool CStationDb::LookupBusStop(qint32 busLineCode, qint32 busStopCode, QString &stopName, QString &lineName,
                               QString &companyName, QString &number)
{
    const QString sql
        = QStringLiteral(
              "SELECT BusCode.BusStationName, BusCode.BusLineName, Company.Abbreviation, BusCode.Number FROM "
              "BusCode INNER JOIN Company ON BusCode.CompanyCode = Company.Code WHERE "
              "(((BusCode.BusLineCode)=%1) AND ((BusCode.BusStationCode)=%2));")
              .arg(busLineCode)
              .arg(busStopCode);
    QList<DbValue> row;
    switch (RunQuery(sql, row)) {
    case DbConnection::QueryResult::NotOpened: return false;
    case DbConnection::QueryResult::NoRow:
    case DbConnection::QueryResult::Failed:
        stopName = QStringLiteral("未：%1").arg(busStopCode);
        lineName = QStringLiteral("未：%1").arg(busLineCode);
        return false;
    case DbConnection::QueryResult::Row: break;
    }
    row.resize(4);
    stopName = ColumnText(row[0]);
    lineName = ColumnText(row[1]);
    companyName = ColumnText(row[2]);
    number = ColumnText(row[3]);
    return true;
}

bool CStationDb::LookupBusStop(StationInfo &stop)
{
    return LookupBusStop(stop.lineCode, stop.stationCode, stop.stationName, stop.lineName, stop.companyName,
                         stop.stationNumber);
}

bool CStationDb::QueryDbVersion(qint32 &version, QString &date)
{
    QList<DbValue> row;
    switch (RunQuery(QStringLiteral("SELECT Version.Version, Version.Date FROM Version;"), row)) {
    case DbConnection::QueryResult::NotOpened: return false;
    case DbConnection::QueryResult::NoRow:
    case DbConnection::QueryResult::Failed: return false;
    case DbConnection::QueryResult::Row: break;
    }
    row.resize(2);
    version = leadingInteger(ColumnText(row[0]));
    date = ColumnText(row[1]);
    return true;
}

QString CStationDb::GetDbVersionText(const QString &connectString, const QString &password)
{
    Close();
    if (!OpenStationDb(connectString, password))
        return QString();
    qint32 version = 0;
    QString date;
    const bool ok = QueryDbVersion(version, date);
    Close();
    if (!ok || date.isEmpty())
        return QString();
    return QStringLiteral("%1(%2)").arg(version).arg(date);
}

QString ProbeStationDb(const QString &connectString, const QString &password)
{
    return CStationDb().GetDbVersionText(connectString, password);
}

} // namespace kesora
