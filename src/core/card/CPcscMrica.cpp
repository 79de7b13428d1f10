#include "core/card/CPcscMrica.h"

namespace kesora {

namespace {

std::uint8_t at(const QByteArray &data, int index)
{
    return static_cast<std::uint8_t>(data.at(index));
}

} // namespace

QByteArray CPcscMrica::PassThroughPolling(std::uint16_t systemCode)
{
    // FeliCa Polling: command 00, system code, request code 01 (system code), time slot 0.
    QByteArray command("\xFF\xAB\x00\x00\x05\x00", 6);
    command.append(static_cast<char>(systemCode >> 8));
    command.append(static_cast<char>(systemCode & 0xFF));
    command.append("\x01\x00", 2);
    return command;
}

bool CPcscMrica::PollSystem(std::uint16_t systemCode)
{
    QByteArray response;
    return Transmit(PassThroughPolling(systemCode), 256, &response);
}

bool CPcscMrica::Polling(FelicaId &idm, FelicaId &pmm, std::uint16_t systemCode, std::uint8_t, int)
{
    if (!EnsureCardConnection())
        return false;
    QByteArray response;
    if (!Transmit(PassThroughPolling(systemCode), 30, &response))
        return false;
    if (response.size() < 18 + 2)
        return false; // a good status word without the IDm and PMm is no card ID
    for (int i = 0; i < 8; ++i) {
        idm[i] = at(response, 2 + i);
        pmm[i] = at(response, 10 + i);
    }
    return true;
}

bool CPcscMrica::ReadBlocks(const FelicaId &idm, std::uint16_t serviceCode, std::uint16_t, QList<CardBlock> &blocks,
                            std::uint8_t count)
{
    if (!BeginTransaction())
        return false;
    QByteArray response;
    PcscStatus status = pcsc::Success;
    Exchange(QByteArray("\xFF\x00\x41\x81\x01\x0C", 6), 256, &response, &status);
    // The reader may refuse the setting (its status word is not looked at), but an exchange
    // that fails at the PC/SC level means the card or the reader is gone: no history read.
    if (status != pcsc::Success) {
        EndTransaction();
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // FeliCa Read Without Encryption of one block of one service.
        QByteArray command("\xFF\xAB\x00\x00\x0F\x06", 6);
        for (std::uint8_t byte : idm)
            command.append(static_cast<char>(byte));
        command.append('\x01');
        command.append(static_cast<char>(serviceCode & 0xFF));
        command.append(static_cast<char>(serviceCode >> 8));
        command.append("\x01\x80", 2);
        command.append(static_cast<char>(i));

        const bool good = Exchange(command, 256, &response);
        const bool statusSet = good && response.size() >= 12 + 2 && (at(response, 10) != 0 || at(response, 11) != 0);
        const BlockReply reply = TakeBlock(good, statusSet, response, 13, blocks);
        if (reply != BlockReply::Block) {
            EndTransaction();
            return reply == BlockReply::End;
        }
    }
    EndTransaction();
    return true;
}

bool CPcscMrica::SetReaderParam(std::uint8_t value)
{
    return Escape(QByteArray("\xFF\x00\x41\x01\x01", 5) + static_cast<char>(value));
}

bool CPcscMrica::GetReaderParam(std::uint8_t &value)
{
    QByteArray output;
    if (!Escape(QByteArray("\xFF\x00\x41\x01\x00", 5), 256, &output) || output.isEmpty())
        return false;
    value = static_cast<std::uint8_t>(output.at(0));
    return true;
}

} // namespace kesora
