/*
 * Maps StationData onto the four station tables through an OdbcSession, in both directions. Each
 * table is described once by a Table record, and the helpers build its CREATE, INSERT and SELECT
 * texts from that record. Inserts and selects name the program's columns first and the extra ones
 * last, so bind indexes and read positions follow that order. Before any write or read, the
 * columns each table actually holds are asked outside a transaction, and the answer decides the
 * ExtraColumns used for the statements. A write probes which tables exist, then creates or empties
 * all four, inserts every row and commits in one transaction, rolling back on any failure.
 */
#include "stationdb/StationDataIo.h"

#include "stationdb/OdbcSession.h"

#include <QStringList>

namespace kesora::stationdb {

namespace {

// One column as written into CREATE TABLE: its name and its SQL type, including any NOT NULL.
struct Column
{
    QString name;
    QString type;
    bool extra = false; ///< the builder's own; the program's queries never read it
};

/// One station table as the builder creates it. Reads and writes name the program's columns
/// first, in this order, and then the extra ones.
struct Table
{
    QString name;
    QList<Column> columns;
    QString key;                          ///< the primary key, which also orders a read
    // Points at the ExtraColumns flag for this table's extra columns; it stays null for Version,
    // which has none, so hasExtras is false for it.
    bool ExtraColumns::*extras = nullptr; ///< whether the extra columns are there
};

// Standard SQL types that PostgreSQL, SQLite, SQL Server and the Access driver all take.
const Table kCompany{QStringLiteral("Company"),
                     {{QStringLiteral("Code"), QStringLiteral("INTEGER NOT NULL")},
                      {QStringLiteral("Name"), QStringLiteral("VARCHAR(255) NOT NULL"), true},
                      {QStringLiteral("Abbreviation"), QStringLiteral("VARCHAR(255) NOT NULL")}},
                     QStringLiteral("Code"),
                     &ExtraColumns::companyName};
// The key names three columns, so both the PRIMARY KEY clause and the ORDER BY of a read take this
// comma-joined text as it stands.
const Table kStation{QStringLiteral("StationCode"),
                     {{QStringLiteral("AreaCode"), QStringLiteral("INTEGER NOT NULL")},
                      {QStringLiteral("LineCode"), QStringLiteral("INTEGER NOT NULL")},
                      {QStringLiteral("StationCode"), QStringLiteral("INTEGER NOT NULL")},
                      {QStringLiteral("CompanyCode"), QStringLiteral("INTEGER NOT NULL")},
                      {QStringLiteral("LineName"), QStringLiteral("VARCHAR(255)")},
                      {QStringLiteral("StationName"), QStringLiteral("VARCHAR(255)")},
                      {QStringLiteral("Latitude"), QStringLiteral("DOUBLE PRECISION")},
                      {QStringLiteral("Longitude"), QStringLiteral("DOUBLE PRECISION")},
                      {QStringLiteral("Number"), QStringLiteral("VARCHAR(255)")},
                      {QStringLiteral("Note"), QStringLiteral("VARCHAR(1000)"), true}},
                     QStringLiteral("AreaCode, LineCode, StationCode"),
                     &ExtraColumns::stationNote};
const Table kBusStop{QStringLiteral("BusCode"),
                     {{QStringLiteral("BusLineCode"), QStringLiteral("INTEGER NOT NULL")},
                      {QStringLiteral("BusStationCode"), QStringLiteral("INTEGER NOT NULL")},
                      {QStringLiteral("CompanyCode"), QStringLiteral("INTEGER NOT NULL")},
                      {QStringLiteral("BusLineName"), QStringLiteral("VARCHAR(255)")},
                      {QStringLiteral("BusStationName"), QStringLiteral("VARCHAR(255)")},
                      {QStringLiteral("Number"), QStringLiteral("VARCHAR(255)")},
                      {QStringLiteral("Note"), QStringLiteral("VARCHAR(1000)"), true}},
                     QStringLiteral("BusLineCode, BusStationCode"),
                     &ExtraColumns::busStopNote};
// No key: the table gets no PRIMARY KEY and its read has no ORDER BY, so version rows come back in
// the engine's order.
const Table kVersion{
    QStringLiteral("Version"),
    {{QStringLiteral("Version"), QStringLiteral("INTEGER")}, {QStringLiteral("Date"), QStringLiteral("DATE")}},
    QString()};

// The order in which tables are probed, checked for extras, created or emptied, and filled.
const Table *const kTables[] = {&kCompany, &kStation, &kBusStop, &kVersion};

bool hasExtras(const Table &table, const ExtraColumns &extras)
{
    return table.extras != nullptr && extras.*(table.extras);
}

/// The columns a read or write names: the program's, then the extra ones when `extras`.
QStringList columnList(const Table &table, bool extras)
{
    QStringList names;
    // Two passes, program columns first and extra ones second; for kCompany with extras this gives
    // Code, Abbreviation, Name, although Name is declared second. Without extras the second pass
    // adds nothing.
    for (const bool extra : {false, true}) {
        for (const Column &column : table.columns) {
            if (column.extra == extra && (!extra || extras))
                names.append(column.name);
        }
    }
    return names;
}

QString createStatement(const Table &table, bool extras)
{
    QStringList columns;
    for (const Column &column : table.columns) {
        // Unlike columnList, this keeps declaration order; the order only matters to inserts and
        // reads, which name their columns.
        if (!column.extra || extras)
            columns.append(column.name + u' ' + column.type);
    }
    if (!table.key.isEmpty())
        columns.append(QStringLiteral("PRIMARY KEY (%1)").arg(table.key));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, columns.join(QStringLiteral(", ")));
}

std::unique_ptr<OdbcStatement> prepareInsert(OdbcSession &db, const Table &table, bool extras, QString *error)
{
    // One marker per named column: three columns give VALUES (?, ?, ?) and a statement told to
    // expect three parameters.
    const QStringList columns = columnList(table, extras);
    return db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table.name, columns.join(QStringLiteral(", ")),
                               QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                      int(columns.size()), error);
}

QString selectStatement(const Table &table, bool extras)
{
    QString sql
        = QStringLiteral("SELECT %1 FROM %2").arg(columnList(table, extras).join(QStringLiteral(", ")), table.name);
    if (!table.key.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + table.key;
    return sql;
}

/// Whether a table that answers holds its extra columns; nothing, with the reason, when it
/// lacks one of the columns the program reads. Engines differ in the case they keep.
std::optional<bool> extrasIn(const OdbcSession &db, const Table &table, const QStringList &found, QString *error)
{
    QStringList missing;
    bool extras = true;
    // Matching ignores case because engines may report names folded to upper or lower case.
    // Example: a Company answering CODE and ABBREVIATION gives false, since only the extra Name is
    // absent; one answering CODE and NAME fails with Abbreviation missing.
    for (const Column &column : table.columns) {
        if (found.contains(column.name, Qt::CaseInsensitive))
            continue;
        if (column.extra)
            extras = false;
        else
            missing.append(column.name);
    }
    if (missing.isEmpty())
        return extras;
    *error = QStringLiteral("%1: the table %2 lacks the columns %3")
                 .arg(db.shownName(), table.name, missing.join(QStringLiteral(", ")));
    return std::nullopt;
}

/// Which extra columns a database's tables hold, all four tables being there.
bool extrasOf(OdbcSession &db, ExtraColumns &extras, QString *error)
{
    // A table that does not answer, or lacks a read column, stops the whole check with the error
    // from columnNames or extrasIn; flags of tables already checked stay set in extras.
    for (const Table *table : kTables) {
        const auto found = db.columnNames(table->name, error);
        const auto has = found ? extrasIn(db, *table, *found, error) : std::nullopt;
        if (!has)
            return false;
        // Version has no flag, so it is only checked for its read columns.
        if (table->extras)
            extras.*(table->extras) = *has;
    }
    return true;
}

/// Writes the rows into the columns `extras` names; a field whose column is not written is
/// left out, and one the data lacks goes in empty.
bool insertRows(OdbcSession &db, const StationData &data, const ExtraColumns &extras, QString *error)
{
    // All four inserts are prepared before any row goes in, so a statement the engine rejects
    // fails the write before data is sent. Version is prepared without extras because it has none.
    const auto company = prepareInsert(db, kCompany, extras.companyName, error);
    const auto station = prepareInsert(db, kStation, extras.stationNote, error);
    const auto bus = prepareInsert(db, kBusStop, extras.busStopNote, error);
    const auto version = prepareInsert(db, kVersion, false, error);
    if (!company || !station || !bus || !version)
        return false;

    for (const CompanyRow &c : data.companies) {
        // Indexes follow columnList order: Code is 1, Abbreviation 2 and the extra Name 3.
        company->bindInteger(1, c.code);
        // NOT NULL columns: an empty name stays an empty text so the join still finds it.
        company->bindText(2, c.abbreviation, false);
        // When the table lacks Name the statement has only two markers, so index 3 is not bound at
        // all.
        if (extras.companyName)
            company->bindText(3, c.name, false);
        if (!company->execute(error))
            return false;
    }
    for (const StationRow &s : data.stations) {
        station->bindInteger(1, s.area);
        station->bindInteger(2, s.line);
        station->bindInteger(3, s.station);
        station->bindInteger(4, s.company);
        station->bindText(5, s.lineName);
        station->bindText(6, s.stationName);
        station->bindDouble(7, s.latitude);
        station->bindDouble(8, s.longitude);
        station->bindText(9, s.number);
        if (extras.stationNote)
            station->bindText(10, s.note);
        if (!station->execute(error))
            return false;
    }
    for (const BusStopRow &b : data.busStops) {
        bus->bindInteger(1, b.line);
        bus->bindInteger(2, b.stop);
        bus->bindInteger(3, b.company);
        bus->bindText(4, b.lineName);
        bus->bindText(5, b.stopName);
        bus->bindText(6, b.number);
        if (extras.busStopNote)
            bus->bindText(7, b.note);
        if (!bus->execute(error))
            return false;
    }
    for (const VersionRow &v : data.versions) {
        version->bindInteger(1, v.version);
        version->bindDate(2, v.date);
        if (!version->execute(error))
            return false;
    }
    return true;
}

// Integer-like kinds give their integer directly; any other kind is parsed from its ColumnText
// after trimming, so a code kept as the text " 12" reads as 12, while "1.5" or an empty text gives
// nothing and the code columns then fall back to 0 through value_or.
std::optional<int> integerOf(const DbValue &value)
{
    switch (value.kind) {
    case DbValue::Kind::Bool:
    case DbValue::Kind::UInt8:
    case DbValue::Kind::Int16:
    case DbValue::Kind::Int32: return value.integer;
    case DbValue::Kind::Null: return std::nullopt;
    default: {
        bool ok = false;
        const int number = ColumnText(value).trimmed().toInt(&ok);
        return ok ? std::optional<int>(number) : std::nullopt;
    }
    }
}

std::optional<double> realOf(const DbValue &value)
{
    // Every non-NULL kind goes through ColumnDouble, so latitude and longitude are left empty only
    // for NULL.
    return value.kind == DbValue::Kind::Null ? std::nullopt : std::optional<double>(ColumnDouble(value));
}

QDate dateOf(const DbValue &value)
{
    if (value.kind == DbValue::Kind::Date)
        return QDate(value.year, value.month, value.day);
    // Engines without a date type keep the date as text.
    const QString text = ColumnText(value).left(10);
    // A text with a time part is cut to its first ten characters for the dashed form and to eight
    // for the compact form; a text that fits neither gives an invalid date, which a later write
    // binds as NULL.
    const QDate iso = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return iso.isValid() ? iso : QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
}

} // namespace

bool writeStationData(OdbcSession &db, const StationData &data, WriteMode mode, QString *error)
{
    // Each table is probed in auto-commit mode, before begin, and its error is dropped: a table
    // that does not answer simply counts as absent.
    QStringList present;
    for (const Table *table : kTables) {
        QString ignored;
        if (db.columnNames(table->name, &ignored))
            present.append(table->name);
    }
    QStringList names;
    for (const Table *table : kTables)
        names.append(table->name);
    if (mode == WriteMode::Create && !present.isEmpty()) {
        *error = QStringLiteral("%1 already holds station tables; --replace swaps their data").arg(db.shownName());
        return false;
    }
    // Example: finding Company and Version but neither StationCode nor BusCode is refused in
    // either mode, rather than creating the two missing tables beside the old data.
    if (!present.isEmpty() && present.size() < names.size()) {
        *error = QStringLiteral("%1 holds only some of the tables %2").arg(db.shownName(), names.join(u", "));
        return false;
    }
    // New tables get the columns the data has; existing ones keep theirs, so an office's
    // tables without the extra columns take a build or a copy as they are.
    ExtraColumns extras = data.extras;
    // For existing tables the flags come from the tables and override data.extras; for new ones
    // data.extras decides which extra columns are created.
    if (!present.isEmpty() && !extrasOf(db, extras, error))
        return false;
    if (!db.begin(error))
        return false;
    // The && chain stops at the first failed statement, keeping its error; later tables are then
    // neither created nor emptied.
    bool ok = true;
    for (const Table *table : kTables) {
        // DELETE rather than dropping the tables: the rights granted on them stay.
        ok = ok
            && db.exec(present.isEmpty() ? createStatement(*table, hasExtras(*table, extras))
                                         : QStringLiteral("DELETE FROM %1").arg(table->name),
                       error);
    }
    // Only a fully inserted set is committed; a failure at any stage, commit included, rolls back,
    // so the tables keep their old data.
    ok = ok && insertRows(db, data, extras, error) && db.commit(error);
    if (!ok)
        db.rollback();
    return ok;
}

bool readStationData(OdbcSession &db, StationData &data, QString *error)
{
    // data.extras is overwritten with what the tables hold, so the positions read below match the
    // SELECT built from it; rows are appended to whatever data already holds.
    if (!extrasOf(db, data.extras, error))
        return false;
    const ExtraColumns &extras = data.extras;
    QList<QList<DbValue>> rows;
    if (!db.selectAll(selectStatement(kCompany, extras.companyName), rows, error))
        return false;
    // Positions follow columnList: r[1] is Abbreviation and r[2] the extra Name, which CompanyRow
    // holds in the other order.
    for (const QList<DbValue> &r : std::as_const(rows))
        data.companies.append(
            {integerOf(r[0]).value_or(0), extras.companyName ? ColumnText(r[2]) : QString(), ColumnText(r[1])});

    rows.clear();
    if (!db.selectAll(selectStatement(kStation, extras.stationNote), rows, error))
        return false;
    for (const QList<DbValue> &r : std::as_const(rows)) {
        // r[9], the Note, exists only when the SELECT named it, hence the check on the flag before
        // reading it.
        data.stations.append({integerOf(r[0]).value_or(0), integerOf(r[1]).value_or(0), integerOf(r[2]).value_or(0),
                              integerOf(r[3]).value_or(0), ColumnText(r[4]), ColumnText(r[5]), realOf(r[6]),
                              realOf(r[7]), ColumnText(r[8]), extras.stationNote ? ColumnText(r[9]) : QString()});
    }

    rows.clear();
    if (!db.selectAll(selectStatement(kBusStop, extras.busStopNote), rows, error))
        return false;
    for (const QList<DbValue> &r : std::as_const(rows)) {
        data.busStops.append({integerOf(r[0]).value_or(0), integerOf(r[1]).value_or(0), integerOf(r[2]).value_or(0),
                              ColumnText(r[3]), ColumnText(r[4]), ColumnText(r[5]),
                              extras.busStopNote ? ColumnText(r[6]) : QString()});
    }

    rows.clear();
    // Version has no extra columns, and its number stays empty for NULL rather than falling back
    // to 0.
    if (!db.selectAll(selectStatement(kVersion, false), rows, error))
        return false;
    for (const QList<DbValue> &r : std::as_const(rows))
        data.versions.append({integerOf(r[0]), dateOf(r[1])});
    return true;
}

} // namespace kesora::stationdb
