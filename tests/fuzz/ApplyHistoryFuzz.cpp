/*
 * Fuzzes the apply-history reader. Any input it accepts is written back out, read a second time
 * and compared. A reread that fails or differs traps the process.
 */
#include "core/document/ApplyHistoryFile.h"
#include "core/files/ArchiveReader.h"
#include "core/files/ArchiveWriter.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

using namespace kesora;

namespace {

// Takes the bytes by value because QBuffer needs a non-const QByteArray pointer. Only
// ArchiveException counts as rejected input; any other exception propagates.
bool readList(QByteArray bytes, ApplyHistoryList &list)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ArchiveReader reader(buffer);
    try {
        ReadApplyHistory(reader, list);
    } catch (const ArchiveException &) {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    ApplyHistoryList list;
    if (!readList(bytes, list))
        return 0;
    // Whatever was read must survive a write and a second read unchanged.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ArchiveWriter writer(out);
    WriteApplyHistory(writer, list);
    ApplyHistoryList again;
    // Traps when the written form will not reread or comes back different.
    if (!readList(out.data(), again) || again != list)
        __builtin_trap();
    return 0;
}
