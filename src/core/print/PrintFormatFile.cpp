/*
 * Reads and writes print format files: a header text, paper and margins, an element count, then
 * each element's fields in one fixed order with no field names, so readElement and writeElement
 * must stay in step. readBody builds the whole format in locals, checking ElementCountProblem
 * before the loop and FormatLimitProblem after it. It touches the caller's header and elements
 * only once everything has been read and accepted. ReadFormatFile and readFormat turn any
 * ArchiveException after the header into an empty list and a default header. Writing goes through
 * SafeSaveFile, whose commit ends the write.
 */
#include "core/print/PrintFormatFile.h"

#include "core/files/SafeSaveFile.h"

#include "core/files/ArchiveReader.h"
#include "core/files/ArchiveWriter.h"
#include "core/print/FormatLimits.h"

#include <QFile>

#include <iterator>

namespace kesora {

namespace {

PrintElement readElement(ArchiveReader &in)
{
    PrintElement e; // editRect stays zero until an editor computes it
    e.kind = in.readInt();
    e.outputCondition = in.readInt();
    e.rect.left = in.readInt();
    e.rect.top = in.readInt();
    e.rect.right = in.readInt();
    e.rect.bottom = in.readInt();
    e.columnWidth = in.readInt();
    // reserved is read as unsigned and kept, so a later save writes back the same bits.
    e.reserved = in.readUInt32();
    e.rowHeight = in.readInt();
    e.rowCount = in.readInt();
    e.format = in.readText();
    e.format2 = in.readText();
    e.textFlags = in.readUInt32();
    e.text = in.readText();
    e.fontFace = in.readText();
    e.fontHeight = in.readInt();
    e.fontWeight = in.readInt();
    e.italic = in.readByte();
    e.underline = in.readByte();
    e.strikeOut = in.readByte();
    e.lineStyle = in.readInt();
    e.lineWidth = in.readInt();
    return e;
}

// Same field order and widths as readElement; changing one without the other breaks every file.
void writeElement(ArchiveWriter &out, const PrintElement &e)
{
    out.writeInt(e.kind);
    out.writeInt(e.outputCondition);
    out.writeInt(e.rect.left);
    out.writeInt(e.rect.top);
    out.writeInt(e.rect.right);
    out.writeInt(e.rect.bottom);
    out.writeInt(e.columnWidth);
    out.writeUInt32(e.reserved);
    out.writeInt(e.rowHeight);
    out.writeInt(e.rowCount);
    out.writeText(e.format);
    out.writeText(e.format2);
    out.writeUInt32(e.textFlags);
    out.writeText(e.text);
    out.writeText(e.fontFace);
    out.writeInt(e.fontHeight);
    out.writeInt(e.fontWeight);
    out.writeByte(e.italic);
    out.writeByte(e.underline);
    out.writeByte(e.strikeOut);
    out.writeInt(e.lineStyle);
    out.writeInt(e.lineWidth);
}

/// Reads everything after the header text; on a throw the targets are untouched.
void readBody(ArchiveReader &in, PrintFormatHeader &header, ElementList &elements)
{
    PrintFormatHeader h;
    h.paperSize = in.readUInt16();
    h.orientation = in.readUInt16();
    h.leftMargin = in.readInt();
    h.topMargin = in.readInt();
    // The count is checked before the loop, so an out-of-range count fails before any element is
    // read.
    const qint32 count = in.readInt();
    if (const QString problem = ElementCountProblem(count); !problem.isEmpty())
        throw FormatOutOfRange(problem);
    ElementList read;
    for (qint32 i = 0; i < count; ++i) {
        // Lists go to the front, e.g. read order [list A, column, list B, text] gives [B, A,
        // column, text].
        PrintElement e = readElement(in);
        // Lists go to the front one by one, so the last one read ends up first.
        if (e.kind == KIND_LIST)
            read.insert(read.begin(), std::move(e));
        else
            read.push_back(std::move(e));
    }
    // Runs after all elements are read; a throw here leaves header and elements as the caller
    // passed them.
    if (const QString problem = FormatLimitProblem(h, read); !problem.isEmpty())
        throw FormatOutOfRange(problem);
    header = h;
    // Counts the leading list elements; the front inserts put every list before all other
    // elements.
    std::size_t lists = 0;
    while (lists < read.size() && read[lists].kind == KIND_LIST)
        ++lists;
    // Lists go before the caller's existing elements and the rest after them, e.g. existing [X]
    // with read [B, A, column] gives [B, A, X, column].
    elements.insert(elements.begin(), std::make_move_iterator(read.begin()),
                    std::make_move_iterator(read.begin() + std::ptrdiff_t(lists)));
    elements.insert(elements.end(), std::make_move_iterator(read.begin() + std::ptrdiff_t(lists)),
                    std::make_move_iterator(read.end()));
}

} // namespace

void readFormat(QIODevice &device, PrintFormatHeader &header, ElementList &elements)
{
    ArchiveReader in(device);
    // A wrong header text throws before the try, so header and elements stay as they were.
    if (in.readText() != QStringView(FORMAT_FILE_HEADER))
        throw ArchiveException(ArchiveCause::BadIndex, QStringLiteral("not a print format file"));
    try {
        readBody(in, header, elements);
    } catch (const ArchiveException &) {
        // Clears the caller's elements, including those there before the call, and resets the
        // header before rethrowing.
        ClearElements(elements);
        header = PrintFormatHeader();
        throw;
    }
}

void writeFormat(QIODevice &device, const PrintFormatHeader &header, const ElementList &elements)
{
    ArchiveWriter out(device);
    out.writeText(QString::fromUtf16(FORMAT_FILE_HEADER));
    out.writeUInt16(header.paperSize);
    out.writeUInt16(header.orientation);
    out.writeInt(header.leftMargin);
    out.writeInt(header.topMargin);
    // The count is written as qint32, matching the readInt that readBody uses for it.
    out.writeInt(qint32(elements.size()));
    for (const PrintElement &e : elements)
        writeElement(out, e);
}

bool ReadFormatFile(const QString &path, PrintFormatHeader &header, ElementList &elements, QString *problem)
{
    QFile file(path);
    // A file that cannot be opened returns false with nothing changed.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ArchiveReader in(file);
    try {
        if (in.readText() != QStringView(FORMAT_FILE_HEADER))
            return false;
    } catch (const ArchiveException &) {
        return false; // too short for a header: not a format file, nothing changed
    }
    try {
        readBody(in, header, elements);
    } catch (const ArchiveException &e) {
        ClearElements(elements);
        header = PrintFormatHeader();
        // Only FormatOutOfRange fills *problem; other read errors leave it as it was.
        if (problem && dynamic_cast<const FormatOutOfRange *>(&e))
            *problem = e.detail();
        return false;
    }
    return true;
}

bool WriteFormatFile(const QString &path, const PrintFormatHeader &header, const ElementList &elements)
{
    SafeSaveFile file(path);
    if (!file.open())
        return false;
    // The file is opened first, so an empty list still replaces the file with an empty one.
    if (elements.empty()) {
        file.commit(); // an empty format leaves an empty file
        return false;
    }
    try {
        writeFormat(file.device(), header, elements);
    } catch (const ArchiveException &) {
        return false; // the temporary file is discarded
    }
    // commit's result decides whether the save succeeded.
    return file.commit();
}

} // namespace kesora
