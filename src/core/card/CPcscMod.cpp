#include "core/card/CPcscMod.h"

namespace kesora {

namespace {

QByteArray bytes(std::initializer_list<std::uint8_t> values)
{
    QByteArray result;
    for (std::uint8_t value : values)
        result.append(static_cast<char>(value));
    return result;
}

bool isGood(PcscStatus status, const QByteArray &response)
{
    return status == pcsc::Success && response.size() >= 2
        && static_cast<std::uint8_t>(response.at(response.size() - 2)) == 0x90
        && static_cast<std::uint8_t>(response.at(response.size() - 1)) == 0x00;
}

std::uint8_t at(const QByteArray &data, int index)
{
    return static_cast<std::uint8_t>(data.at(index));
}

// The context, not only the card connection, is dead. pcsc-lite: the socket to a pcscd that
// stopped or restarted fails (NoService, CommError) and a context it dropped is unknown
// (InvalidHandle); Windows answers ServiceStopped or InvalidHandle after the service restarts.
bool isContextGone(PcscStatus status)
{
    return status == pcsc::NoService || status == pcsc::ServiceStopped || status == pcsc::CommError
        || status == pcsc::InvalidHandle;
}

} // namespace

CPcscMod::CPcscMod(const QString &readerName, PcscApi &pcsc)
    : m_pcsc(pcsc)
{
    PcscContext context = 0;
    if (m_pcsc.establishContext(&context) == pcsc::Success) {
        m_context = context;
        m_readerName = readerName;
    }
}

CPcscMod::~CPcscMod()
{
    if (m_card != 0)
        m_pcsc.disconnect(m_card, pcsc::Disposition::Leave);
    if (m_context != 0)
        m_pcsc.releaseContext(m_context);
}

bool CPcscMod::OpenReader()
{
    if (m_context != 0)
        return true;
    PcscContext context = 0;
    if (m_pcsc.establishContext(&context) != pcsc::Success)
        return false;
    m_context = context;
    m_contextLost = false;
    return true;
}

bool CPcscMod::CloseReader()
{
    if (m_context != 0)
        m_pcsc.releaseContext(m_context);
    m_context = 0;
    return true;
}

QByteArray CPcscMod::PollingCommand(std::uint16_t systemCode)
{
    return bytes({0xFF, 0x40, 0x00, 0x00, 0x04, static_cast<std::uint8_t>(systemCode >> 8),
                  static_cast<std::uint8_t>(systemCode & 0xFF), 0x01, 0x00});
}

bool CPcscMod::PollSystem(std::uint16_t systemCode)
{
    QByteArray response;
    return Transmit(PollingCommand(systemCode), 256, &response);
}

bool CPcscMod::GetCardId(FelicaId &idm, FelicaId &pmm)
{
    QByteArray response;
    if (!Transmit(bytes({0xFF, 0x40, 0x00, 0x00, 0x04, 0xFF, 0xFF, 0x00, 0x00}), 30, &response))
        return false;
    if (response.size() < 16 + 2)
        return false; // a good status word without the IDm and PMm is no card ID
    for (int i = 0; i < 8; ++i) {
        idm[i] = at(response, i);
        pmm[i] = at(response, 8 + i);
    }
    return true;
}

bool CPcscMod::Polling(FelicaId &idm, FelicaId &pmm, std::uint16_t systemCode, std::uint8_t, int)
{
    if (!EnsureCardConnection())
        return false;
    return PollSystem(systemCode) && GetCardId(idm, pmm);
}

CPcscMod::BlockReply CPcscMod::TakeBlock(bool good, bool statusSet, const QByteArray &response, int dataOffset,
                                         QList<CardBlock> &blocks)
{
    if (statusSet)
        return BlockReply::End;
    if (!good || response.size() < dataOffset + 16 + 2) {
        blocks.clear();
        return BlockReply::Failed;
    }
    CardBlock block;
    for (int b = 0; b < 16; ++b)
        block[b] = at(response, dataOffset + b);
    if (IsEndBlock(block))
        return BlockReply::End;
    blocks.append(block);
    return BlockReply::Block;
}

bool CPcscMod::ReadBlocks(const FelicaId &, std::uint16_t serviceCode, std::uint16_t systemCode,
                          QList<CardBlock> &blocks, std::uint8_t count)
{
    if (!BeginTransaction())
        return false;
    QByteArray response;
    // The card answered this system code when it was polled a moment ago: no answer now means
    // it left the reader (or the exchange failed), not that it holds no blocks.
    if (!Exchange(PollingCommand(systemCode), 256, &response)) {
        EndTransaction();
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const QByteArray command
            = bytes({0xFF, 0x46, 0x01, 0x01, 0x04, static_cast<std::uint8_t>(serviceCode & 0xFF),
                     static_cast<std::uint8_t>(serviceCode >> 8), 0x80, static_cast<std::uint8_t>(i)});
        const bool good = Exchange(command, 256, &response);
        // Status flag 1 (byte 8) set: the card has no such block, the records end here.
        const bool statusSet = good && response.size() >= 9 + 2 && at(response, 8) != 0;
        const BlockReply reply = TakeBlock(good, statusSet, response, 11, blocks);
        if (reply != BlockReply::Block) {
            EndTransaction();
            return reply == BlockReply::End;
        }
    }
    EndTransaction();
    return true;
}

std::uint32_t CPcscMod::GetVersionNumber()
{
    QByteArray output;
    if (!Escape(bytes({0x1E}), 40, &output) || output.size() < 2)
        return 0;
    return at(output, 0) * 100u + at(output, 1);
}

QString CPcscMod::GetReaderName()
{
    const qsizetype space = m_readerName.indexOf(QLatin1Char(' '));
    if (space < 0)
        return m_readerName;
    const std::uint32_t version = GetVersionNumber();
    if (version == 0)
        return m_readerName;
    return QStringLiteral("%1 %2.%3")
        .arg(m_readerName.left(space + 1))
        .arg(version / 100)
        .arg(version % 100, 2, 10, QLatin1Char('0'));
}

bool CPcscMod::SetReaderParam(std::uint8_t value)
{
    return Escape(bytes({0x95, value}));
}

bool CPcscMod::GetReaderParam(std::uint8_t &value)
{
    QByteArray output;
    if (!Escape(bytes({0x94}), 256, &output) || output.isEmpty())
        return false;
    value = at(output, 0);
    return true;
}

bool CPcscMod::SetupReaderMode(int mode)
{
    PcscCard card = 0;
    if (m_pcsc.connect(m_context, m_readerName, pcsc::Share::Direct, pcsc::NoProtocol, &card) != pcsc::Success)
        return false;
    m_card = card;
    SetReaderParam(ModeValue(mode)); // a reader that refuses the mode still reads cards
    m_pcsc.disconnect(m_card, pcsc::Disposition::Unpower);
    m_card = 0;
    return true;
}

bool CPcscMod::EnsureCardConnection()
{
    if (m_card != 0 && m_cardLost) {
        m_pcsc.disconnect(m_card, pcsc::Disposition::Leave);
        m_card = 0;
    }
    m_cardLost = false;
    if (m_card != 0)
        return true;
    if (m_contextLost && !RenewContext())
        return false;
    PcscCard card = 0;
    const PcscStatus status = m_pcsc.connect(m_context, m_readerName, pcsc::Share::Shared, pcsc::T0 | pcsc::T1, &card);
    if (status != pcsc::Success) {
        m_contextLost = isContextGone(status);
        return false;
    }
    m_card = card;
    return true;
}

bool CPcscMod::RenewContext()
{
    // This module's own close and open, whatever a subclass may add to them; while the service is
    // still down the open fails and the next Polling tries again.
    CPcscMod::CloseReader();
    return CPcscMod::OpenReader();
}

bool CPcscMod::BeginTransaction()
{
    const PcscStatus status = m_pcsc.beginTransaction(m_card);
    NoteStatus(status);
    return status == pcsc::Success;
}

void CPcscMod::EndTransaction()
{
    m_pcsc.endTransaction(m_card, pcsc::Disposition::Leave);
}

bool CPcscMod::Exchange(const QByteArray &command, int receiveSize, QByteArray *response, PcscStatus *statusOut)
{
    const PcscStatus status = m_pcsc.transmit(m_card, command, receiveSize, response);
    NoteStatus(status);
    if (statusOut)
        *statusOut = status;
    return isGood(status, *response);
}

bool CPcscMod::Transmit(const QByteArray &command, int receiveSize, QByteArray *response)
{
    if (!BeginTransaction())
        return false;
    const bool good = Exchange(command, receiveSize, response);
    EndTransaction();
    return good;
}

bool CPcscMod::Escape(const QByteArray &input, int outputSize, QByteArray *output)
{
    QByteArray ignored;
    return m_pcsc.control(m_card, pcsc::EscapeControlCode, input, outputSize, output ? output : &ignored)
        == pcsc::Success;
}

void CPcscMod::NoteStatus(PcscStatus status)
{
    // Any call the service refuses leaves the handle suspect, and a handle that went bad stays
    // bad: pcsc-lite answers an exchange cut off by a leaving card with NotTransacted and only
    // calls the handle removed once its card watch has seen the gap; a card another program
    // powered down or reset answers ResetCard; and a card whose arrival the service registers
    // after we connected (its card watch is slow on a busy machine) has its protocol cleared
    // under our handle, which then fails every exchange with ProtoMismatch. A new connection
    // at the next polling negotiates afresh.
    if (status != pcsc::Success)
        m_cardLost = true;
    if (isContextGone(status))
        m_contextLost = true;
}

} // namespace kesora
