#pragma once

#include <QByteArray>
#include <QString>

namespace kesora::test {

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);
/// Bytes from hex text with spaces allowed: "FF FE FF 18".
QByteArray hex(const char *text);

} // namespace kesora::test
