#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace kesora {

/// IDm or PMm of a FeliCa card: 8 bytes in card order.
using FelicaId = std::array<std::uint8_t, 8>;
/// One 16-byte block as read from a card service.
using CardBlock = std::array<std::uint8_t, 16>;

/// A reader module: one way of reaching a FeliCa card (PC/SC reader or the FeliCa library).
/// Lives for one use. The defaults are those of a module that can do nothing.
class CReaderMod
{
public:
    virtual ~CReaderMod();

    virtual bool OpenReader();
    virtual bool CloseReader();
    /// True when a card answered the system code; IDm and PMm are then filled.
    virtual bool Polling(FelicaId &idm, FelicaId &pmm, std::uint16_t systemCode, std::uint8_t timeSlot, int reserved);
    /// Reads blocks 0, 1, ... of one service, at most count, appending each to blocks. Stops at
    /// the first block whose bytes 0 and 1 are both 0 without keeping it. On failure the list is
    /// emptied and the result is false.
    virtual bool ReadBlocks(const FelicaId &idm, std::uint16_t serviceCode, std::uint16_t systemCode,
                            QList<CardBlock> &blocks, std::uint8_t count);
    virtual bool IsAvailable();
    virtual bool IsOpened();
    virtual QString GetReaderName();
    virtual std::uint32_t GetVersionNumber();
    virtual bool IsReaderAlive();
    virtual bool SetReaderParam(std::uint8_t value);
    virtual bool SetupReaderMode(int mode);
    virtual bool GetReaderParam(std::uint8_t &value);

protected:
    CReaderMod() = default;
    CReaderMod(const CReaderMod &) = delete;
    CReaderMod &operator=(const CReaderMod &) = delete;

    /// Bytes 0 and 1 both zero: an unused slot that ends the service's records.
    static bool IsEndBlock(const CardBlock &block) { return block[0] == 0 && block[1] == 0; }
};

} // namespace kesora
