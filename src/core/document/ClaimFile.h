#pragma once

#include "document/ArchiveException.h"
#include "document/ClaimData.h"

namespace kesora {

/// Reads an entry file into the claim. Throws ArchiveException (FileError when it cannot be
/// opened); the claim is left empty on failure.
EntryFileInfo loadClaimFile(ClaimData &claim, const QString &path);

/// Writes the claim as an entry file through a temporary file that replaces the target only
/// when everything was written, so a failed save never destroys the previous file.
/// Throws ArchiveException.
void saveClaimFile(const ClaimData &claim, const QString &path, bool historyCopy = false);

} // namespace kesora
