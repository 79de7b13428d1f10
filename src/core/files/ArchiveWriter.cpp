/*
 * Encodes values into the little-endian archive form and writes them to a device. Every method
 * ends in writeRaw, which throws ArchiveException on a short write, so a caller never goes on
 * after a lost byte. Numbers go out least significant byte first and floats by their raw bits. A
 * text goes out as a tag, then a length in the shortest escaped form, then its UTF-16LE code
 * units.
 */
#include "core/files/ArchiveWriter.h"

#include <QIODevice>
#include <QtEndian>

#include <bit>

namespace kesora {

void ArchiveWriter::writeRaw(const char *data, qint64 size)
{
    // A partial write counts as a failure just as -1 does, and the device's error string becomes
    // the exception text.
    if (m_device.write(data, size) != size)
        throw ArchiveException(ArchiveCause::FileError, m_device.errorString());
}

void ArchiveWriter::writeBytes(const QByteArray &bytes)
{
    writeRaw(bytes.constData(), bytes.size());
}

void ArchiveWriter::writeByte(quint8 value)
{
    const char c = static_cast<char>(value);
    writeRaw(&c, 1);
}

void ArchiveWriter::writeUInt16(quint16 value)
{
    char b[2];
    qToLittleEndian(value, b);
    writeRaw(b, 2);
}

void ArchiveWriter::writeUInt32(quint32 value)
{
    char b[4];
    qToLittleEndian(value, b);
    writeRaw(b, 4);
}

void ArchiveWriter::writeInt(qint32 value)
{
    writeUInt32(static_cast<quint32>(value));
}

void ArchiveWriter::writeUInt64(quint64 value)
{
    char b[8];
    qToLittleEndian(value, b);
    writeRaw(b, 8);
}

void ArchiveWriter::writeInt64(qint64 value)
{
    writeUInt64(static_cast<quint64>(value));
}

// bit_cast keeps the exact bit pattern, so NaN payloads and -0.0 are written unchanged.
void ArchiveWriter::writeFloat(float value)
{
    writeUInt32(std::bit_cast<quint32>(value));
}

void ArchiveWriter::writeDouble(double value)
{
    writeUInt64(std::bit_cast<quint64>(value));
}

void ArchiveWriter::writeTime(qint64 seconds)
{
    writeUInt32(0x8000000A);
    writeInt64(seconds);
}

void ArchiveWriter::writeText(const QString &text)
{
    // The length counts UTF-16 code units, not characters, so a surrogate pair counts as two.
    const quint64 length = quint64(text.size());
    writeByte(0xFF);
    writeUInt16(0xFFFE); // Unicode tag
    // Each wider form is reached by writing the narrower form's all-ones value as an escape: 300
    // units give FF, then 2C 01.
    if (length < 0xFF) {
        writeByte(quint8(length));
    } else {
        writeByte(0xFF);
        if (length < 0xFFFE) {
            writeUInt16(quint16(length));
        } else {
            writeUInt16(0xFFFF);
            if (length < 0xFFFFFFFF) {
                writeUInt32(quint32(length));
            } else {
                writeUInt32(0xFFFFFFFF);
                writeUInt64(length);
            }
        }
    }
    // Each code unit goes out as two bytes, low byte first.
    QByteArray raw(qsizetype(length) * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), raw.data() + 2 * i);
    writeBytes(raw);
}

} // namespace kesora
