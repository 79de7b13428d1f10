#pragma once

#include "core/document/ApplyHistoryRecord.h"

#include <QString>
#include <QStringList>

namespace kesora {

class AppSettings;
class ClaimData;

/// The file work after a real print: the claimed entries are kept in a copy file
/// "Apply<stamp>.ent" in the history folder (written with the history-copy flag), a record
/// (application date, claimTotal, copy path) is appended to the list and the history is saved.
/// False, with nothing written or recorded, when the total is more than a record can hold,
/// when the history folder cannot be made or when the copy could not be written; *error then
/// says why. A failed save of the history itself is not reported: the record stays in memory.
bool SaveApplyCopy(const ClaimData &claim, qint64 claimTotal, ApplyHistoryList &list, const AppSettings &settings,
                   QString *error = nullptr);

/// True when a total fits the 32-bit amount of a history record.
bool FitsApplyRecord(qint64 claimTotal);

/// Gives back their records to the copies in the history folder that no record names (a print
/// stopped between writing its copy and the history): each is rebuilt from the copy itself,
/// its application date and the total of its entries, and appended in the order the copies
/// were made. Only files named as the program names copies and holding a readable history
/// copy are taken. A record names a copy by its file name, so a history whose folder was moved
/// still names its copies. Returns how many records were appended; the caller saves.
int AdoptUnrecordedCopies(ApplyHistoryList &list, const AppSettings &settings);

/// What the history shows about a print beyond its record.
struct ApplyCopyFacts
{
    qint64 printedAt = 0;   ///< when the copy was made, from its stamped name
    bool knownTime = false; ///< false for a copy not named by the program
    int entryCount = -1;    ///< entries in the copy; -1 when it cannot be read
};

/// The time of printing from the copy's name ("Apply240131-153000.ent") and the number of
/// entries from the copy's head (the entries themselves are not read).
ApplyCopyFacts ReadApplyCopyFacts(const QString &copyPath);

/// What happened to the records marked for deletion.
struct ApplyRecordDeletion
{
    int recordsDeleted = 0;
    int copiesDeleted = 0;
    /// Copy paths left on the disk because they lie outside the history folder.
    QStringList copiesRefused;
};

/// Deletes each marked record that is still in the list (its first equal record), together
/// with its copy file when that is an entry file directly inside the history folder (after
/// resolving links and "..", so a damaged or hand-edited history can never point us at another
/// file); a copy that cannot be deleted is ignored. The caller saves the history afterwards.
ApplyRecordDeletion DeleteApplyRecords(ApplyHistoryList &list, const ApplyHistoryList &marked,
                                       const AppSettings &settings);

} // namespace kesora
