#include "SettingsOption.h"

#include "document/SettingsStore.h"

#include <QFileInfo>

namespace kesora::cli {

bool loadSettingsOption(QStringList &args, AppSettings &settings, QString *error)
{
    const qsizetype at = args.indexOf(QStringLiteral("--settings"));
    if (at < 0) {
        settings.LoadSettings(QSettingsStore());
        return true;
    }
    if (at + 1 >= args.size()) {
        *error = QStringLiteral("--settings needs a file");
        return false;
    }
    const QString file = args.at(at + 1);
    args.remove(at, 2);
    // QSettings would quietly read a missing file as empty; a typo should not pass unnoticed.
    if (!QFileInfo(file).isFile()) {
        *error = QStringLiteral("no settings file %1").arg(file);
        return false;
    }
    settings.LoadSettings(QSettingsStore(file));
    return true;
}

} // namespace kesora::cli
