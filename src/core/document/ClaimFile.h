#pragma once

#include "core/files/ArchiveException.h"
#include "core/document/ClaimData.h"

namespace kesora {

/// How reading or writing a claim file went. The archive code inside the core throws; these
/// functions are where that stops, so callers in other layers get a value, never an exception.
struct ClaimFileResult
{
    bool ok = true;
    ArchiveCause cause = ArchiveCause::None; ///< FileError: the file could not be opened or written
    QString error;                           ///< why it failed, for the caller's message
    EntryFileInfo info;                      ///< what a loaded file says about itself

    explicit operator bool() const { return ok; }
};

/// Reads an entry file into the claim; the claim is left empty on failure.
ClaimFileResult loadClaimFile(ClaimData &claim, const QString &path);

/// Writes the claim as an entry file through a temporary file that replaces the target only
/// when everything was written, so a failed save never destroys the previous file. A claim
/// without entries is not written.
ClaimFileResult saveClaimFile(const ClaimData &claim, const QString &path, bool historyCopy = false);

} // namespace kesora
