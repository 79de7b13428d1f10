#pragma once

#include "core/document/ClaimData.h"
#include "core/document/ClaimFile.h"

#include <QString>

#include <future>

namespace kesora {

/// A claim file read on a worker thread while the program builds its window, so that a large
/// claim given at start costs little more than the window alone. The document takes what was
/// read when it opens that same file; destroying an untaken preload waits for the reading.
class ClaimPreload
{
public:
    explicit ClaimPreload(const QString &path);
    ~ClaimPreload();
    ClaimPreload(const ClaimPreload &) = delete;
    ClaimPreload &operator=(const ClaimPreload &) = delete;

    /// Whether path names the file being read.
    bool isFor(const QString &path) const;

    /// Waits for the reading, then gives the claim what loadClaimFile would have given it.
    /// Only once.
    ClaimFileResult takeInto(ClaimData &claim);

private:
    QString m_path;
    ClaimData m_claim;
    std::future<ClaimFileResult> m_result;
};

} // namespace kesora
