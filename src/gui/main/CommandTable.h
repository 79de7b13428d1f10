#pragma once

#include <QLatin1StringView>

#include <span>

namespace kesora {

/// One command of the main window: its name, menu text, prompt (status text and tool tip),
/// icon and shortcut.
struct CommandInfo
{
    QLatin1StringView name;
    int storedId;         ///< its number in stored tool-bar layouts; 0: it never goes on a bar
    const char *menuText; ///< source text of the catalogue, or nullptr
    const char *prompt;   ///< "status text\ntool tip", or nullptr
    const char *icon;     ///< resource name under :/icons, or nullptr
    const char *shortcut; ///< portable key sequence, or nullptr
    bool checkable;
};

/// Every command of the main window, in menu order.
std::span<const CommandInfo> commandTable();

} // namespace kesora
