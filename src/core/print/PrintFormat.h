#pragma once

#include "core/print/PaperTable.h"
#include "core/print/PrintElement.h"

namespace kesora {

/// Paper, orientation and the two margins (0.1 mm, added to every position when printing).
struct PrintFormatHeader
{
    quint16 paperSize = kPaperA4;
    quint16 orientation = kOrientationPortrait;
    qint32 leftMargin = 0;
    qint32 topMargin = 0;

    bool operator==(const PrintFormatHeader &) const = default;
};

/// Where a loaded format came from.
enum class FormatSource {
    File,        ///< the file asked for
    DefaultFile, ///< "Default.fmt" in the data folder, as the file asked for did not load
    BuiltIn,     ///< the built-in list, as neither file loaded
};

/// The paper form a claim is printed on: header and ordered elements, the list (if any) first.
struct PrintFormat : PrintFormatHeader
{
    ElementList elements;

    /// Replaces the format with the file at path; if that fails, with "Default.fmt" in
    /// dataFolder (skipped when dataFolder is empty); if that fails too, with the built-in
    /// default list on A4 portrait. Always ends with a usable format and says which one it is.
    /// *problem (when given) gets the message naming a value of the file at path outside the
    /// limits.
    FormatSource Load(const QString &path, const QString &dataFolder, QString *problem = nullptr);

    /// Writes the format to path; a failed write keeps the previous file. A format without
    /// elements leaves an empty file and returns false.
    bool Save(const QString &path) const;

    /// The list element, or null when the format has none.
    const PrintElement *List() const;
};

} // namespace kesora
