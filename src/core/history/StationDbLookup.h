#pragma once

#include "core/history/StationLookup.h"
#include "core/station/CStationDb.h"

#include <QHash>
#include <QString>

namespace kesora {

class Notifier;

/// The message shown when an open station database cannot answer a look-up, with the driver's
/// message.
QString stationDbQueryFailedMessage(const QString &driverMessage);

/// The conversion's view of an open station database. The first look-up that the database
/// cannot run (an unreadable file, a missing table or column) is reported through the
/// notifier; the rest of the read then goes on quietly with the fallback names. Each station and
/// stop is asked of the database once: a month of trips names the same few places again and
/// again.
class StationDbLookup final : public StationLookup
{
public:
    StationDbLookup(CStationDb &db, Notifier &notifier)
        : m_db(db)
        , m_notifier(notifier)
    { }

    bool lookupStation(std::uint8_t area, std::uint8_t line, std::uint8_t station, StationInfo &info) override;
    bool lookupBusStop(qint32 line, qint32 stop, StationInfo &info) override;

private:
    bool reportFailure(bool found);

    CStationDb &m_db;
    Notifier &m_notifier;
    bool m_reported = false;
    QHash<quint32, FoundStation> m_stations; // by area, line and station code
    QHash<quint64, FoundStop> m_stops;       // by line and stop code
};

} // namespace kesora
