#include "gui/form/DateSortKey.h"

#include "core/base/LocalTime.h"
#include "core/document/Entry.h"

#include <cstdio>

namespace kesora {

namespace {

// The longest "%06d" text of a 32-bit number: "-2147483648".
constexpr int kSerialPlaces = 11;

/// One base-12 digit per character of the text, '-' below '0' as in the character set, and
/// 0 past its end so that a shorter text sorts before a longer one it begins.
quint64 serialTextOrder(qint32 serial)
{
    char text[kSerialPlaces + 1];
    const int length = std::snprintf(text, sizeof text, "%06d", serial);
    quint64 key = 0;
    for (int i = 0; i < kSerialPlaces; ++i) {
        const unsigned digit = i >= length ? 0 : text[i] == '-' ? 1 : unsigned(text[i] - '0') + 2;
        key = key * 12 + digit;
    }
    return key;
}

} // namespace

std::optional<DateSortKey> DateSortKey::of(const Entry &entry)
{
    const std::optional<std::tm> tm = localCalendar(entry.dateTime);
    if (!tm)
        return std::nullopt;
    const qint64 year = qint64(tm->tm_year) + 1900;
    if (year < 1000 || year > 9999)
        return std::nullopt;
    return DateSortKey{qint32(year) * 10000 + (tm->tm_mon + 1) * 100 + tm->tm_mday, serialTextOrder(entry.serial)};
}

} // namespace kesora
