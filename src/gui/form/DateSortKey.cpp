#include "gui/form/DateSortKey.h"

#include "core/base/LocalTime.h"

namespace kesora {

namespace {

// The longest "%06d" text of a 32-bit number: "-2147483648".
constexpr int kSerialPlaces = 11;

/// The characters of "%06d" (a minus sign, then the digits with zeros in front up to six
/// characters in all) as base-12 digits: '-' below '0' as in the character set, and 0 past the
/// end so that a shorter text sorts before a longer one it begins. Made without printf, which
/// would take as long as the rest of the sort.
quint64 serialTextOrder(qint32 serial)
{
    const bool negative = serial < 0;
    quint32 magnitude = negative ? 0U - quint32(serial) : quint32(serial);
    char digits[10];
    int count = 0;
    do {
        digits[count++] = char(magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    quint64 key = 0;
    int places = 0;
    const auto put = [&](unsigned code) {
        key = key * 12 + code;
        ++places;
    };
    if (negative)
        put(1);
    for (int zeros = 6 - int(negative) - count; zeros > 0; --zeros)
        put(2);
    while (count > 0)
        put(unsigned(digits[--count]) + 2);
    while (places < kSerialPlaces)
        put(0);
    return key;
}

} // namespace

std::optional<DateSortKey> DateSortKey::of(qint64 dateTime, qint32 serial)
{
    const std::optional<std::tm> tm = localCalendar(dateTime);
    if (!tm)
        return std::nullopt;
    const qint64 year = qint64(tm->tm_year) + 1900;
    if (year < 1000 || year > 9999)
        return std::nullopt;
    return DateSortKey{qint32(year) * 10000 + (tm->tm_mon + 1) * 100 + tm->tm_mday, serialTextOrder(serial)};
}

} // namespace kesora
