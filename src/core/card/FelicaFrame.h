#pragma once

#include "core/card/CReaderMod.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace kesora::felica {

// FeliCa frames as the card sends and receives them, length byte first (the reader adds the
// preamble, sync code and CRC).

/// Polling for one system code, asking for the system code back, time slot 0.
QByteArray pollingFrame(std::uint16_t systemCode);

struct PollingAnswer
{
    FelicaId idm{};
    FelicaId pmm{};
};
/// The card's polling answer, or nothing for a frame that is short, mis-sized or not one.
std::optional<PollingAnswer> parsePollingAnswer(const QByteArray &frame);

/// Read Without Encryption of blocks first … first + count - 1 of one service.
QByteArray readFrame(const FelicaId &idm, std::uint16_t serviceCode, int firstBlock, int count);

struct ReadAnswer
{
    std::uint8_t statusFlag1 = 0;
    std::uint8_t statusFlag2 = 0;
    QList<CardBlock> blocks; ///< empty when a status flag is set
};
/// The card's answer to a read of count blocks; nothing for a frame that is short, mis-sized,
/// from another card or carries another number of blocks.
std::optional<ReadAnswer> parseReadAnswer(const QByteArray &frame, const FelicaId &idm, int count);

} // namespace kesora::felica
