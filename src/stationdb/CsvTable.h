#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kesora::stationdb {

/// One record of a CSV file with the line it starts on (1-based), for reports.
struct CsvRecord
{
    int line = 0;
    QStringList fields;
};

/// The text of a table file: UTF-8 (with or without BOM) when the bytes are valid UTF-8,
/// otherwise code page 932, the encoding the older public tables were saved in.
QString decodeTableText(const QByteArray &bytes, bool *wasCp932 = nullptr);

/// Records of CSV text: fields split at commas, double quotes around a field allow commas,
/// line breaks and doubled quotes inside it; CR LF and LF both end a record; blank lines are
/// skipped. Fields are trimmed of surrounding blanks.
QList<CsvRecord> parseCsv(const QString &text);

} // namespace kesora::stationdb
