/*
 * Builds class-FF, instruction-C2 pseudo-APDUs that carry BER-TLV objects for a transparent
 * session: start, switch to FeliCa, send a frame with a timer, and end. goodObjects accepts a
 * response only with a 90 00 status word, parseable objects and a generic status object of 00 90
 * 00. AnswersPart3 probes a raw card handle inside its own transaction. OpenFrames, Transceive and
 * CloseFrames use the module's Exchange, so they run in the caller's transaction in that order.
 */
#include "core/card/CPcscTransparentMod.h"

#include "core/card/BerTlv.h"

namespace kesora {

namespace {

// Pseudo-APDU instruction C2 with class FF; P2 picks the function.
constexpr std::uint8_t kManageSession = 0x00;
constexpr std::uint8_t kTransparentExchange = 0x01;
constexpr std::uint8_t kSwitchProtocol = 0x02;

// Data object tags.
constexpr std::uint32_t kStartSession = 0x81;
constexpr std::uint32_t kEndSession = 0x82;
constexpr std::uint32_t kSwitchProtocolObject = 0x8F;
constexpr std::uint32_t kTransceive = 0x95;
constexpr std::uint32_t kResponseData = 0x97;
constexpr std::uint32_t kGenericErrorStatus = 0xC0;
constexpr std::uint32_t kTimer = 0x5F46;

// Layout: FF C2 00, the function as P2, a one-byte Lc from the object size, the objects, then Le.
QByteArray command(std::uint8_t function, const QByteArray &objects)
{
    QByteArray apdu("\xFF\xC2\x00", 3);
    apdu.append(static_cast<char>(function));
    apdu.append(static_cast<char>(objects.size()));
    apdu.append(objects);
    apdu.append('\x00'); // Le: whatever the reader returns
    return apdu;
}

} // namespace

namespace part3 {

QByteArray startSession()
{
    return command(kManageSession, berTlv(kStartSession, {}));
}

QByteArray endSession()
{
    return command(kManageSession, berTlv(kEndSession, {}));
}

QByteArray switchToFelica()
{
    // Protocol 03 (FeliCa), layer 00: the frame as the card sees it.
    return command(kSwitchProtocol, berTlv(kSwitchProtocolObject, QByteArray("\x03\x00", 2)));
}

// The timer is four bytes, least significant first: 100000 µs (0x000186A0) becomes A0 86 01 00. It
// precedes the frame object.
QByteArray transceive(const QByteArray &frame, std::uint32_t timeoutMicroseconds)
{
    QByteArray timer;
    for (int shift = 0; shift < 32; shift += 8)
        timer.append(static_cast<char>(timeoutMicroseconds >> shift)); // least significant first
    return command(kTransparentExchange, berTlv(kTimer, timer) + berTlv(kTransceive, frame));
}

// Gives nullopt for a short response, a wrong status word, unparseable objects, or a missing or
// unequal status object; otherwise it returns every object.
std::optional<QList<BerTlvObject>> goodObjects(const QByteArray &response)
{
    if (response.size() < 2 || !response.endsWith(QByteArray("\x90\x00", 2)))
        return std::nullopt;
    std::optional<QList<BerTlvObject>> objects = parseBerTlv(response.left(response.size() - 2));
    if (!objects)
        return std::nullopt;
    const BerTlvObject *status = findBerTlv(*objects, kGenericErrorStatus);
    if (!status || status->value != QByteArray("\x00\x90\x00", 3))
        return std::nullopt;
    return objects;
}

} // namespace part3

// Works on a bare card handle without a module; only the start's answer decides the result.
bool CPcscTransparentMod::AnswersPart3(PcscApi &pcsc, PcscCard card)
{
    if (pcsc.beginTransaction(card) != pcsc::Success)
        return false;
    QByteArray response;
    const bool started
        = pcsc.transmit(card, part3::startSession(), 256, &response) == pcsc::Success && part3::goodObjects(response);
    // Ended whatever the start said: a reader that half-understood must not stay in a session.
    QByteArray ignored;
    pcsc.transmit(card, part3::endSession(), 256, &ignored);
    pcsc.endTransaction(card, pcsc::Disposition::Leave);
    return started;
}

// The short-circuit skips the protocol switch when the start fails. The response buffer is reused
// by both exchanges.
bool CPcscTransparentMod::OpenFrames()
{
    QByteArray response;
    return Exchange(part3::startSession(), 256, &response) && part3::goodObjects(response)
        && Exchange(part3::switchToFelica(), 256, &response) && part3::goodObjects(response);
}

void CPcscTransparentMod::CloseFrames()
{
    QByteArray ignored;
    // The end's result is ignored.
    Exchange(part3::endSession(), 256, &ignored);
}

std::optional<QByteArray> CPcscTransparentMod::Transceive(const QByteArray &frame)
{
    QByteArray response;
    // Receive room is 300 bytes. The returned value is the card's frame from the response-data
    // object.
    if (!Exchange(part3::transceive(frame, kFrameTimeoutMicroseconds), 300, &response))
        return std::nullopt;
    const std::optional<QList<BerTlvObject>> objects = part3::goodObjects(response);
    if (!objects)
        return std::nullopt; // no answer from the card within the time, or a reader error
    const BerTlvObject *data = findBerTlv(*objects, kResponseData);
    if (!data)
        return std::nullopt;
    return data->value;
}

} // namespace kesora
