#pragma once

#include "core/card/BerTlv.h"
#include "core/card/CFelicaFrameMod.h"

namespace kesora {

/// A reader of the PC/SC Part 3 supplement (transparent exchange): the Sony RC-S300 and
/// RC-S660/U, and any contactless reader that presents a FeliCa card with the Part 3 ATR and
/// answers these commands. FeliCa frames travel in FF C2 pseudo-APDUs inside a transparent
/// session; answers are BER-TLV data objects after the generic error status.
class CPcscTransparentMod : public CFelicaFrameMod
{
public:
    /// Time the reader waits for the card's answer to one frame, in microseconds.
    static constexpr std::uint32_t kFrameTimeoutMicroseconds = 100000;

    using CFelicaFrameMod::CFelicaFrameMod;

    /// True when the reader behind card answers a transparent session (started and ended at
    /// once, in one transaction).
    static bool AnswersPart3(PcscApi &pcsc, PcscCard card);

protected:
    bool OpenFrames() override;
    void CloseFrames() override;
    std::optional<QByteArray> Transceive(const QByteArray &frame) override;
};

namespace part3 {
QByteArray startSession();
QByteArray endSession();
QByteArray switchToFelica();
QByteArray transceive(const QByteArray &frame, std::uint32_t timeoutMicroseconds);
/// The data objects after a good generic error status (C0 with 00 90 00) in a response that
/// ends in 90 00; nothing for any other response.
std::optional<QList<BerTlvObject>> goodObjects(const QByteArray &response);
} // namespace part3

} // namespace kesora
