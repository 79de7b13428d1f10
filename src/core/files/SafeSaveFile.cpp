#include "core/files/SafeSaveFile.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kesora {

const QString SafeSaveFile::kTemporaryMark = QStringLiteral(".kesora-save-");

namespace {

// A temporary whose writer is gone. POSIX: writers hold an exclusive flock on their temporary
// until it has replaced the target, so a lock we can take means nobody writes it any more.
// Windows: a file another process still has open cannot be deleted, so removing simply fails.
void removeIfStale(const QString &path)
{
#ifdef Q_OS_WIN
    QFile::remove(path);
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (::flock(file.handle(), LOCK_EX | LOCK_NB) == 0)
        QFile::remove(path);
#endif
}

void removeStaleTemporaries(const QString &folder)
{
    const QStringList names
        = QDir(folder).entryList({QLatin1Char('*') + SafeSaveFile::kTemporaryMark + QStringLiteral("??????")},
                                 QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        removeIfStale(QDir(folder).filePath(name));
}

// Puts the written bytes on the disk before the rename makes them the target: a rename can reach
// the disk before the data, and after a power cut the target would then be empty or short.
bool syncFile(QFileDevice &file, QString *error)
{
#ifdef Q_OS_WIN
    if (!::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(file.handle())))) {
        *error = QStringLiteral("FlushFileBuffers failed (%1)").arg(::GetLastError());
        return false;
    }
#else
    if (::fsync(file.handle()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#endif
    return true;
}

// Replaces an existing file in one step on both systems. Windows: MoveFileEx with
// MOVEFILE_WRITE_THROUGH returns only once the new name is on the disk. POSIX: rename(2), made
// durable by syncing the folder afterwards.
bool replaceFile(const QString &from, const QString &to, QString *error)
{
#ifdef Q_OS_WIN
    if (!::MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *error = QStringLiteral("MoveFileEx failed (%1)").arg(::GetLastError());
        return false;
    }
#else
    std::error_code code;
    std::filesystem::rename(QFileInfo(from).filesystemAbsoluteFilePath(), QFileInfo(to).filesystemAbsoluteFilePath(),
                            code);
    if (code) {
        *error = QString::fromStdString(code.message());
        return false;
    }
#endif
    return true;
}

// Makes a rename into the folder durable (POSIX; on Windows the write-through move already is).
bool syncFolder(const QString &folder, QString *error)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    Q_UNUSED(error);
    return true;
#else
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Some file systems cannot sync a folder (EINVAL): there a rename needs no sync to last.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!synced)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return synced;
#endif
}

} // namespace

SafeSaveFile::SafeSaveFile(const QString &path)
{
    // Saving to a link writes the file it points to and keeps the link, as editors do.
    const QFileInfo info(path);
    m_target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

SafeSaveFile::~SafeSaveFile() = default; // QTemporaryFile removes an uncommitted temporary

bool SafeSaveFile::open()
{
    const QFileInfo target(m_target);
    if (target.exists() && !target.isWritable()) {
        m_error = QStringLiteral("%1 is not writable").arg(m_target);
        return false;
    }
    removeStaleTemporaries(target.absolutePath());
    m_temp.setFileTemplate(m_target + kTemporaryMark + QStringLiteral("XXXXXX"));
    if (!m_temp.open()) {
        m_error = m_temp.errorString();
        return false;
    }
#ifndef Q_OS_WIN
    ::flock(m_temp.handle(), LOCK_EX); // our own new file: never contended
#endif
    return true;
}

void SafeSaveFile::fail(const QString &reason)
{
    m_error = reason;
    m_temp.remove(); // closes and deletes the temporary
}

bool SafeSaveFile::commit()
{
    if (!m_temp.isOpen()) {
        m_error = m_error.isEmpty() ? QStringLiteral("the file was not opened") : m_error;
        return false;
    }
    // A short write anywhere (a full disk, a file-size limit) shows as an error here.
    if (!m_temp.flush() || m_temp.error() != QFileDevice::NoError) {
        fail(m_temp.errorString());
        return false;
    }
    const QFileInfo target(m_target);
    const QFileDevice::Permissions permissions = target.exists()
        ? target.permissions()
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    m_temp.setPermissions(permissions);
    QString error;
    if (!syncFile(m_temp, &error)) {
        fail(error);
        return false;
    }
#ifdef Q_OS_WIN
    m_temp.close(); // Windows cannot rename a file that is open
#endif
    if (!replaceFile(m_temp.fileName(), m_target, &error)) {
        fail(error);
        return false;
    }
    m_temp.setAutoRemove(false); // its name is the target's now
    m_temp.close();
    // The file is in place; a failed sync means it may not survive a power cut: say so.
    if (!syncFolder(target.absolutePath(), &error)) {
        m_error = error;
        return false;
    }
    return true;
}

bool SyncToDisk(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;
#else
    QFile file(path);
    if (!file.exists())
        return true; // nothing was written
    QString error;
    return file.open(QIODevice::ReadOnly) && syncFile(file, &error)
        && syncFolder(QFileInfo(path).absolutePath(), &error);
#endif
}

} // namespace kesora
