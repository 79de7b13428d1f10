#pragma once

#include "core/files/ArchiveException.h"

#include <QByteArray>
#include <QString>

#include <array>

class QIODevice;

namespace kesora {

/// Reads the little-endian archive encoding of our binary files from a device. Every read
/// checks that the data is there first, so a hostile length or count never drives an allocation.
/// It reads ahead from the device in blocks: the device's position says nothing afterwards.
class ArchiveReader
{
public:
    explicit ArchiveReader(QIODevice &device)
        : m_device(device)
    { }

    quint8 readByte();
    quint16 readUInt16();
    quint32 readUInt32();
    qint32 readInt();
    quint64 readUInt64();
    qint64 readInt64();
    float readFloat();
    double readDouble();
    /// 12-byte time (marker 0x8000000A + 64-bit seconds) or the older 4-byte seconds form.
    qint64 readTime();
    /// Tagged UTF-16 text, or an untagged 8-bit text in code page 932.
    QString readText();
    QByteArray readBytes(qint64 count);

private:
    void readRaw(char *data, qint64 size);
    /// A little-endian number, straight from the read-ahead buffer when it is whole there.
    template<typename T> T readNumber();
    /// Refills the read-ahead buffer when it is used up; false at the end of the data.
    bool fill();
    quint64 readLength(quint8 first);
    /// A text of `length` UTF-16LE characters at `utf16le`, sharing the storage of an equal text
    /// read lately.
    QString recentText(const uchar *utf16le, qsizetype length);

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    /// Texts read lately, by a hash of their bytes: claims repeat their station, line and company
    /// names and remarks from entry to entry, and a repeat then costs no allocation of its own.
    std::array<QString, 256> m_recent;
};

} // namespace kesora
