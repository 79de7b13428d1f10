#include "core/card/CAcr122Mod.h"

#include "core/card/FelicaFrame.h"

namespace kesora {

namespace {

constexpr std::uint8_t kHostToChip = 0xD4;
constexpr std::uint8_t kChipToHost = 0xD5;
constexpr std::uint8_t kInListPassiveTarget = 0x4A;
constexpr std::uint8_t kInCommunicateThru = 0x42;
constexpr std::uint8_t kFelica212 = 0x01; // baud rate and modulation of the target: FeliCa 212 kbit/s

std::uint8_t at(const QByteArray &data, qsizetype index)
{
    return static_cast<std::uint8_t>(data.at(index));
}

} // namespace

namespace acr122 {

QByteArray directTransmit(const QByteArray &chipCommand)
{
    QByteArray apdu("\xFF\x00\x00\x00", 4);
    apdu.append(static_cast<char>(chipCommand.size()));
    return apdu + chipCommand;
}

} // namespace acr122

std::optional<QByteArray> CAcr122Mod::Chip(const QByteArray &chipCommand)
{
    QByteArray response;
    if (!Exchange(acr122::directTransmit(chipCommand), 300, &response))
        return std::nullopt; // 63 00: the chip gave no answer
    const QByteArray answer = response.left(response.size() - 2);
    if (answer.size() < 2 || at(answer, 0) != kChipToHost || at(answer, 1) != at(chipCommand, 1) + 1)
        return std::nullopt;
    return answer;
}

std::optional<QByteArray> CAcr122Mod::PollCard(std::uint16_t systemCode)
{
    // InListPassiveTarget, one target, FeliCa 212 kbit/s; the payload is the polling frame
    // without its length byte.
    QByteArray command;
    command.append(static_cast<char>(kHostToChip));
    command.append(static_cast<char>(kInListPassiveTarget));
    command.append('\x01');
    command.append(static_cast<char>(kFelica212));
    command.append(felica::pollingFrame(systemCode).mid(1));
    const std::optional<QByteArray> answer = Chip(command);
    // D5 4B, the number of targets found, the target number, then the polling answer frame.
    if (!answer || answer->size() < 4 || at(*answer, 2) == 0)
        return std::nullopt;
    return answer->mid(4);
}

std::optional<QByteArray> CAcr122Mod::Transceive(const QByteArray &frame)
{
    QByteArray command;
    command.append(static_cast<char>(kHostToChip));
    command.append(static_cast<char>(kInCommunicateThru));
    command.append(frame);
    const std::optional<QByteArray> answer = Chip(command);
    // D5 43, the chip's status (0: the card answered), then the card's frame.
    if (!answer || answer->size() < 3 || at(*answer, 2) != 0)
        return std::nullopt;
    return answer->mid(3);
}

} // namespace kesora
