#include "cli/CliSettings.h"

#include "core/document/SystemSettingsStore.h"
#include "core/station/CStationDb.h"

namespace kesora::cli {

namespace {

QString g_settingsFile;

} // namespace

void setSettingsFile(const QString &file)
{
    g_settingsFile = file;
}

std::unique_ptr<SettingsStore> openSettingsStore()
{
    if (g_settingsFile.isEmpty())
        return std::make_unique<SystemSettingsStore>();
    return std::make_unique<SystemSettingsStore>(g_settingsFile);
}

AppSettings loadSettings()
{
    AppSettings settings;
    settings.LoadSettings(*openSettingsStore(), ProbeStationDb);
    return settings;
}

} // namespace kesora::cli
