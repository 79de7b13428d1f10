/*
 * Reads the public code tables and the coordinate table from CSV files into maps keyed by their
 * numeric or text codes. Each file is read whole and decoded, with the encoding noted in
 * TableInfo. A code table then settles hex or decimal once for the whole file, records header-like
 * and unusable rows in the SkipReport with a reason, and hands each good row to a store callback
 * that inserts it into the caller's map. The coordinate table keeps two indexes, so find can fall
 * back from an exact match to a match by station alone.
 */
#include "stationdb/StationTables.h"

#include "stationdb/CsvTable.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// i18n: data texts (headings looked for in the public code tables)
namespace kesora::stationdb {

// Every skip is counted, but only the first ten keep an example, naming the file without its
// directory, as in "rail.csv:7: no name".
void SkipReport::add(const QString &file, int line, const QString &reason)
{
    ++total;
    ++reasons[reason];
    if (examples.size() < 10)
        examples.append(QStringLiteral("%1:%2: %3").arg(QFileInfo(file).fileName()).arg(line).arg(reason));
}

namespace {

std::optional<QList<CsvRecord>> readRecords(const QString &path, TableInfo &info, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // decodeTableText reports through info.cp932 which encoding it chose, and that choice ends up
    // in the summary line.
    return parseCsv(decodeTableText(file.readAll(), &info.cp932));
}

bool isHexDigits(const QString &s)
{
    // An optional 0x prefix is accepted, so "0x1F" and "1F" both pass.
    static const QRegularExpression hex(QStringLiteral("^(0[xX])?[0-9A-Fa-f]+$"));
    return hex.match(s).hasMatch();
}

bool isDecimalDigits(const QString &s)
{
    static const QRegularExpression dec(QStringLiteral("^[0-9]+$"));
    return dec.match(s).hasMatch();
}

/// Hex when a header says so ("16進") or any code holds a hex letter; decimal otherwise.
bool decideHex(const QList<CsvRecord> &records, int codeColumns, CodeBase base)
{
    // An explicit base wins; only Auto looks at the data.
    if (base != CodeBase::Auto)
        return base == CodeBase::Hex;
    // Only the code columns of each record are searched for the header marks, and the first record
    // holding either mark decides.
    for (const CsvRecord &r : records) {
        const QString head = r.fields.mid(0, codeColumns).join(u',');
        if (head.contains(QStringLiteral("16進")))
            return true;
        if (head.contains(QStringLiteral("10進")))
            return false;
    }
    // Example: "1A,02,03" is all hex and holds a letter, so the file is hex; "12,34,56" has no
    // letter and gives no verdict. A prefixed "0x12" counts as a letter too, being hex but not
    // decimal.
    for (const CsvRecord &r : records) {
        if (r.fields.size() < codeColumns)
            continue;
        bool allHex = true, letter = false;
        for (int i = 0; i < codeColumns; ++i) {
            allHex = allHex && isHexDigits(r.fields[i]);
            letter = letter || (!isDecimalDigits(r.fields[i]) && isHexDigits(r.fields[i]));
        }
        if (allHex && letter)
            return true;
    }
    return false;
}

std::optional<int> parseCode(const QString &text, bool hex, int max)
{
    QString s = text;
    // The prefix is stripped only in hex mode, so a decimal table's "0x10" fails the digit test.
    if (hex && (s.startsWith(QStringLiteral("0x")) || s.startsWith(QStringLiteral("0X"))))
        s = s.mid(2);
    if (!(hex ? isHexDigits(s) : isDecimalDigits(s)))
        return std::nullopt;
    bool ok = false;
    const qlonglong value = s.toLongLong(&ok, hex ? 16 : 10);
    // A value past max, or too long for toLongLong, gives nothing; hex "100" is 256, above the
    // rail limit of 255.
    if (!ok || value < 0 || value > max)
        return std::nullopt;
    return int(value);
}

/// Text turned into mojibake by a wrong code page: replacement characters, question marks
/// in place of lost characters, or Latin-1 letters that Japanese tables never hold.
bool looksGarbled(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Tab is the only control character allowed.
        if (u == 0xFFFD || u == u'?' || (u >= 0x80 && u <= 0xFF) || (u < 0x20 && u != u'\t'))
            return true;
    }
    return false;
}

bool looksLikeHeader(const CsvRecord &r)
{
    // A row whose first field is not hex digits counts as a header; a decimal table's data row
    // passes, since decimal digits are hex digits too.
    return !r.fields.isEmpty() && !isHexDigits(r.fields.first());
}

struct ParsedRow
{
    QList<int> codes;
    QStringList texts;
};

/// The codes and the texts of one data row, or the reason to skip it.
std::optional<ParsedRow> parseRow(const CsvRecord &r, bool hex, const QList<int> &limits, int nameColumn,
                                  QString *reason)
{
    const int codeCount = int(limits.size());
    // Three fields beyond the codes are the least a row needs; a missing fourth text is padded
    // empty below.
    if (r.fields.size() < codeCount + 3) {
        *reason = QStringLiteral("too few columns");
        return std::nullopt;
    }
    ParsedRow row;
    for (int i = 0; i < codeCount; ++i) {
        const auto code = parseCode(r.fields[i], hex, limits[i]);
        if (!code) {
            *reason = QStringLiteral("bad or out-of-range code");
            return std::nullopt;
        }
        row.codes.append(*code);
    }
    // For rail, the codes sit in fields 0 to 2 and the texts come from fields 3 to 6, so
    // nameColumn 2 means field 5.
    row.texts = r.fields.mid(codeCount, 4);
    while (row.texts.size() < 4)
        row.texts.append(QString());
    if (row.texts[nameColumn].isEmpty()) {
        *reason = QStringLiteral("no name");
        return std::nullopt;
    }
    for (const QString &t : row.texts) {
        if (looksGarbled(t)) {
            *reason = QStringLiteral("garbled text");
            return std::nullopt;
        }
    }
    return row;
}

template<typename Store>
std::optional<TableInfo> readCodeTable(const QString &path, CodeBase base, const QList<int> &limits, int nameColumn,
                                       SkipReport &skipped, QString *error, Store store)
{
    TableInfo info;
    const auto records = readRecords(path, info, error);
    if (!records)
        return std::nullopt;
    // The base is decided once, from all records, before any row is parsed.
    info.hex = decideHex(*records, int(limits.size()), base);
    for (const CsvRecord &r : *records) {
        if (looksLikeHeader(r)) {
            skipped.add(path, r.line, QStringLiteral("header line"));
            continue;
        }
        QString reason;
        const auto row = parseRow(r, info.hex, limits, nameColumn, &reason);
        if (!row) {
            skipped.add(path, r.line, reason);
            continue;
        }
        // store inserts into a QMap, so a repeated key replaces the earlier row while info.rows
        // counts both.
        store(*row);
        ++info.rows;
    }
    return info;
}

} // namespace

std::optional<TableInfo> readRailTable(const QString &path, CodeBase base, QMap<RailKey, RailStation> &stations,
                                       SkipReport &skipped, QString *error)
{
    // Three codes of at most 255 each; the third text (index 2) must not be empty.
    return readCodeTable(path, base, {255, 255, 255}, 2, skipped, error, [&](const ParsedRow &row) {
        stations.insert({row.codes[0], row.codes[1], row.codes[2]},
                        RailStation{row.texts[0], row.texts[1], row.texts[2], row.texts[3]});
    });
}

std::optional<TableInfo> readBusTable(const QString &path, CodeBase base, QMap<BusKey, BusStop> &stops,
                                      SkipReport &skipped, QString *error)
{
    // Two codes of at most 0xFFFF each; the third text must be present here too.
    return readCodeTable(path, base, {0xFFFF, 0xFFFF}, 2, skipped, error, [&](const ParsedRow &row) {
        stops.insert({row.codes[0], row.codes[1]}, BusStop{row.texts[0], row.texts[1], row.texts[2], row.texts[3]});
    });
}

std::optional<TableInfo> CoordinateTable::read(const QString &path, SkipReport &skipped, QString *error)
{
    TableInfo info;
    const auto records = readRecords(path, info, error);
    if (!records)
        return std::nullopt;
    for (const CsvRecord &r : *records) {
        // Fields 0 to 2 are the company, line and station texts, and 3 and 4 the latitude and
        // longitude; field 5, the number, may be absent and is then empty.
        if (r.fields.size() < 5) {
            skipped.add(path, r.line, QStringLiteral("too few columns"));
            continue;
        }
        bool latOk = false, lonOk = false;
        Coordinates c;
        c.latitude = r.fields[3].toDouble(&latOk);
        c.longitude = r.fields[4].toDouble(&lonOk);
        if (!latOk || !lonOk) {
            // A first line that does not parse is taken for a header; later ones count as bad
            // coordinates.
            skipped.add(path, r.line, r.line == 1 ? QStringLiteral("header line") : QStringLiteral("bad coordinates"));
            continue;
        }
        c.number = r.fields.value(5);
        m_exact.insert({r.fields[0], r.fields[1], r.fields[2]}, c);
        // Every row is also listed under company and station alone, for find's fallback.
        m_byStation[{r.fields[0], r.fields[2]}].append(c);
        ++info.rows;
    }
    return info;
}

const Coordinates *CoordinateTable::find(const QString &company, const QString &line, const QString &station) const
{
    const auto exact = m_exact.constFind({company, line, station});
    if (exact != m_exact.cend())
        return &*exact;
    // Station tables and coordinate tables often name the same line differently.
    const auto byStation = m_byStation.constFind({company, station});
    // The fallback answers only when exactly one coordinate row has that company and station; the
    // same station name on two lines gives no match.
    if (byStation != m_byStation.cend() && byStation->size() == 1)
        return &byStation->first();
    return nullptr;
}

} // namespace kesora::stationdb
