#pragma once

#include "core/document/AppSettings.h"

#include <QList>
#include <QString>

namespace kesora {

/// What a CSV export writes: the column numbers 2 to 12 in output order (others are skipped),
/// whether only claimed entries are written, whether a header line comes first, the encoding,
/// and whether values that a spreadsheet would run as formulas are made plain text.
struct CsvOptions
{
    QList<quint16> columns;
    bool claimedOnly = false;
    bool header = true;
    CsvEncoding encoding = CsvEncoding::Cp932;
    bool neutralizeFormulas = true;

    /// CsvOutputItem, CsvApplyOnly, CsvOutputHeader, CsvNeutralizeFormulas and the CSV encoding
    /// of the settings.
    static CsvOptions fromSettings(const AppSettings &settings);
};

enum class CsvExportStatus {
    Written,   ///< the file holds at least one column
    NoEntries, ///< the claim is empty: no file was created
    NoColumns, ///< no column chosen: an empty file was created
    FileError, ///< the file could not be written; a previous file of that name is kept
};

struct CsvExportResult
{
    CsvExportStatus status = CsvExportStatus::FileError;
    int linesWritten = 0;       ///< entry lines, without the header
    int replacedCharacters = 0; ///< characters the encoding could not hold
    QString error;              ///< why the file could not be written

    bool ok() const { return status == CsvExportStatus::Written; }
};

/// The header text of a column in the file, empty for a number outside 2 to 12.
QString CsvColumnHeader(int column);
/// The column's name as windows show it: the header text in the user's language.
QString CsvColumnName(int column);

} // namespace kesora
