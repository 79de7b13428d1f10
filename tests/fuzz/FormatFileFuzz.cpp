#include "core/print/FormatLimits.h"
#include "core/print/Pagination.h"
#include "core/print/PrintFormatFile.h"

#include "core/files/ArchiveException.h"

#include <QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace kesora;

namespace {

/// What printing `printable` claimed entries on the format asks of the drawing: every page
/// element and every list cell (header and total rows included) of every page. The renderer
/// is not built here (no GUI in this build), so this walks the same pagination it draws by.
qint64 drawingWork(const ElementList &elements, qsizetype printable)
{
    const PrintElement *list = !elements.empty() && elements.front().kind == KIND_LIST ? &elements.front() : nullptr;
    const qint64 columns = list
        ? std::count_if(elements.begin(), elements.end(), [](const PrintElement &e) { return IsListColumn(e.kind); })
        : 0;
    const qint64 others = qint64(elements.size()) - columns;
    const Pagination pages = Pagination::of(list, printable);
    qint64 work = 0;
    for (int page = 1; page <= pages.pageCount; ++page)
        work += others + columns * (qint64(pages.rowsDrawn(page)) + 2);
    return work;
}

} // namespace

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

    // A format that loads prints in time linear in the claimed entries: at most one page per
    // entry, and on each page no more than the largest form the editors make can draw.
    constexpr qint64 kMostPerPage
        = FormatLimits::kMaxElements + qint64(FormatLimits::kColumnKindCount) * (FormatLimits::kListRows.max + 2);
    for (const qsizetype printable : {0, 1, 7, 120}) {
        if (drawingWork(elements, printable) > std::max<qint64>(1, printable) * kMostPerPage)
            __builtin_trap();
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
