#pragma once

#include <QJsonObject>

#include <functional>

namespace kesora {
class ClaimData;
struct EntryFileInfo;
class HistoryRecord;
} // namespace kesora

namespace kesora::cli {

/// Receives the JSON text piece after piece; the pieces joined are the whole text.
using JsonSink = std::function<void(const QByteArray &piece)>;
/// The claim as `show --json` prints it: the file's version, keepDate and stored application
/// date and every entry keyed by its own field names, laid out as QJsonDocument::Indented does.
/// The text goes to the sink as it is written, a few dozen entries at a time, so a long claim's
/// text is never held whole.
void writeClaimJson(const ClaimData &claim, const EntryFileInfo &info, const JsonSink &sink);
/// A history record as a JSON object keyed by the record's own field names.
QJsonObject historyRecordToJson(const HistoryRecord &record);

} // namespace kesora::cli
