#include "core/card/PcscLiteApi.h"

// The narrow-character SCard functions: pcsc-lite has only these (UTF-8 names); a Windows
// build calls the ...A functions or converts the names for the wide ones.
#include <winscard.h>

#include <vector>

namespace kesora {

namespace {

PcscStatus status(LONG result)
{
    return static_cast<PcscStatus>(static_cast<std::uint32_t>(result));
}

DWORD shareMode(pcsc::Share share)
{
    switch (share) {
    case pcsc::Share::Exclusive: return SCARD_SHARE_EXCLUSIVE;
    case pcsc::Share::Shared: return SCARD_SHARE_SHARED;
    case pcsc::Share::Direct: return SCARD_SHARE_DIRECT;
    }
    return SCARD_SHARE_SHARED;
}

DWORD disposition(pcsc::Disposition value)
{
    switch (value) {
    case pcsc::Disposition::Leave: return SCARD_LEAVE_CARD;
    case pcsc::Disposition::Reset: return SCARD_RESET_CARD;
    case pcsc::Disposition::Unpower: return SCARD_UNPOWER_CARD;
    }
    return SCARD_LEAVE_CARD;
}

DWORD protocolMask(std::uint32_t protocols)
{
    DWORD mask = 0;
    if (protocols & pcsc::T0)
        mask |= SCARD_PROTOCOL_T0;
    if (protocols & pcsc::T1)
        mask |= SCARD_PROTOCOL_T1;
    return mask;
}

} // namespace

PcscStatus PcscLiteApi::establishContext(PcscContext *context)
{
    SCARDCONTEXT handle = 0;
    const LONG result = SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &handle);
    *context = result == SCARD_S_SUCCESS ? static_cast<PcscContext>(handle) : 0;
    return status(result);
}

PcscStatus PcscLiteApi::releaseContext(PcscContext context)
{
    return status(SCardReleaseContext(static_cast<SCARDCONTEXT>(context)));
}

PcscStatus PcscLiteApi::listReaders(PcscContext context, QStringList *readers)
{
    readers->clear();
    // pcsc-lite ignores the group, Windows needs it; the list may grow between the two calls.
    const char group[] = "SCard$AllReaders\0";
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD size = 0;
        LONG result = SCardListReaders(static_cast<SCARDCONTEXT>(context), group, nullptr, &size);
        if (result != SCARD_S_SUCCESS)
            return status(result);
        std::vector<char> names(size + 1, '\0');
        result = SCardListReaders(static_cast<SCARDCONTEXT>(context), group, names.data(), &size);
        if (result == static_cast<LONG>(SCARD_E_INSUFFICIENT_BUFFER))
            continue;
        if (result != SCARD_S_SUCCESS)
            return status(result);
        for (const char *name = names.data(); *name != '\0'; name += qstrlen(name) + 1)
            readers->append(QString::fromUtf8(name));
        return pcsc::Success;
    }
    return pcsc::CommError;
}

PcscStatus PcscLiteApi::connect(PcscContext context, const QString &reader, pcsc::Share share, std::uint32_t protocols,
                                PcscCard *card)
{
    SCARDHANDLE handle = 0;
    DWORD active = 0;
    const LONG result = SCardConnect(static_cast<SCARDCONTEXT>(context), reader.toUtf8().constData(), shareMode(share),
                                     protocolMask(protocols), &handle, &active);
    *card = result == SCARD_S_SUCCESS ? static_cast<PcscCard>(handle) : 0;
    return status(result);
}

PcscStatus PcscLiteApi::disconnect(PcscCard card, pcsc::Disposition value)
{
    return status(SCardDisconnect(static_cast<SCARDHANDLE>(card), disposition(value)));
}

PcscStatus PcscLiteApi::beginTransaction(PcscCard card)
{
    return status(SCardBeginTransaction(static_cast<SCARDHANDLE>(card)));
}

PcscStatus PcscLiteApi::endTransaction(PcscCard card, pcsc::Disposition value)
{
    return status(SCardEndTransaction(static_cast<SCARDHANDLE>(card), disposition(value)));
}

PcscStatus PcscLiteApi::transmit(PcscCard card, const QByteArray &command, int receiveSize, QByteArray *response)
{
    std::vector<BYTE> buffer(static_cast<std::size_t>(receiveSize));
    DWORD received = static_cast<DWORD>(buffer.size());
    const LONG result = SCardTransmit(static_cast<SCARDHANDLE>(card), SCARD_PCI_T1,
                                      reinterpret_cast<const BYTE *>(command.constData()),
                                      static_cast<DWORD>(command.size()), nullptr, buffer.data(), &received);
    if (result == SCARD_S_SUCCESS)
        *response = QByteArray(reinterpret_cast<const char *>(buffer.data()), static_cast<int>(received));
    else
        response->clear();
    return status(result);
}

PcscStatus PcscLiteApi::cardAtr(PcscCard card, QByteArray *atr)
{
    // The reader name comes back too; pcsc-lite gives it as UTF-8, Windows' SCardStatusA in the
    // ANSI code page. Only the ATR is used, so the name buffer's encoding does not matter.
    char name[MAX_READERNAME] = {};
    DWORD nameSize = sizeof name;
    DWORD state = 0;
    DWORD protocol = 0;
    BYTE bytes[MAX_ATR_SIZE] = {};
    DWORD atrSize = sizeof bytes;
    const LONG result
        = SCardStatus(static_cast<SCARDHANDLE>(card), name, &nameSize, &state, &protocol, bytes, &atrSize);
    if (result == SCARD_S_SUCCESS)
        *atr = QByteArray(reinterpret_cast<const char *>(bytes), static_cast<int>(atrSize));
    else
        atr->clear();
    return status(result);
}

PcscStatus PcscLiteApi::control(PcscCard card, std::uint32_t controlCode, const QByteArray &input, int outputSize,
                                QByteArray *output)
{
    std::vector<BYTE> buffer(static_cast<std::size_t>(outputSize));
    DWORD returned = 0;
    const LONG result
        = SCardControl(static_cast<SCARDHANDLE>(card), controlCode, input.constData(), static_cast<DWORD>(input.size()),
                       buffer.data(), static_cast<DWORD>(buffer.size()), &returned);
    if (result == SCARD_S_SUCCESS)
        *output = QByteArray(reinterpret_cast<const char *>(buffer.data()), static_cast<int>(returned));
    else
        output->clear();
    return status(result);
}

PcscStatus PcscLiteApi::getStatusChange(PcscContext context, int timeoutMs, QList<PcscReaderState> *states)
{
    // The names must outlive the call: the structures only point at them.
    std::vector<QByteArray> names;
    names.reserve(static_cast<std::size_t>(states->size()));
    std::vector<SCARD_READERSTATE> raw(static_cast<std::size_t>(states->size()));
    for (qsizetype i = 0; i < states->size(); ++i) {
        names.push_back((*states)[i].reader.toUtf8());
        raw[std::size_t(i)].szReader = names.back().constData();
        raw[std::size_t(i)].dwCurrentState = (*states)[i].currentState;
    }
    const LONG result = SCardGetStatusChange(static_cast<SCARDCONTEXT>(context), static_cast<DWORD>(timeoutMs),
                                             raw.data(), static_cast<DWORD>(raw.size()));
    if (result == SCARD_S_SUCCESS) {
        for (qsizetype i = 0; i < states->size(); ++i)
            (*states)[i].eventState = static_cast<std::uint32_t>(raw[std::size_t(i)].dwEventState);
    }
    return status(result);
}

PcscStatus PcscLiteApi::cancel(PcscContext context)
{
    return status(SCardCancel(static_cast<SCARDCONTEXT>(context)));
}

PcscApi &systemPcscApi()
{
    static PcscLiteApi api;
    return api;
}

} // namespace kesora
