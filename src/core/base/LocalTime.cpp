#include "core/base/LocalTime.h"

#include <QString>

#include <ctime>

namespace kesora {

std::optional<qint64> makeLocalTime(int year, int month, int day, int hour, int minute)
{
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0
        || minute > 59)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1; // let the system decide daylight saving
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return std::nullopt;
    return static_cast<qint64>(t);
}

std::optional<std::tm> localCalendar(qint64 seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
#ifdef Q_OS_WIN
    if (localtime_s(&tm, &t) != 0)
        return std::nullopt;
#else
    if (!localtime_r(&t, &tm))
        return std::nullopt;
#endif
    return tm;
}

QString formatLocalTime(qint64 seconds, const char *pattern)
{
    const std::optional<std::tm> tm = localCalendar(seconds);
    if (!tm)
        return {};
    char buffer[128];
    const size_t n = std::strftime(buffer, sizeof buffer, pattern, &*tm);
    return QString::fromLocal8Bit(buffer, static_cast<qsizetype>(n));
}

} // namespace kesora
