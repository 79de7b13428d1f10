#pragma once

#include "core/card/CPcscMod.h"

#include <optional>

namespace kesora {

/// A PC/SC reader that passes the card's own FeliCa frames through (PC/SC Part 3 readers, the
/// ACR122U): polling and block reads are FeliCa commands, several blocks per read. Every
/// operation runs in one transaction and one reader session; a lost card or a failed exchange
/// is a failed operation, never an empty history.
class CFelicaFrameMod : public CPcscMod
{
public:
    /// Blocks asked for in one Read Without Encryption; a card that refuses that many is read
    /// one block at a time.
    static constexpr int kBlocksPerRead = 4;

    using CPcscMod::CPcscMod;

    bool Polling(FelicaId &idm, FelicaId &pmm, std::uint16_t systemCode, std::uint8_t timeSlot, int reserved) override;
    bool ReadBlocks(const FelicaId &idm, std::uint16_t serviceCode, std::uint16_t systemCode, QList<CardBlock> &blocks,
                    std::uint8_t count) override;
    /// The reader's own name: these readers have no vendor escape for a firmware version.
    QString GetReaderName() override { return m_readerName; }
    std::uint32_t GetVersionNumber() override { return 0; }
    /// No operating mode to set: nothing is sent.
    bool SetupReaderMode(int mode) override;
    bool SetReaderParam(std::uint8_t) override { return false; }
    bool GetReaderParam(std::uint8_t &) override { return false; }
    bool PollSystem(std::uint16_t systemCode) override;
    bool GetCardId(FelicaId &, FelicaId &) override { return false; }

protected:
    /// Opens the reader's session for FeliCa frames; false when the reader refused it.
    virtual bool OpenFrames() { return true; }
    /// Closes that session; called after every OpenFrames, whatever happened.
    virtual void CloseFrames() { }
    /// Sends one frame to the card and returns the card's answer frame, or nothing when the
    /// exchange failed or the card did not answer.
    virtual std::optional<QByteArray> Transceive(const QByteArray &frame) = 0;
    /// The card's polling answer for a system code; by default a Polling frame.
    virtual std::optional<QByteArray> PollCard(std::uint16_t systemCode);

private:
    /// Runs work inside one transaction and one session, closing both on every path.
    template<typename Work> bool InSession(Work work);
    bool ReadService(const FelicaId &idm, std::uint16_t serviceCode, QList<CardBlock> &blocks, int count);
};

} // namespace kesora
