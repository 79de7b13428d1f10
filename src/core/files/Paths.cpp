#include "core/files/Paths.h"

#include "core/base/Clock.h"
#include "core/base/LocalTime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

// i18n: data texts (folder names on disk)
namespace kesora {

namespace {

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString JoinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    qsizetype start = 0;
    while (start < name.size() && isSeparator(name[start]))
        ++start;
    QString joined = folder;
    if (!isSeparator(joined.back()))
        joined += u'/';
    return joined + name.mid(start);
}

QString EnsureFolder(const QString &folder, const QString &name)
{
    // Without a folder the name alone would be relative to wherever the process runs.
    if (folder.isEmpty())
        return QString();
    const QString path = JoinPath(folder, name);
    if (isFolder(path))
        return path;
    // The whole path: a folder whose parent is missing (a share not mounted yet) is made,
    // or the caller learns that it cannot be.
    if (!QDir().mkpath(path) && !isFolder(path))
        return QString();
    return path;
}

QString MakeStampedName(const QString &prefix, const QString &suffix)
{
    return prefix + formatLocalTime(currentTime(), "%y%m%d-%H%M%S") + suffix;
}

QString GetProgramFolder()
{
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath();
}

QString GetProgramDataFolder()
{
#ifdef Q_OS_WIN
    return GetProgramFolder();
#else
    const QString programFolder = GetProgramFolder();
    if (!programFolder.isEmpty()) {
        // Relative to the program, so an installed tree can be moved as a whole.
        const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/kesora"));
        if (isFolder(installed))
            return installed;
    }
#ifdef KESORA_BUILD_DATA_DIR
    if (isFolder(QStringLiteral(KESORA_BUILD_DATA_DIR)))
        return QStringLiteral(KESORA_BUILD_DATA_DIR);
#endif
#ifdef KESORA_INSTALL_DATA_DIR
    return QStringLiteral(KESORA_INSTALL_DATA_DIR);
#else
    return programFolder;
#endif
#endif
}

QString GetDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return QString();
    // A fresh Linux account may have no documents folder yet; Windows always has one.
    if (!isFolder(documents))
        QDir().mkpath(documents);
    // The folder is named in the windows' language (the default locale follows it); one
    // already made under the Japanese name keeps being used in either language.
    const QString japanese = QStringLiteral("ケソラ");
    const bool english = QLocale().language() == QLocale::English && !isFolder(JoinPath(documents, japanese));
    const QString folder = EnsureFolder(documents, english ? QStringLiteral("Kesora") : japanese);
    return folder.isEmpty() ? documents : folder;
}

QString GetAppDataFolder()
{
#ifdef Q_OS_WIN
    const QString base = qEnvironmentVariable("APPDATA"); // the roaming profile
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
    if (!base.isEmpty()) {
        const QString folder = JoinPath(base, QStringLiteral("Halvex/ケソラ/Stanvel"));
        if (isFolder(folder) || QDir().mkpath(folder))
            return folder;
    }
    return GetProgramFolder();
}

QString GetImprintPath(bool vector)
{
    return JoinPath(GetAppDataFolder(), vector ? QStringLiteral("Imprint.svg") : QStringLiteral("Imprint.png"));
}

QString DefaultFelicaLibraryPath()
{
#ifdef _WIN32
    const QString common
        = qEnvironmentVariable("CommonProgramFiles", QStringLiteral("C:\\Program Files\\Common Files"));
    return QDir::toNativeSeparators(common + QStringLiteral("\\Sony Shared\\FeliCaLibrary\\felica.dll"));
#else
    return QStringLiteral("/usr/lib/felica/libfelica.so");
#endif
}

} // namespace kesora
