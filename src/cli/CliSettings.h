#pragma once

#include "core/document/AppSettings.h"

#include <QString>

#include <memory>

namespace kesora {
class SettingsStore;
}

namespace kesora::cli {

/// Remembers the file given with --settings for openSettingsStore().
void setSettingsFile(const QString &file);

/// The store a command reads and writes: the file given with --settings, else the user's own.
std::unique_ptr<SettingsStore> openSettingsStore();

/// The settings loaded from that store, as the program loads them at start-up.
AppSettings loadSettings();

} // namespace kesora::cli
