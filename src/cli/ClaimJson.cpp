#include "cli/ClaimJson.h"

#include "cli/IndentedJsonWriter.h"
#include "core/document/ClaimData.h"
#include "core/history/HistoryRecord.h"

#include <QJsonValue>

namespace kesora::cli {

namespace {

void writeStation(IndentedJsonWriter &json, const StationInfo &s)
{
    json.beginObject();
    json.member("areaCode", int(s.areaCode));
    json.member("companyName", s.companyName);
    json.member("latitude", s.latitude);
    json.member("lineCode", s.lineCode);
    json.member("lineName", s.lineName);
    json.member("longitude", s.longitude);
    json.member("stationCode", s.stationCode);
    json.member("stationName", s.stationName);
    json.member("stationNumber", s.stationNumber);
    json.endObject();
}

void writeEntry(IndentedJsonWriter &json, const Entry &e)
{
    const QByteArray idm
        = QByteArray::fromRawData(reinterpret_cast<const char *>(e.cardIdm.data()), qsizetype(e.cardIdm.size()))
              .toHex()
              .toUpper();
    json.beginObject();
    json.member("balance", e.balance);
    json.member("bearing", double(e.bearing));
    json.key("cardIdm");
    json.latin1Value(idm.constData(), idm.size());
    json.member("claim", int(e.claim));
    json.member("dateTime", e.dateTime);
    json.member("distance", e.distance);
    json.key("entryStation");
    writeStation(json, e.entryStation);
    json.key("exitStation");
    writeStation(json, e.exitStation);
    json.member("fare", e.fare);
    json.member("processKind", int(e.processKind));
    json.member("regionByte", e.regionByte);
    json.member("remarks", e.remarks);
    json.member("serial", e.serial);
    json.member("terminalKind", int(e.terminalKind));
    json.member("visitDestination", e.visitDestination);
    json.endObject();
}

} // namespace

void writeClaimJson(const ClaimData &claim, const EntryFileInfo &info, const JsonSink &sink)
{
    // An entry takes about 1.3 kB: a piece is handed on once it holds this much.
    constexpr qsizetype kPieceSize = 64 * 1024;
    QByteArray piece;
    piece.reserve(kPieceSize + 4096);
    IndentedJsonWriter json(piece);
    json.beginObject();
    json.member("applicationDate", info.storedDate);
    json.key("entries");
    json.beginArray();
    for (const EntryPtr &e : claim.entries) {
        writeEntry(json, *e);
        if (piece.size() >= kPieceSize) {
            sink(piece);
            piece.resize(0); // the writer goes on at the start, in the same memory
        }
    }
    json.endArray();
    json.member("keepDate", info.keepDate);
    json.member("version", info.version);
    json.endObject();
    sink(piece);
}

QJsonObject historyRecordToJson(const HistoryRecord &r)
{
    QJsonObject o{
        {QStringLiteral("terminalKind"), r.terminalKind()}, {QStringLiteral("processKind"), r.processKind()},
        {QStringLiteral("paymentKind"), r.paymentKind()},   {QStringLiteral("passageKind"), r.passageKind()},
        {QStringLiteral("balance"), r.balance()},           {QStringLiteral("serial"), r.serial()},
        {QStringLiteral("regionByte"), r.regionByte()},     {QStringLiteral("entryAreaCode"), r.entryAreaCode()},
        {QStringLiteral("exitAreaCode"), r.exitAreaCode()},
    };
    if (const auto when = r.dateTime()) {
        o.insert(QStringLiteral("dateTime"), *when);
    } else {
        o.insert(QStringLiteral("dateTime"), QJsonValue::Null);
        o.insert(QStringLiteral("error"),
                 QStringLiteral("invalid date or time: %1-%2-%3 %4:%5")
                     .arg(r.year())
                     .arg(r.month())
                     .arg(r.day())
                     .arg(r.hour())
                     .arg(r.minute()));
    }
    switch (r.layout()) {
    case PlaceLayout::Rail:
        o.insert(QStringLiteral("layout"), QStringLiteral("rail"));
        o.insert(QStringLiteral("entryLineCode"), r.entryLineCode());
        o.insert(QStringLiteral("entryStationCode"), r.entryStationCode());
        o.insert(QStringLiteral("exitLineCode"), r.exitLineCode());
        o.insert(QStringLiteral("exitStationCode"), r.exitStationCode());
        break;
    case PlaceLayout::Bus:
        o.insert(QStringLiteral("layout"), QStringLiteral("bus"));
        o.insert(QStringLiteral("busLineCode"), r.busLineCode());
        o.insert(QStringLiteral("busStopCode"), r.busStopCode());
        break;
    case PlaceLayout::Purchase: o.insert(QStringLiteral("layout"), QStringLiteral("purchase")); break;
    }
    return o;
}

} // namespace kesora::cli
