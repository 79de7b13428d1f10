#pragma once

#include "document/AppSettings.h"

#include <QStringList>

namespace kesora::cli {

/// Loads the settings for a command: from the INI file named by "--settings FILE" (taken out of
/// args) or else from the user's own store. False, with *error set, for a missing FILE.
bool loadSettingsOption(QStringList &args, AppSettings &settings, QString *error);

} // namespace kesora::cli
