#pragma once

#include "document/ArchiveException.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace kesora {

/// Reads the little-endian archive encoding of our binary files from a device. Every read
/// checks that the data is there first, so a hostile length or count never drives an allocation.
/// It reads ahead from the device in blocks: the device's position says nothing afterwards.
class ArchiveReader
{
public:
    explicit ArchiveReader(QIODevice &device) : m_device(device) {}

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
    /// Refills the read-ahead buffer when it is used up; false at the end of the data.
    bool fill();
    quint64 readLength(quint8 first);

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
};

} // namespace kesora
