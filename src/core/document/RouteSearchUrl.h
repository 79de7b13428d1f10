#pragma once

#include <QDateTime>
#include <QString>

namespace kesora {

/// The route-search address for a trip: `address` with its placeholders filled in, 入場駅 and
/// 出場駅 by the station names, 日付 by the trip's date ("MM/dd") and 時刻 by its time ("HH:mm";
/// empty for a trip at 00:00, which is how a record without a time of day is stored). Each value
/// keeps ASCII letters and digits, becomes "+" for a space and "%XX" for every other byte, the
/// bytes being Shift-JIS when the address says ie=Shift-JIS and UTF-8 otherwise.
QString RouteSearchUrl(const QString &address, const QString &entryStation, const QString &exitStation,
                       const QDateTime &trip);

} // namespace kesora
