#pragma once

#include "core/files/ArchiveException.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace kesora {

/// Writes the little-endian archive encoding of our binary files to a device.
class ArchiveWriter
{
public:
    explicit ArchiveWriter(QIODevice &device)
        : m_device(device)
    { }

    void writeByte(quint8 value);
    void writeUInt16(quint16 value);
    void writeUInt32(quint32 value);
    void writeInt(qint32 value);
    void writeUInt64(quint64 value);
    void writeInt64(qint64 value);
    void writeFloat(float value);
    void writeDouble(double value);
    /// Always the 12-byte form.
    void writeTime(qint64 seconds);
    /// Always tagged UTF-16 with the shortest length form.
    void writeText(const QString &text);
    void writeBytes(const QByteArray &bytes);

private:
    void writeRaw(const char *data, qint64 size);

    QIODevice &m_device;
};

} // namespace kesora
