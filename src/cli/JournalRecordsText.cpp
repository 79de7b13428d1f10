/*
 * Turns journal records into either a JSON array or a one-line-per-record text table for the
 * command line. Both public functions first resolve the places of all records in one pass through
 * placesOf, inside a single WithStationLookup call, and then read that list by the same index as
 * the records. Each record's bytes are decoded as a HistoryRecord. Its layout (rail, bus or
 * purchase) then chooses which place fields are shown. JSON gives null names when no lookup was
 * passed, and the table falls back to place codes where a name is empty.
 */
#include "cli/JournalRecordsText.h"

#include "core/base/LocalTime.h"
#include "core/claim/MergeCardRead.h"
#include "core/history/StationLookup.h"

#include <QJsonObject>

namespace kesora::cli {

namespace {

// Where a record's trip began and ended, named as the conversion names them: rail stations
// with a line code, bus stops by line and stop (kept in `exit`).
struct Places
{
    StationInfo entry;
    StationInfo exit;
    bool named = false; // a station database was asked
};

// The layout decides what is copied: rail fills both entry and exit with area, line and station
// codes, bus fills only exit with its line and stop codes, and purchase leaves both places empty.
Places placesOf(const HistoryRecord &r, StationLookup *lookup)
{
    Places p;
    // This records whether a lookup was passed, not whether it found a name; recordJson uses it to
    // choose between null and the name, which may be empty.
    p.named = lookup != nullptr;
    switch (r.layout()) {
    case PlaceLayout::Rail:
        p.entry.areaCode = std::uint8_t(r.entryAreaCode());
        p.entry.lineCode = r.entryLineCode();
        p.entry.stationCode = r.entryStationCode();
        p.exit.areaCode = std::uint8_t(r.exitAreaCode());
        p.exit.lineCode = r.exitLineCode();
        p.exit.stationCode = r.exitStationCode();
        if (lookup) {
            // A place whose line code is 0 is not looked up, so it keeps its codes and an empty
            // name; placeText then shows nothing for it.
            for (StationInfo *place : {&p.entry, &p.exit}) {
                if (place->lineCode != 0)
                    lookup->lookupStation(place->areaCode, std::uint8_t(place->lineCode),
                                          std::uint8_t(place->stationCode), *place);
            }
        }
        break;
    case PlaceLayout::Bus:
        p.exit.lineCode = r.busLineCode();
        p.exit.stationCode = r.busStopCode();
        // A bus record's line and stop live in `exit`, so the lookup writes the line name and stop
        // name there too.
        if (lookup)
            lookup->lookupBusStop(p.exit.lineCode, p.exit.stationCode, p.exit);
        break;
    case PlaceLayout::Purchase: break;
    }
    return p;
}

// Every record's places, with one database connection for all of them.
QList<Places> placesOf(const QList<JournalRecord> &records, const QString &connectString, const QString &password,
                       Notifier &notifier)
{
    QList<Places> places;
    // An empty list returns before WithStationLookup, so no database connection is attempted for
    // it.
    if (records.isEmpty())
        return places;
    WithStationLookup(connectString, password, notifier, [&](StationLookup *lookup) {
        // The single-record placesOf works with a null lookup: the codes are still filled and
        // named stays false.
        for (const JournalRecord &record : records)
            places.append(placesOf(HistoryRecord(record.bytes), lookup));
    });
    return places;
}

// An absent value becomes JSON null (the default QJsonValue), so a missing time is null rather
// than 0.
QJsonValue optionalJson(const std::optional<qint64> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonObject recordJson(const JournalRecord &record, const Places &p)
{
    const HistoryRecord r(record.bytes);
    const std::optional<qint32> fare = record.fare();
    QJsonObject o{
        {QStringLiteral("idm"), IdmHex(record.idm)},
        {QStringLiteral("serial"), record.serial},
        {QStringLiteral("dateTime"), optionalJson(record.dateTime)},
        {QStringLiteral("balance"), record.balance},
        {QStringLiteral("fare"), fare ? QJsonValue(*fare) : QJsonValue()},
        {QStringLiteral("readAt"), record.readAt},
        {QStringLiteral("printedAt"), optionalJson(record.printedAt)},
    };
    // With a lookup, an unfound name is an empty string; without one, it is null. For example, a
    // rail record read without a database gives "entryStationName": null.
    const auto name = [&p](const QString &text) { return p.named ? QJsonValue(text) : QJsonValue(); };
    switch (r.layout()) {
    case PlaceLayout::Rail:
        o.insert(QStringLiteral("layout"), QStringLiteral("rail"));
        o.insert(QStringLiteral("entryAreaCode"), p.entry.areaCode);
        o.insert(QStringLiteral("entryLineCode"), p.entry.lineCode);
        o.insert(QStringLiteral("entryStationCode"), p.entry.stationCode);
        o.insert(QStringLiteral("entryStationName"), name(p.entry.stationName));
        o.insert(QStringLiteral("exitAreaCode"), p.exit.areaCode);
        o.insert(QStringLiteral("exitLineCode"), p.exit.lineCode);
        o.insert(QStringLiteral("exitStationCode"), p.exit.stationCode);
        o.insert(QStringLiteral("exitStationName"), name(p.exit.stationName));
        break;
    case PlaceLayout::Bus:
        o.insert(QStringLiteral("layout"), QStringLiteral("bus"));
        o.insert(QStringLiteral("busLineCode"), p.exit.lineCode);
        o.insert(QStringLiteral("busStopCode"), p.exit.stationCode);
        o.insert(QStringLiteral("busLineName"), name(p.exit.lineName));
        o.insert(QStringLiteral("busStopName"), name(p.exit.stationName));
        break;
    // A purchase carries no place fields, only its layout tag.
    case PlaceLayout::Purchase: o.insert(QStringLiteral("layout"), QStringLiteral("purchase")); break;
    }
    return o;
}

// A place by its name, or by its codes where it has none.
QString placeText(const StationInfo &place)
{
    if (!place.stationName.isEmpty())
        return place.stationName;
    return place.lineCode != 0 ? QStringLiteral("%1/%2").arg(place.lineCode, 0, 16).arg(place.stationCode, 0, 16)
                               : QString();
}

QString placesText(const HistoryRecord &r, const Places &p)
{
    switch (r.layout()) {
    case PlaceLayout::Rail: {
        const QString from = placeText(p.entry);
        const QString to = placeText(p.exit);
        // The dash appears once either side has text, so a nameless entry with line code 0 and an
        // exit named X prints " - X".
        return from.isEmpty() && to.isEmpty() ? QString() : QStringLiteral("%1 - %2").arg(from, to);
    }
    case PlaceLayout::Bus:
        // Bus codes are printed in decimal, unlike rail codes, and the "bus" prefix is always
        // present.
        return QStringLiteral("bus %1").arg(p.exit.stationName.isEmpty()
                                                ? QStringLiteral("%1/%2").arg(p.exit.lineCode).arg(p.exit.stationCode)
                                                : p.exit.stationName);
    case PlaceLayout::Purchase: break;
    }
    return {};
}

// The date the record holds, with the time for a purchase (the only records that hold one).
QString whenText(const JournalRecord &record)
{
    const HistoryRecord r(record.bytes);
    // The date parts come from the record's bytes, but a record without dateTime shows "?"
    // instead.
    if (!record.dateTime)
        return QStringLiteral("?");
    // Month and day are zero-padded to two digits, so month 4 and day 9 become "04" and "09".
    QString text = QStringLiteral("%1/%2/%3")
                       .arg(r.year())
                       .arg(r.month(), 2, 10, QLatin1Char('0'))
                       .arg(r.day(), 2, 10, QLatin1Char('0'));
    if (r.layout() == PlaceLayout::Purchase)
        text
            += QStringLiteral(" %1:%2").arg(r.hour(), 2, 10, QLatin1Char('0')).arg(r.minute(), 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace

QJsonArray journalRecordsJson(const QList<JournalRecord> &records, const QString &connectString,
                              const QString &password, Notifier &notifier)
{
    const QList<Places> places = placesOf(records, connectString, password, notifier);
    QJsonArray array;
    // places[i] belongs to records[i]; both lists come in the same order.
    for (qsizetype i = 0; i < records.size(); ++i)
        array.append(recordJson(records[i], places[i]));
    return array;
}

QString journalRecordsTable(const QList<JournalRecord> &records, const QString &connectString, const QString &password,
                            Notifier &notifier)
{
    const QList<Places> places = placesOf(records, connectString, password, notifier);
    QString text;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const JournalRecord &record = records[i];
        const std::optional<qint32> fare = record.fare();
        // Positive widths right-align and negative widths left-align: serial, balance and fare
        // fill 6 columns, and the date fills 16 on the left. An unknown fare shows "?". The last
        // .arg fills both %6 and %7, and the "printed" suffix appears only when printedAt is set.
        text
            += QStringLiteral("%1 %2  %3 %4 %5  %6%7\n")
                   .arg(IdmHex(record.idm))
                   .arg(record.serial, 6)
                   .arg(whenText(record), -16)
                   .arg(record.balance, 6)
                   .arg(fare ? QString::number(*fare) : QStringLiteral("?"), 6)
                   .arg(placesText(HistoryRecord(record.bytes), places[i]),
                        record.printedAt ? QStringLiteral("  printed ") + formatLocalTime(*record.printedAt, "%Y/%m/%d")
                                         : QString());
    }
    return text;
}

} // namespace kesora::cli
