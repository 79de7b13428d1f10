#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QList>

#include <cstdint>

namespace kesora {

/// Result of a PC/SC call: 0 for success, else one of the SCARD_ error values.
using PcscStatus = std::uint32_t;
using PcscContext = std::intptr_t; ///< 0 = none
using PcscCard = std::intptr_t;    ///< 0 = not connected

namespace pcsc {
inline constexpr PcscStatus Success = 0;
inline constexpr PcscStatus Cancelled = 0x80100002;
inline constexpr PcscStatus InvalidHandle = 0x80100003;
inline constexpr PcscStatus UnknownReader = 0x80100009;
inline constexpr PcscStatus Timeout = 0x8010000A;
inline constexpr PcscStatus SharingViolation = 0x8010000B;
inline constexpr PcscStatus NoSmartcard = 0x8010000C;
inline constexpr PcscStatus ProtoMismatch = 0x8010000F;
inline constexpr PcscStatus NoService = 0x8010001D;
inline constexpr PcscStatus ServiceStopped = 0x8010001E;
inline constexpr PcscStatus UnsupportedFeature = 0x8010001F;
inline constexpr PcscStatus NoReadersAvailable = 0x8010002E;
inline constexpr PcscStatus ResetCard = 0x80100068;
inline constexpr PcscStatus RemovedCard = 0x80100069;
inline constexpr PcscStatus CommError = 0x80100013;
inline constexpr PcscStatus NotTransacted = 0x80100016;

enum class Share { Exclusive, Shared, Direct };
enum class Disposition { Leave, Reset, Unpower };
/// Protocol mask for a connect; Direct mode passes none.
enum Protocol : std::uint32_t { NoProtocol = 0, T0 = 1, T1 = 2 };

/// The readers' escape control code, SCARD_CTL_CODE(3500). pcsc-lite defines the macro as
/// 0x42000000 + code, Windows as a device-I/O control code, so the value differs by platform.
#ifdef _WIN32
inline constexpr std::uint32_t EscapeControlCode = 0x003136B0;
#else
inline constexpr std::uint32_t EscapeControlCode = 0x42000000 + 3500;
#endif

/// Reader state bits of SCardGetStatusChange (the same values under pcsc-lite and Windows). The
/// upper 16 bits of an event state count the cards put on and taken off the reader.
enum ReaderStateBits : std::uint32_t {
    StateUnaware = 0,
    StateChanged = 0x0002,
    StateUnknown = 0x0004,
    StateUnavailable = 0x0008,
    StateEmpty = 0x0010,
    StatePresent = 0x0020,
    StateInUse = 0x0100,
    StateMute = 0x0200,
};

/// Short text for logs and command-line output: "0x8010000C".
QString statusText(PcscStatus status);
} // namespace pcsc

/// One reader of SCardGetStatusChange: the state the caller knows and the state the service
/// answers.
struct PcscReaderState
{
    QString reader;
    std::uint32_t currentState = pcsc::StateUnaware;
    std::uint32_t eventState = pcsc::StateUnaware;
};

/// The PC/SC calls the card modules make, one function per SCard call, so tests can script
/// every exchange byte by byte. The real implementation forwards to the system's PC/SC library.
class PcscApi
{
public:
    virtual ~PcscApi() = default;

    /// SCardEstablishContext with user scope.
    virtual PcscStatus establishContext(PcscContext *context) = 0;
    virtual PcscStatus releaseContext(PcscContext context) = 0;
    /// SCardListReaders of the group "SCard$AllReaders", in the service's order.
    virtual PcscStatus listReaders(PcscContext context, QStringList *readers) = 0;
    virtual PcscStatus connect(PcscContext context, const QString &reader, pcsc::Share share, std::uint32_t protocols,
                               PcscCard *card)
        = 0;
    virtual PcscStatus disconnect(PcscCard card, pcsc::Disposition disposition) = 0;
    virtual PcscStatus beginTransaction(PcscCard card) = 0;
    virtual PcscStatus endTransaction(PcscCard card, pcsc::Disposition disposition) = 0;
    /// SCardTransmit with the T=1 protocol control information and a receive buffer of
    /// receiveSize bytes; response holds the bytes received.
    virtual PcscStatus transmit(PcscCard card, const QByteArray &command, int receiveSize, QByteArray *response) = 0;
    /// SCardStatus: the ATR of the card behind a shared connection.
    virtual PcscStatus cardAtr(PcscCard card, QByteArray *atr) = 0;
    /// SCardControl with an output buffer of outputSize bytes.
    virtual PcscStatus control(PcscCard card, std::uint32_t controlCode, const QByteArray &input, int outputSize,
                               QByteArray *output)
        = 0;
    /// SCardGetStatusChange: waits up to timeoutMs until a reader's state differs from its
    /// currentState and fills every eventState; pcsc::Timeout when nothing changed. A stand-in
    /// that cannot watch readers answers UnsupportedFeature.
    virtual PcscStatus getStatusChange(PcscContext context, int timeoutMs, QList<PcscReaderState> *states);
    /// SCardCancel: ends a getStatusChange waiting on this context in another thread.
    virtual PcscStatus cancel(PcscContext context);
};

/// The system's PC/SC service (pcsc-lite on Linux, WinSCard on Windows).
PcscApi &systemPcscApi();

} // namespace kesora
