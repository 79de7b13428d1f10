#pragma once

#include "core/document/Entry.h"

#include <cstdint>

namespace kesora {

/// What the history conversion needs of an open station database. A failed look-up still
/// fills the fallback names ("未登録", "未：<code>") and returns false.
class StationLookup
{
public:
    virtual ~StationLookup() = default;

    /// Fills station name, line name, company, latitude, longitude and station number.
    virtual bool lookupStation(std::uint8_t area, std::uint8_t line, std::uint8_t station, StationInfo &info) = 0;
    /// Fills stop name, line name, company and number (no coordinates for stops).
    virtual bool lookupBusStop(qint32 line, qint32 stop, StationInfo &info) = 0;
};

} // namespace kesora
