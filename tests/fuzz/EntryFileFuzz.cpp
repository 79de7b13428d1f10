/*
 * Fuzzes ClaimData::Read. When it throws ArchiveException, the claim must hold no entries, or the
 * process traps.
 */
#include "core/files/ArchiveReader.h"
#include "core/document/ClaimData.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Wraps the fuzzer's memory without copying it. The array is non-const only because QBuffer
    // takes a non-const pointer.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    kesora::ArchiveReader reader(buffer);
    kesora::ClaimData claim;
    try {
        claim.Read(reader);
    } catch (const kesora::ArchiveException &) {
        if (!claim.entries.isEmpty())
            __builtin_trap(); // a failed read must leave the claim empty
    }
    return 0;
}
