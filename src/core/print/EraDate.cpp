/*
 * Turns Gregorian dates into Japanese era years and puts them into date formats. The era table is
 * searched newest first, and the first era whose start day is not after the date wins.
 */
#include "core/print/EraDate.h"

#include "core/base/LocalTime.h"

#include "core/print/StrfTime.h"

#include <array>
#include <ctime>

// i18n: data texts (era names printed on the form)
namespace kesora {

namespace {

struct Era
{
    int year;
    int month;
    int day;
    const char16_t *name;
};

// First days of the eras, newest first.
constexpr std::array<Era, 5> kEras{{
    {2019, 5, 1, u"令和"},
    {1989, 1, 8, u"平成"},
    {1926, 12, 25, u"昭和"},
    {1912, 7, 30, u"大正"},
    {1868, 1, 1, u"明治"},
}};

// Compares year, then month, then day, so 2019-04-30 is before 2019-05-01.
bool onOrAfter(int y, int m, int d, const Era &era)
{
    if (y != era.year)
        return y > era.year;
    if (m != era.month)
        return m > era.month;
    return d >= era.day;
}

} // namespace

QString EraYearText(int year, int month, int day)
{
    // Dates before every start day fall back to the last entry and are counted from 1868.
    const Era *era = &kEras.back();
    for (const Era &e : kEras) {
        if (onOrAfter(year, month, day, e)) {
            era = &e;
            break;
        }
    }
    // For 2019-04-30 the era found is 平成: 2019 − 1989 + 1 = 31, giving "平成31". For 2019-05-01 the
    // era is 令和 with year 1, giving "令和元".
    const int eraYear = year - era->year + 1;
    const QString name = QString::fromUtf16(era->name);
    return eraYear == 1 ? name + u'元' : name + QString::number(eraYear);
}

QString FormatEraDate(const QString &dateFormat, qint64 time)
{
    const std::optional<std::tm> tm = localCalendar(time);
    // A time that cannot be turned into a local calendar date yields empty text.
    if (!tm)
        return {};
    QString format = dateFormat;
    // tm_year counts from 1900 and tm_mon from 0. %E is replaced before FormatStrfTime sees the
    // format.
    format.replace(QStringLiteral("%E"), EraYearText(tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday));
    return FormatStrfTime(format, *tm);
}

} // namespace kesora
