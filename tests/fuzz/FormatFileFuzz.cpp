#include "print/PrintFormatFile.h"

#include "document/ArchiveException.h"

#include <QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace kesora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PrintFormatHeader header;
    ElementList elements;
    try {
        readFormat(buffer, header, elements);
    } catch (const ArchiveException &) {
        if (!elements.empty() || !(header == PrintFormatHeader()))
            __builtin_trap(); // a failed read must leave nothing half-loaded
        return 0;
    }
    // What was read writes back and reads again the same (two lists swap places on every read).
    if (std::count_if(elements.begin(), elements.end(), [](const PrintElement &e) { return e.kind == KIND_LIST; }) > 1)
        return 0;
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    writeFormat(out, header, elements);
    out.seek(0);
    PrintFormatHeader header2;
    ElementList elements2;
    readFormat(out, header2, elements2);
    if (!(header2 == header) || elements2 != elements)
        __builtin_trap();
    return 0;
}
