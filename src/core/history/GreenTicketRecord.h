#pragma once

#include "core/history/HistoryRecord.h"

namespace kesora {

/// Block 0 of the green-ticket service (0x184B): the last green-car ticket bought with the card.
class GreenTicketRecord
{
public:
    GreenTicketRecord() = default;
    explicit GreenTicketRecord(const Block &bytes)
        : m_bytes(bytes)
    { }

    const Block &bytes() const { return m_bytes; }

    /// A zero "from" line code means the card holds no green ticket, whatever else is there.
    bool isPresent() const { return m_bytes[0] != 0; }

    int fromLineCode() const { return m_bytes[0]; }
    int fromStationCode() const { return m_bytes[1]; }
    int toLineCode() const { return m_bytes[2]; }
    int toStationCode() const { return m_bytes[3]; }
    int touchLineCode() const { return m_bytes[12]; }
    int touchStationCode() const { return m_bytes[13]; }
    /// Price in yen; the card stores tens of yen.
    int price() const { return m_bytes[9] * 10; }

    std::optional<qint64> purchaseTime() const { return timeAt(6); }
    /// The touch happens on the purchase date.
    std::optional<qint64> touchTime() const { return timeAt(14); }

private:
    std::optional<qint64> timeAt(int offset) const;

    Block m_bytes{};
};

} // namespace kesora
