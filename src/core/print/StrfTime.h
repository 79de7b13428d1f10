#pragma once

#include <QString>

#include <ctime>

namespace kesora {

/// Longest result a date format may give; a longer one gives empty text.
inline constexpr int kMaxDateTextLength = 127;

/// strftime as the Windows C run time formats dates for a Japanese user, independent of the
/// process locale: Japanese week-day and month names, "午前"/"午後", the "%#x" long date, and
/// the '#' flag that drops leading zeros ("%#m"). An unknown conversion, a lone '%' at the end
/// or a result longer than kMaxDateTextLength gives empty text, as the run time does.
QString FormatStrfTime(const QString &format, const std::tm &time);

} // namespace kesora
