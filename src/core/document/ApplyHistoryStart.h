#pragma once

#include "core/document/ApplyHistoryRecord.h"

namespace kesora {

class AppSettings;
class Notifier;

/// How the print history could be had.
enum class ApplyHistoryState {
    Read,     ///< read (or absent, or empty: no prints yet)
    Damaged,  ///< the file exists but does not read; it was kept aside
    NoFolder, ///< the history folder cannot be made
};

/// What every operation on the print history does first. Reads the history into the list; a
/// file that exists but does not read is kept aside (KeepDamagedFile, told through the
/// notifier) and the list starts empty. Then copies that no record names get their records
/// back (AdoptUnrecordedCopies); after a good read those records are saved at once, after a
/// damaged one they wait for the next save, so the damaged file stays until something is
/// written anyway.
ApplyHistoryState StartApplyHistory(ApplyHistoryList &list, const AppSettings &settings, Notifier &notifier);

} // namespace kesora
