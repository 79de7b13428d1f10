#include "core/card/BerTlv.h"

namespace kesora {

namespace {

std::uint8_t at(const QByteArray &data, qsizetype index)
{
    return static_cast<std::uint8_t>(data.at(index));
}

} // namespace

std::optional<QList<BerTlvObject>> parseBerTlv(const QByteArray &bytes)
{
    QList<BerTlvObject> objects;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        BerTlvObject object;
        object.tag = at(bytes, pos++);
        // Low five bits all set: the tag goes on while bit 8 of the next byte is set.
        if ((object.tag & 0x1F) == 0x1F) {
            for (int more = 0;; ++more) {
                if (pos >= bytes.size() || more == 2)
                    return std::nullopt;
                const std::uint8_t next = at(bytes, pos++);
                object.tag = object.tag << 8 | next;
                if ((next & 0x80) == 0)
                    break;
            }
        }
        if (pos >= bytes.size())
            return std::nullopt;
        qsizetype length = at(bytes, pos++);
        if (length & 0x80) {
            const int lengthBytes = static_cast<int>(length & 0x7F);
            if (lengthBytes == 0 || lengthBytes > 2 || pos + lengthBytes > bytes.size())
                return std::nullopt;
            length = 0;
            for (int i = 0; i < lengthBytes; ++i)
                length = length << 8 | at(bytes, pos++);
        }
        if (length > bytes.size() - pos)
            return std::nullopt;
        object.value = bytes.mid(pos, length);
        pos += length;
        objects.append(object);
    }
    return objects;
}

const BerTlvObject *findBerTlv(const QList<BerTlvObject> &objects, std::uint32_t tag)
{
    for (const BerTlvObject &object : objects) {
        if (object.tag == tag)
            return &object;
    }
    return nullptr;
}

QByteArray berTlv(std::uint32_t tag, const QByteArray &value)
{
    QByteArray out;
    if (tag > 0xFFFF)
        out.append(static_cast<char>(tag >> 16));
    if (tag > 0xFF)
        out.append(static_cast<char>(tag >> 8));
    out.append(static_cast<char>(tag));
    const qsizetype length = value.size();
    if (length < 0x80) {
        out.append(static_cast<char>(length));
    } else if (length <= 0xFF) {
        out.append('\x81');
        out.append(static_cast<char>(length));
    } else {
        out.append('\x82');
        out.append(static_cast<char>(length >> 8));
        out.append(static_cast<char>(length));
    }
    return out + value;
}

} // namespace kesora
