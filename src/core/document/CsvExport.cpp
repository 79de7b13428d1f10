#include "core/document/CsvExport.h"

#include "core/base/LocalTime.h"
#include "core/document/ClaimData.h"
#include "core/document/CsvTextEncoder.h"
#include "core/files/SafeSaveFile.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace kesora {

namespace {

constexpr int kFirstColumn = 2;
constexpr int kLastColumn = 12;

// The file's column headings are data and stay Japanese; windows show them translated.
const char *const kHeaders[] = {
    QT_TRANSLATE_NOOP("kesora::CsvColumns", "日付"),       QT_TRANSLATE_NOOP("kesora::CsvColumns", "入場会社名"),
    QT_TRANSLATE_NOOP("kesora::CsvColumns", "入場路線名"), QT_TRANSLATE_NOOP("kesora::CsvColumns", "入場駅名"),
    QT_TRANSLATE_NOOP("kesora::CsvColumns", "出場会社名"), QT_TRANSLATE_NOOP("kesora::CsvColumns", "出場路線名"),
    QT_TRANSLATE_NOOP("kesora::CsvColumns", "出場駅名"),   QT_TRANSLATE_NOOP("kesora::CsvColumns", "運賃"),
    QT_TRANSLATE_NOOP("kesora::CsvColumns", "残高"),       QT_TRANSLATE_NOOP("kesora::CsvColumns", "訪問先"),
    QT_TRANSLATE_NOOP("kesora::CsvColumns", "備考"),
};

// The heading's source text; an empty one for a number outside 2 to 12.
const char *headerSource(int column)
{
    return column < kFirstColumn || column > kLastColumn ? "" : kHeaders[column - kFirstColumn];
}

QString columnValue(const Entry &e, int column)
{
    switch (column) {
    case 2: return formatLocalTime(e.dateTime, "%Y/%m/%d");
    case 3: return e.entryStation.companyName;
    case 4: return e.entryStation.lineName;
    case 5: return e.entryStation.stationName;
    case 6: return e.exitStation.companyName;
    case 7: return e.exitStation.lineName;
    case 8: return e.exitStation.stationName;
    case 9: return QString::number(e.fare);
    case 10: return QString::number(e.balance);
    case 11: return e.visitDestination;
    case 12: return e.remarks;
    default: return QString();
    }
}

// Spreadsheets run a cell that starts with one of these as a formula, quotes or not; some skip
// a leading tab or carriage return and read a formula behind it.
bool startsLikeFormula(const QString &value)
{
    static const QString kStarts = QStringLiteral("=+-@\t\r");
    return !value.isEmpty() && kStarts.contains(value.front());
}

// A number as we write it (a negative fare): stays a number in the spreadsheet.
bool isPlainNumber(const QString &value)
{
    static const QRegularExpression kNumber(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+(\\.[0-9]+)?")));
    return kNumber.match(value).hasMatch();
}

// A leading apostrophe is the spreadsheets' mark for "text, not a formula"; it is not shown.
QString neutralized(const QString &value)
{
    if (startsLikeFormula(value) && !isPlainNumber(value))
        return u'\'' + value;
    return value;
}

// Every value quoted; an inner quote doubled so readers do not end the value there. Line
// breaks inside stay as they are, which quoting allows.
void appendQuoted(QString &line, const QString &value)
{
    if (!line.isEmpty())
        line += u',';
    line += u'"';
    for (const QChar c : value) {
        if (c == u'"')
            line += u'"';
        line += c;
    }
    line += u'"';
}

QList<int> knownColumns(const QList<quint16> &columns)
{
    QList<int> known;
    for (const quint16 column : columns) {
        if (column >= kFirstColumn && column <= kLastColumn)
            known.append(column);
    }
    return known;
}

} // namespace

CsvOptions CsvOptions::fromSettings(const AppSettings &settings)
{
    return {settings.GetCsvColumns(), settings.CsvApplyOnly != 0, settings.CsvOutputHeader != 0,
            settings.GetCsvEncoding(), settings.CsvNeutralizeFormulas != 0};
}

QString CsvColumnHeader(int column)
{
    return QString::fromUtf8(headerSource(column));
}

QString CsvColumnName(int column)
{
    const char *source = headerSource(column);
    return *source ? QCoreApplication::translate("kesora::CsvColumns", source) : QString();
}

QString ClaimData::CsvText(const CsvOptions &options) const
{
    const QList<int> columns = knownColumns(options.columns);
    if (entries.isEmpty() || columns.isEmpty())
        return QString();
    QString text;
    if (options.header) {
        QString line;
        for (const int column : columns)
            appendQuoted(line, CsvColumnHeader(column));
        text += line + QStringLiteral("\r\n");
    }
    for (const EntryPtr &e : entries) {
        if (options.claimedOnly && e->claim == 0)
            continue;
        QString line;
        for (const int column : columns) {
            const QString value = columnValue(*e, column);
            appendQuoted(line, options.neutralizeFormulas ? neutralized(value) : value);
        }
        text += line + QStringLiteral("\r\n");
    }
    return text;
}

CsvExportResult ClaimData::ExportCsv(const AppSettings &settings, const QString &path) const
{
    return ExportCsv(CsvOptions::fromSettings(settings), path);
}

CsvExportResult ClaimData::ExportCsv(const CsvOptions &options, const QString &path) const
{
    CsvExportResult result;
    if (entries.isEmpty()) {
        result.status = CsvExportStatus::NoEntries;
        return result;
    }
    const bool anyColumn = !knownColumns(options.columns).isEmpty();
    QByteArray bytes;
    if (anyColumn) {
        CsvTextEncoder encoder(options.encoding);
        bytes = encoder.prefix() + encoder.encode(CsvText(options));
        result.replacedCharacters = encoder.replaced();
        for (const EntryPtr &e : entries)
            result.linesWritten += !options.claimedOnly || e->claim != 0;
    }
    SafeSaveFile file(path);
    if (!file.open() || file.device().write(bytes) != bytes.size() || !file.commit()) {
        result.error = file.errorString();
        result.linesWritten = 0;
        return result;
    }
    result.status = anyColumn ? CsvExportStatus::Written : CsvExportStatus::NoColumns;
    return result;
}

} // namespace kesora
