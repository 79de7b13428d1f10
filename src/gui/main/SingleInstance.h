#pragma once

#include <QLockFile>

namespace kesora {

/// Refuses a second copy of the program for the same user: a lock file in the user's
/// runtime folder, held while the program runs and given up by the system if it crashes.
class SingleInstance
{
public:
    /// lockPath empty: the user's runtime folder with "kesora.lock".
    explicit SingleInstance(const QString &lockPath = QString());
    /// False when another copy holds the lock.
    bool acquire();

private:
    QLockFile m_lock;
};

} // namespace kesora
