#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>

namespace kesora {

/// One BER-TLV data object: its tag (one to three bytes, as read) and its value.
struct BerTlvObject
{
    std::uint32_t tag = 0;
    QByteArray value;
};

/// The data objects of bytes, in order; nothing when a tag, a length or a value runs past the
/// end (lengths in the short form and in the long forms 81 and 82).
std::optional<QList<BerTlvObject>> parseBerTlv(const QByteArray &bytes);

/// The first object with this tag, or nothing.
const BerTlvObject *findBerTlv(const QList<BerTlvObject> &objects, std::uint32_t tag);

/// One data object: the tag's bytes, the length (short form below 128, long form above) and the
/// value.
QByteArray berTlv(std::uint32_t tag, const QByteArray &value);

} // namespace kesora
