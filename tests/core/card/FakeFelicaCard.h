#pragma once

#include "FakePcsc.h"
#include "core/card/CReaderMod.h"

#include <QList>
#include <QMap>

namespace kesora::test {

/// A FeliCa card behind a PC/SC reader of one family, answering the APDUs FakePcsc receives.
struct FakeFelicaCard
{
    enum class Family { Pcsc, Mrica };

    FelicaId idm{0x01, 0x01, 0x02, 0x14, 0x12, 0x34, 0x56, 0x78};
    FelicaId pmm{0x10, 0x0B, 0x4B, 0x42, 0x84, 0x85, 0xD0, 0xFF};
    QList<std::uint16_t> systems{0x0003};
    QMap<std::uint16_t, QList<CardBlock>> services;
    bool present = true;
    /// Block reads (counted over the card's life) after which the card is taken away.
    int removeAfterReads = -1;
    /// What the exchange that loses the card returns.
    PcscStatus lostStatus = pcsc::RemovedCard;
    int reads = 0;

    FakePcsc::Reply answer(Family family, const QByteArray &command);
    /// Installs this card as the answer of every transmission of pcsc.
    void putOn(FakePcsc &pcsc, Family family);

    /// A history record with a recognisable first byte and balance.
    static CardBlock record(int number, int balance = 1000);
};

} // namespace kesora::test
