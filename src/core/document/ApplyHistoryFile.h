#pragma once

#include "core/document/ApplyHistoryRecord.h"

#include <QString>

namespace kesora {

class AppSettings;
class ArchiveReader;
class ArchiveWriter;

/// The first text of a print-history file.
inline constexpr char16_t kApplyHistoryHeader[] = u"<## ApplyHistoryInfo ##>";

/// "ApplyHistory" under DefaultPath, created with any missing folder above it; empty when it
/// cannot be made. The history is then neither read nor written anywhere else.
QString ApplyHistoryFolder(const AppSettings &settings);
/// "Apply.hst" in the history folder; empty when the folder cannot be had.
QString ApplyHistoryFilePath(const AppSettings &settings);
/// What the user is told when the history folder cannot be made (it names the folder).
QString NoApplyHistoryFolderText(const AppSettings &settings);

/// Reads header, count and records, appending them to the list. Throws ArchiveException
/// (BadIndex for a foreign header).
void ReadApplyHistory(ArchiveReader &archive, ApplyHistoryList &list);
/// Writes header, count and every record in list order. Throws ArchiveException.
void WriteApplyHistory(ArchiveWriter &archive, const ApplyHistoryList &list);

/// Replaces the list with the history file's records. A file that cannot be opened leaves the
/// list as it was; an empty, foreign or damaged file leaves it empty. True when read.
bool LoadApplyHistory(ApplyHistoryList &list, const QString &path);

/// Writes the list to the history file through a temporary file, so a failed write keeps the
/// previous file. An empty list gives a file of length 0. True only when records were
/// written; on a failure *error (when given) says why, also when the history folder cannot be
/// made.
bool SaveApplyHistory(const ApplyHistoryList &list, const AppSettings &settings, QString *error = nullptr);
bool SaveApplyHistory(const ApplyHistoryList &list, const QString &path, QString *error = nullptr);

} // namespace kesora
