#include "gui/main/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace kesora {

namespace {
QString defaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("kesora.lock"));
}
} // namespace

SingleInstance::SingleInstance(const QString &lockPath)
    : m_lock(lockPath.isEmpty() ? defaultLockPath() : lockPath)
{
    m_lock.setStaleLockTime(0); // only a dead process's lock is stale, never a slow one
}

bool SingleInstance::acquire()
{
    return m_lock.tryLock(0);
}

} // namespace kesora
