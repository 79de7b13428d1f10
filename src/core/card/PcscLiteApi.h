#pragma once

#include "core/card/PcscApi.h"

namespace kesora {

/// PcscApi over the system's PC/SC library (pcsc-lite here, WinSCard on Windows).
class PcscLiteApi final : public PcscApi
{
public:
    PcscStatus establishContext(PcscContext *context) override;
    PcscStatus releaseContext(PcscContext context) override;
    PcscStatus listReaders(PcscContext context, QStringList *readers) override;
    PcscStatus connect(PcscContext context, const QString &reader, pcsc::Share share, std::uint32_t protocols,
                       PcscCard *card) override;
    PcscStatus disconnect(PcscCard card, pcsc::Disposition disposition) override;
    PcscStatus beginTransaction(PcscCard card) override;
    PcscStatus endTransaction(PcscCard card, pcsc::Disposition disposition) override;
    PcscStatus transmit(PcscCard card, const QByteArray &command, int receiveSize, QByteArray *response) override;
    PcscStatus cardAtr(PcscCard card, QByteArray *atr) override;
    PcscStatus control(PcscCard card, std::uint32_t controlCode, const QByteArray &input, int outputSize,
                       QByteArray *output) override;
    PcscStatus getStatusChange(PcscContext context, int timeoutMs, QList<PcscReaderState> *states) override;
    PcscStatus cancel(PcscContext context) override;
};

} // namespace kesora
