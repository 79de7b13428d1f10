#include "ClaimJson.h"

#include "CliIo.h"
#include "document/Entry.h"
#include "history/HistoryRecord.h"

#include <QJsonValue>

namespace kesora::cli {

QJsonObject stationToJson(const StationInfo &s)
{
    return QJsonObject{
        {QStringLiteral("areaCode"), s.areaCode},
        {QStringLiteral("lineCode"), s.lineCode},
        {QStringLiteral("stationCode"), s.stationCode},
        {QStringLiteral("stationName"), s.stationName},
        {QStringLiteral("lineName"), s.lineName},
        {QStringLiteral("companyName"), s.companyName},
        {QStringLiteral("latitude"), s.latitude},
        {QStringLiteral("longitude"), s.longitude},
        {QStringLiteral("stationNumber"), s.stationNumber},
    };
}

QJsonObject entryToJson(const Entry &e)
{
    return QJsonObject{
        {QStringLiteral("claim"), e.claim},
        {QStringLiteral("cardIdm"), hexUpper(e.cardIdm.data(), int(e.cardIdm.size()))},
        {QStringLiteral("terminalKind"), e.terminalKind},
        {QStringLiteral("processKind"), e.processKind},
        {QStringLiteral("dateTime"), e.dateTime},
        {QStringLiteral("balance"), e.balance},
        {QStringLiteral("fare"), e.fare},
        {QStringLiteral("serial"), e.serial},
        {QStringLiteral("regionByte"), e.regionByte},
        {QStringLiteral("distance"), e.distance},
        {QStringLiteral("bearing"), double(e.bearing)},
        {QStringLiteral("visitDestination"), e.visitDestination},
        {QStringLiteral("remarks"), e.remarks},
        {QStringLiteral("entryStation"), stationToJson(e.entryStation)},
        {QStringLiteral("exitStation"), stationToJson(e.exitStation)},
    };
}

QJsonObject historyRecordToJson(const HistoryRecord &r)
{
    QJsonObject o{
        {QStringLiteral("terminalKind"), r.terminalKind()},
        {QStringLiteral("processKind"), r.processKind()},
        {QStringLiteral("paymentKind"), r.paymentKind()},
        {QStringLiteral("passageKind"), r.passageKind()},
        {QStringLiteral("balance"), r.balance()},
        {QStringLiteral("serial"), r.serial()},
        {QStringLiteral("regionByte"), r.regionByte()},
        {QStringLiteral("entryAreaCode"), r.entryAreaCode()},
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
    case PlaceLayout::Purchase:
        o.insert(QStringLiteral("layout"), QStringLiteral("purchase"));
        break;
    }
    return o;
}

} // namespace kesora::cli
