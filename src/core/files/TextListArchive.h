#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace kesora {

/// A list of texts in the archive form: a 16-bit count (0xFFFF and a 32-bit count for long
/// lists), then each text in the tagged UTF-16 archive form.
QByteArray encodeTextList(const QStringList &texts);
/// The list, or nothing when the bytes are not a whole list.
std::optional<QStringList> decodeTextList(const QByteArray &bytes);

} // namespace kesora
