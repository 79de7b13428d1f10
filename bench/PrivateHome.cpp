#include "PrivateHome.h"

#include <QDir>
#include <QFile>

namespace kesora::bench {

namespace {

void pointAt(const char *variable, const QString &path)
{
    QDir().mkpath(path);
    qputenv(variable, QFile::encodeName(path));
}

} // namespace

PrivateHome::PrivateHome()
{
    if (!m_dir.isValid())
        return;
    const QString home = m_dir.path();
    pointAt("HOME", home);
    // Linux: Qt's standard folders follow the XDG variables (documents follow HOME).
    pointAt("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    pointAt("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    pointAt("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    pointAt("XDG_RUNTIME_DIR", home + QStringLiteral("/run"));
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Windows: the program's data folder follows APPDATA; the documents folder is the account's
    // known folder, which no variable moves.
    pointAt("APPDATA", home + QStringLiteral("/AppData/Roaming"));
    pointAt("USERPROFILE", home);
}

QString PrivateHome::folder(const QString &name) const
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(path);
    return path;
}

} // namespace kesora::bench
