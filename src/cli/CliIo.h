#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QJsonDocument;

namespace kesora::cli {

/// Writes text to stdout as UTF-8.
void printOut(const QString &text);
/// Writes one line "kesora-cli: <message>" to stderr.
void printError(const QString &message);
/// Pretty JSON as UTF-8, Japanese text kept as it is.
void printJson(const QJsonDocument &document);
/// All of a file, or of stdin for an empty path or "-". Nothing on failure, with the reason.
std::optional<QByteArray> readInput(const QString &path, QString *error);
/// IDm and other byte strings as upper-case hex digits.
QString hexUpper(const unsigned char *bytes, int size);

} // namespace kesora::cli
