#pragma once

#include <QString>

namespace kesora {

/// The Japanese era and year of a calendar date: "令和6", "令和元" (first year), "平成31".
/// Dates before 1868 are counted in Meiji years as well.
QString EraYearText(int year, int month, int day);

/// A date format with "%E" standing for the era year, applied to a stored time in local time:
/// "%E年%#m月%#d日" prints 2024-04-05 as "令和6年4月5日". See FormatStrfTime for the rest.
QString FormatEraDate(const QString &dateFormat, qint64 time);

} // namespace kesora
