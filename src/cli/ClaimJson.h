#pragma once

#include <QJsonObject>

namespace kesora {
struct Entry;
struct StationInfo;
class ClaimData;
class HistoryRecord;
} // namespace kesora

namespace kesora::cli {

/// JSON objects keyed by the record's own field names.
QJsonObject stationToJson(const StationInfo &station);
QJsonObject entryToJson(const Entry &entry);
QJsonObject historyRecordToJson(const HistoryRecord &record);

} // namespace kesora::cli
