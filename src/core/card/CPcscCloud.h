#pragma once

#include "core/card/CPcscMod.h"

namespace kesora {

/// The Identiv family (reader types 2 to 5): the base commands, its own parameter escapes.
class CPcscCloud : public CPcscMod
{
public:
    explicit CPcscCloud(const QString &readerName, PcscApi &pcsc = systemPcscApi())
        : CPcscMod(readerName, pcsc)
    { }

    bool SetReaderParam(std::uint8_t value) override;
    bool GetReaderParam(std::uint8_t &value) override;

protected:
    std::uint8_t ModeValue(int mode) const override { return mode == 0 ? 0xFF : 0x60; }
};

} // namespace kesora
