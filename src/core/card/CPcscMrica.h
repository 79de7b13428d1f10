/*
 * Declares the reader family that wraps FeliCa frames in an FF AB pass-through APDU. It overrides
 * polling, block reading, the parameter escapes and the mode values, and keeps the base class's
 * connection, transaction and status tracking.
 */
#pragma once

#include "core/card/CPcscMod.h"

namespace kesora {

/// The Circle family (reader type 8): FeliCa frames travel inside the FF AB pass-through APDU.
class CPcscMrica : public CPcscMod
{
public:
    explicit CPcscMrica(const QString &readerName, PcscApi &pcsc = systemPcscApi())
        : CPcscMod(readerName, pcsc)
    { }

    bool Polling(FelicaId &idm, FelicaId &pmm, std::uint16_t systemCode, std::uint8_t timeSlot, int reserved) override;
    bool ReadBlocks(const FelicaId &idm, std::uint16_t serviceCode, std::uint16_t systemCode, QList<CardBlock> &blocks,
                    std::uint8_t count) override;
    bool SetReaderParam(std::uint8_t value) override;
    bool GetReaderParam(std::uint8_t &value) override;
    bool PollSystem(std::uint16_t systemCode) override;

protected:
    // Mode 0 gives 0x01 and any other mode gives 0x0C; the base SetupReaderMode sends this value
    // through SetReaderParam.
    std::uint8_t ModeValue(int mode) const override { return mode == 0 ? 0x01 : 0x0C; }

private:
    // The one polling APDU that both PollSystem and Polling send.
    static QByteArray PassThroughPolling(std::uint16_t systemCode);
};

} // namespace kesora
