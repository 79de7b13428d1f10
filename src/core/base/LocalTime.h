#pragma once

#include <QtGlobal>

#include <ctime>
#include <optional>

namespace kesora {

/// Builds a local calendar time (daylight saving decided by the system) as seconds since the
/// epoch. Refuses year < 1970, month outside 1..12, day outside 1..31, hour outside 0..23,
/// minute outside 0..59; a day past the month's end rolls into the next month (31 April is 1 May).
std::optional<qint64> makeLocalTime(int year, int month, int day, int hour = 0, int minute = 0);

/// The calendar fields of a stored time in local time; nothing when the system cannot convert it.
std::optional<std::tm> localCalendar(qint64 seconds);

/// Formats a stored time in local time with a strftime pattern ("%y%m%d-%H%M%S" ...).
QString formatLocalTime(qint64 seconds, const char *pattern);

} // namespace kesora
