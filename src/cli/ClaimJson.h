#pragma once

#include <QJsonObject>

namespace kesora {
class ClaimData;
struct EntryFileInfo;
class HistoryRecord;
} // namespace kesora

namespace kesora::cli {

/// The claim as `show --json` prints it: the file's version, keepDate and stored application
/// date and every entry keyed by its own field names, laid out as QJsonDocument::Indented does.
QByteArray claimToJson(const ClaimData &claim, const EntryFileInfo &info);
/// A history record as a JSON object keyed by the record's own field names.
QJsonObject historyRecordToJson(const HistoryRecord &record);

} // namespace kesora::cli
