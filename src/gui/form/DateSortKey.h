#pragma once

#include <QtGlobal>

#include <compare>
#include <optional>

namespace kesora {

/// The order of the date column, without its text. The column sorts by the local day as shown,
/// "YYYY/MM/DD", followed by the serial number as "%06d", compared character by character.
/// The day as a number and the serial's characters as digits give that same order for every
/// day with a four-digit year; a day outside those years has text of another length, and the
/// text decides.
struct DateSortKey
{
    qint32 day = 0;     ///< year * 10000 + month * 100 + day of the month, local time
    quint64 serial = 0; ///< orders as the serial's "%06d" text does

    /// Nothing when the day of the time (seconds since 1970, shown in local time) has no
    /// four-digit year.
    static std::optional<DateSortKey> of(qint64 dateTime, qint32 serial);

    // The check takes the 0 the defaulted comparison is built on for a null pointer.
    friend auto operator<=>(const DateSortKey &, const DateSortKey &) = default; // NOLINT(modernize-use-nullptr)
};

} // namespace kesora
