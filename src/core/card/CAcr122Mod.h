#pragma once

#include "core/card/CFelicaFrameMod.h"

namespace kesora {

/// The ACS ACR122U: its direct-transmit pseudo-APDU (FF 00 00 00) carries commands of its
/// contactless chip, a PN532. Polling lists a FeliCa target at 212 kbit/s with the system code
/// as polling payload; block reads pass the card's frames through.
class CAcr122Mod : public CFelicaFrameMod
{
public:
    using CFelicaFrameMod::CFelicaFrameMod;

protected:
    std::optional<QByteArray> Transceive(const QByteArray &frame) override;
    std::optional<QByteArray> PollCard(std::uint16_t systemCode) override;

private:
    /// One chip command (D4 …) in the direct-transmit APDU; the chip's answer (D5 …) when the
    /// reader said 90 00 and the answer is the one to this command.
    std::optional<QByteArray> Chip(const QByteArray &chipCommand);
};

namespace acr122 {
/// The direct-transmit APDU around one chip command.
QByteArray directTransmit(const QByteArray &chipCommand);
} // namespace acr122

} // namespace kesora
