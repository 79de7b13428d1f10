#include "core/files/ArchiveReader.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace kesora {

namespace {

constexpr quint32 kTimeMarker = 0x8000000A;
constexpr qint64 kChunk = 64 * 1024;

[[noreturn]] void endOfData()
{
    throw ArchiveException(ArchiveCause::EndOfFile, QStringLiteral("unexpected end of data"));
}

} // namespace

QByteArray ArchiveReader::readBytes(qint64 count)
{
    if (count < 0)
        throw ArchiveException(ArchiveCause::BadIndex, QStringLiteral("negative length"));
    QByteArray result;
    // Grow with the data that is really there: a length far beyond the data fails at the end
    // of the data instead of reserving memory for it up front.
    while (result.size() < count) {
        if (!fill())
            endOfData();
        const qsizetype take = qsizetype(std::min<qint64>(m_buffer.size() - m_pos, count - result.size()));
        result.append(m_buffer.constData() + m_pos, take);
        m_pos += take;
    }
    return result;
}

bool ArchiveReader::fill()
{
    if (m_pos < m_buffer.size())
        return true;
    m_buffer = m_device.read(kChunk);
    m_pos = 0;
    return !m_buffer.isEmpty();
}

void ArchiveReader::readRaw(char *data, qint64 size)
{
    while (size > 0) {
        if (!fill())
            endOfData();
        const qsizetype take = qsizetype(std::min<qint64>(m_buffer.size() - m_pos, size));
        std::memcpy(data, m_buffer.constData() + m_pos, size_t(take));
        m_pos += take;
        data += take;
        size -= take;
    }
}

template<typename T> T ArchiveReader::readNumber()
{
    // A claim is mostly small numbers: most reads need neither a refill nor a copy.
    if (m_buffer.size() - m_pos >= qsizetype(sizeof(T))) {
        const T value = qFromLittleEndian<T>(m_buffer.constData() + m_pos);
        m_pos += qsizetype(sizeof(T));
        return value;
    }
    char b[sizeof(T)];
    readRaw(b, sizeof(T));
    return qFromLittleEndian<T>(b);
}

quint8 ArchiveReader::readByte()
{
    return readNumber<quint8>();
}

quint16 ArchiveReader::readUInt16()
{
    return readNumber<quint16>();
}

quint32 ArchiveReader::readUInt32()
{
    return readNumber<quint32>();
}

qint32 ArchiveReader::readInt()
{
    return static_cast<qint32>(readUInt32());
}

quint64 ArchiveReader::readUInt64()
{
    return readNumber<quint64>();
}

qint64 ArchiveReader::readInt64()
{
    return static_cast<qint64>(readUInt64());
}

float ArchiveReader::readFloat()
{
    return std::bit_cast<float>(readUInt32());
}

double ArchiveReader::readDouble()
{
    return std::bit_cast<double>(readUInt64());
}

qint64 ArchiveReader::readTime()
{
    const quint32 first = readUInt32();
    if (first == kTimeMarker)
        return readInt64();
    return static_cast<qint32>(first); // older 4-byte form
}

quint64 ArchiveReader::readLength(quint8 first)
{
    if (first < 0xFF)
        return first;
    const quint16 word = readUInt16();
    if (word < 0xFFFF)
        return word;
    const quint32 dword = readUInt32();
    if (dword < 0xFFFFFFFF)
        return dword;
    return readUInt64();
}

QString ArchiveReader::recentText(const uchar *utf16le, qsizetype length)
{
    const auto decode = [&] {
        QString text(length, Qt::Uninitialized);
        qFromLittleEndian<quint16>(utf16le, length, text.data());
        return text;
    };
    // The bytes are compared with the characters in memory, which are little-endian only there.
    if constexpr (std::endian::native != std::endian::little)
        return decode();
    if (length == 0)
        return decode(); // the empty text allocates nothing anyway
    const size_t bytes = size_t(length) * 2;
    quint32 hash = 2166136261u; // FNV-1a over the characters: cheap for texts this short
    for (size_t i = 0; i < bytes; i += 2)
        hash = (hash ^ (utf16le[i] | quint32(utf16le[i + 1]) << 8)) * 16777619u;
    // FNV's low bits see only the low bits of each character: the slot comes from its high bits.
    static_assert(std::tuple_size_v<decltype(m_recent)> == 256);
    QString &slot = m_recent[hash >> 24];
    if (slot.size() != length || std::memcmp(slot.constData(), utf16le, bytes) != 0)
        slot = decode();
    return slot;
}

QString ArchiveReader::readText()
{
    // The usual text, short and tagged UTF-16, whole in the read-ahead buffer: taken straight
    // from there (a claim holds ten texts per entry, so this is most of reading one).
    if (fill() && m_buffer.size() - m_pos >= 4) {
        const auto *p = reinterpret_cast<const uchar *>(m_buffer.constData() + m_pos);
        if (p[0] == 0xFF && p[1] == 0xFE && p[2] == 0xFF && p[3] < 0xFF
            && m_buffer.size() - m_pos - 4 >= 2 * qsizetype(p[3])) {
            const qsizetype length = p[3];
            m_pos += 4 + 2 * length;
            return recentText(p + 4, length);
        }
    }

    bool unicode = false;
    quint8 first = readByte();
    quint64 length;
    if (first == 0xFF) {
        const quint16 word = readUInt16();
        if (word == 0xFFFE) {
            unicode = true;
            length = readLength(readByte());
        } else if (word < 0xFFFF) {
            length = word;
        } else {
            const quint32 dword = readUInt32();
            length = dword < 0xFFFFFFFF ? dword : readUInt64();
        }
    } else {
        length = first;
    }
    const quint64 limit = unicode ? quint64(INT_MAX) / 2 : quint64(INT_MAX);
    if (length > limit)
        throw ArchiveException(ArchiveCause::BadIndex, QStringLiteral("text length out of range"));

    if (unicode) {
        const QByteArray raw = readBytes(qint64(length) * 2);
        QString text(qsizetype(length), Qt::Uninitialized);
        qFromLittleEndian<quint16>(raw.constData(), qsizetype(length), text.data());
        return text;
    }
    // Untagged texts were written in the Windows ANSI code page: 932 on Japanese systems.
    const QByteArray raw = readBytes(qint64(length));
    QStringDecoder decoder("CP932");
    if (!decoder.isValid())
        return QString::fromLatin1(raw);
    return decoder.decode(raw);
}

} // namespace kesora
