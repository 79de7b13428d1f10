#pragma once

#include <QByteArray>
#include <QString>

#include "core/base/Notifier.h"
#include "core/history/HexBlocks.h"

#include <optional>

class QJsonDocument;

namespace kesora::cli {

/// Writes text to stdout as UTF-8.
void printOut(const QString &text);
/// Writes bytes that are already UTF-8 to stdout.
void printUtf8(const QByteArray &utf8);
/// Writes one line "kesora-cli: <message>" to stderr.
void printError(const QString &message);
/// Pretty JSON as UTF-8, Japanese text kept as it is.
void printJson(const QJsonDocument &document);
/// All of a file, or of stdin for an empty path or "-". Nothing on failure, with the reason.
std::optional<QByteArray> readInput(const QString &path, QString *error);
/// Card blocks written as hex (see HexBlocks) from a file or stdin. Nothing when the input cannot
/// be read or parsed; the reason is then already on stderr.
std::optional<HexBlocks> readHexBlockInput(const QString &path);
/// Warnings of the core on stderr, one line each: a warning may carry a driver's words on a
/// line of their own, and a script reading stderr expects one line per warning.
class StderrNotifier final : public Notifier
{
public:
    void warning(const QString &message) override { printError(QString(message).replace(u'\n', u' ')); }
};

/// IDm and other byte strings as upper-case hex digits.
QString hexUpper(const unsigned char *bytes, int size);

} // namespace kesora::cli
