#pragma once

#include "core/files/ArchiveException.h"
#include "core/print/PrintFormat.h"

class QIODevice;

namespace kesora {

/// The text every print format file starts with.
inline constexpr char16_t FORMAT_FILE_HEADER[] = u"<## PrintFormat ##>";

/// A format file holding a value outside FormatLimits; detail() is the user's message naming
/// the element and the value.
class FormatOutOfRange : public ArchiveException
{
public:
    explicit FormatOutOfRange(QString message)
        : ArchiveException(ArchiveCause::BadIndex, std::move(message))
    { }
};

/// Reads a print format file: the header fields into header and the elements appended to
/// elements, a list element going to the front. A file that cannot be opened or starts with
/// another text changes nothing. A failure after the header leaves the list empty and the
/// header A4 portrait with zero margins, never half a format. A file holding a value outside
/// FormatLimits fails so too, and *problem (when given) gets the message that names it.
bool ReadFormatFile(const QString &path, PrintFormatHeader &header, ElementList &elements, QString *problem = nullptr);

/// Writes a print format file through a temporary file, so a failed write keeps the previous
/// file. An empty element list leaves an empty file and returns false.
bool WriteFormatFile(const QString &path, const PrintFormatHeader &header, const ElementList &elements);

/// The device forms of the two above; they throw ArchiveException (FormatOutOfRange for a value
/// outside the limits). readFormat has the same failure contract as ReadFormatFile except that
/// a wrong header throws too.
void readFormat(QIODevice &device, PrintFormatHeader &header, ElementList &elements);
void writeFormat(QIODevice &device, const PrintFormatHeader &header, const ElementList &elements);

} // namespace kesora
