/*
 * Turns a list of texts into archive bytes and back through ArchiveWriter and ArchiveReader over
 * an in-memory QBuffer. Decoding turns any ArchiveException raised by short or malformed data into
 * an empty optional rather than letting it escape.
 */
#include "core/files/TextListArchive.h"

#include "core/files/ArchiveReader.h"
#include "core/files/ArchiveWriter.h"

#include <QBuffer>

namespace kesora {

QByteArray encodeTextList(const QStringList &texts)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ArchiveWriter writer(buffer);
    const quint64 count = quint64(texts.size());
    // 0xFFFF itself is the escape, so a list of exactly 65535 texts already takes the long form:
    // FF FF, then FF FF 00 00.
    if (count < 0xFFFF) {
        writer.writeUInt16(quint16(count));
    } else {
        writer.writeUInt16(0xFFFF);
        writer.writeUInt32(quint32(count));
    }
    for (const QString &text : texts)
        writer.writeText(text);
    return bytes;
}

std::optional<QStringList> decodeTextList(const QByteArray &bytes)
{
    // QBuffer needs a non-const array, and the copy shares the caller's storage because reading
    // never writes to it.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ArchiveReader reader(buffer);
    try {
        quint32 count = reader.readUInt16();
        // Only the exact escape value brings in the 32-bit count.
        if (count == 0xFFFF)
            count = reader.readUInt32();
        QStringList texts;
        // No reserve: a hostile count must not drive an allocation; reading stops at the end.
        for (quint32 i = 0; i < count; ++i)
            texts.append(reader.readText());
        return texts;
    } catch (const ArchiveException &) {
        return std::nullopt;
    }
}

} // namespace kesora
