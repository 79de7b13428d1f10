#pragma once

#include <QString>

namespace kesora {

class Notifier;

/// Call after a file of the program failed to load, before anything writes it again: a file
/// that exists and holds data is kept beside itself as "<file>.<yyyyMMdd>.damaged" (a later
/// damaged file of the same day gets "<file>.<yyyyMMdd>-2.damaged" and so on; the same bytes
/// kept earlier that day are not copied again) and the user is told through the notifier
/// where the copy really is, since the next save replaces the file. A missing or empty file
/// holds nothing to keep (an empty print history is stored as an empty file). what names the
/// file for the user ("印刷履歴ファイル"). Returns the copy's path, empty when no copy exists.
QString KeepDamagedFile(const QString &path, const QString &what, Notifier &notifier);

} // namespace kesora
