#pragma once

#include "core/card/PcscApi.h"

#include <QMap>

#include <functional>
#include <utility>

namespace kesora::test {

/// Scripted PC/SC: every call is logged as one line of text, and the answers come from the
/// fields below, so a test states the exact exchange it expects.
class FakePcsc final : public PcscApi
{
public:
    using Reply = std::pair<PcscStatus, QByteArray>;

    PcscStatus establishStatus = pcsc::Success;
    PcscStatus listStatus = pcsc::Success;
    QStringList readers;
    /// Connect result per reader name; readers missing here connect.
    QMap<QString, PcscStatus> connectStatus;
    PcscStatus beginStatus = pcsc::Success;
    /// Answers to SCardTransmit; the default answers 6A 81 to everything.
    std::function<Reply(const QByteArray &command)> card;
    /// ATR of the card behind each reader; readers missing here show the FeliCa card's ATR.
    QMap<QString, QByteArray> atrs;
    PcscStatus controlStatus = pcsc::Success;
    QByteArray controlOutput;

    QStringList log;
    int openContexts = 0;
    int openCards = 0;

    /// Only the transmitted commands, as upper-case hex with spaces: "FF 40 00 00 04 ...".
    QStringList transmitted() const;

    PcscStatus establishContext(PcscContext *context) override;
    PcscStatus releaseContext(PcscContext context) override;
    PcscStatus listReaders(PcscContext context, QStringList *names) override;
    PcscStatus connect(PcscContext context, const QString &reader, pcsc::Share share, std::uint32_t protocols,
                       PcscCard *handle) override;
    PcscStatus disconnect(PcscCard handle, pcsc::Disposition disposition) override;
    PcscStatus beginTransaction(PcscCard handle) override;
    PcscStatus endTransaction(PcscCard handle, pcsc::Disposition disposition) override;
    PcscStatus transmit(PcscCard handle, const QByteArray &command, int receiveSize, QByteArray *response) override;
    PcscStatus cardAtr(PcscCard handle, QByteArray *atr) override;
    PcscStatus control(PcscCard handle, std::uint32_t controlCode, const QByteArray &input, int outputSize,
                       QByteArray *output) override;

private:
    PcscCard m_nextCard = 100;
    QMap<PcscCard, QString> m_cardReaders;
};

/// The PC/SC Part 3 ATR of a FeliCa card.
QByteArray felicaAtr();

/// Bytes as "FF 40 00" for logs and comparisons.
QString spacedHex(const QByteArray &bytes);

} // namespace kesora::test
