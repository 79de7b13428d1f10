#pragma once

#include "core/card/CReaderMod.h"
#include "core/card/PcscApi.h"

namespace kesora {

/// A known contactless reader reached through PC/SC with the FF 40 / FF 46 pseudo-APDUs
/// (reader types 1, 6 and 7); the base of the other PC/SC families.
class CPcscMod : public CReaderMod
{
public:
    /// Establishes a PC/SC context; on failure the module keeps no context and no name.
    explicit CPcscMod(const QString &readerName, PcscApi &pcsc = systemPcscApi());
    ~CPcscMod() override;

    bool OpenReader() override;
    bool CloseReader() override;
    bool Polling(FelicaId &idm, FelicaId &pmm, std::uint16_t systemCode, std::uint8_t timeSlot, int reserved) override;
    bool ReadBlocks(const FelicaId &idm, std::uint16_t serviceCode, std::uint16_t systemCode, QList<CardBlock> &blocks,
                    std::uint8_t count) override;
    bool IsAvailable() override { return true; }
    bool IsOpened() override { return m_context != 0; }
    QString GetReaderName() override;
    std::uint32_t GetVersionNumber() override;
    bool IsReaderAlive() override { return false; }
    bool SetReaderParam(std::uint8_t value) override;
    bool SetupReaderMode(int mode) override;
    bool GetReaderParam(std::uint8_t &value) override;

    virtual bool GetCardId(FelicaId &idm, FelicaId &pmm);
    virtual bool PollSystem(std::uint16_t systemCode);

protected:
    /// What one block-read response means for the read as a whole.
    enum class BlockReply { End, Failed, Block };
    /// Sorts one block-read response: a set status flag ends the records; a bad or short
    /// response fails; an empty block ends the history; otherwise the block (16 bytes at
    /// dataOffset) is appended.
    static BlockReply TakeBlock(bool good, bool statusSet, const QByteArray &response, int dataOffset,
                                QList<CardBlock> &blocks);
    /// The parameter value SetupReaderMode sends for mode 0 (normal) and mode 1 (reading).
    virtual std::uint8_t ModeValue(int mode) const { return mode == 0 ? 0x1B : 0xFF; }

    /// Connects in shared mode (T=0 or T=1) unless a card handle is held.
    bool EnsureCardConnection();
    /// One exchange inside its own transaction; true for a good response (ends in 90 00).
    bool Transmit(const QByteArray &command, int receiveSize, QByteArray *response);
    /// One exchange inside the caller's transaction; status receives the PC/SC result.
    bool Exchange(const QByteArray &command, int receiveSize, QByteArray *response, PcscStatus *status = nullptr);
    bool BeginTransaction();
    void EndTransaction();
    /// One SCardControl with the escape control code; the output is ignored unless asked for.
    bool Escape(const QByteArray &input, int outputSize = 256, QByteArray *output = nullptr);

    static QByteArray PollingCommand(std::uint16_t systemCode);

    PcscApi &m_pcsc;
    QString m_readerName;
    PcscContext m_context = 0;
    PcscCard m_card = 0;

private:
    void NoteStatus(PcscStatus status);
    bool RenewContext();

    // Set when the service refused a call on the held connection (card removed, reset, cut off
    // mid-exchange, protocol lost): such a handle may never work again, so the next Polling
    // connects afresh instead of failing until the module dies.
    bool m_cardLost = false;
    // Set when a call failed because the context itself is gone (the service stopped or was
    // restarted under us): a new connection on it can never work, so the next Polling makes a
    // new context first.
    bool m_contextLost = false;
};

} // namespace kesora
