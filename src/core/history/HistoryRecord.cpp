#include "core/history/HistoryRecord.h"

#include "core/base/LocalTime.h"

namespace kesora {

bool HistoryRecord::isCharge() const
{
    switch (processKind()) {
    case 2:
    case 20:
    case 21:
    case 31:
    case 73: return true;
    default: return false;
    }
}

PlaceLayout HistoryRecord::layoutFor(std::uint8_t terminalKind)
{
    switch (terminalKind) {
    case 5:
    case 31: return PlaceLayout::Bus;
    case 199:
    case 200: return PlaceLayout::Purchase;
    default: return PlaceLayout::Rail;
    }
}

std::optional<qint64> HistoryRecord::dateTime() const
{
    return makeLocalTime(year(), month(), day(), hour(), minute());
}

qint32 HistoryRecord::serial() const
{
    // Bytes 12-14 are a signed 24-bit number: read 12-15 as a signed 32-bit value and shift
    // arithmetically, which copies bit 7 of byte 12 into the top.
    const std::uint32_t raw = (std::uint32_t(m_bytes[12]) << 24) | (std::uint32_t(m_bytes[13]) << 16)
        | (std::uint32_t(m_bytes[14]) << 8) | m_bytes[15];
    return static_cast<qint32>(raw) >> 8;
}

} // namespace kesora
