#pragma once

#include <QLatin1StringView>

#include <span>

class QApplication;

namespace kesora {

/// The visual looks: plain (the platform's own), light, native, warm, cool, and four tinted
/// looks in blue, black, silver and aqua.
enum class AppLook {
    Plain,
    OfficeXp,
    Windows,
    Office2003,
    Vs2005,
    Office2007,
    Office2007Black,
    Office2007Silver,
    Office2007Aqua,
};

/// A look with the number that names it in the AppLook setting and the name of its command.
struct AppLookInfo
{
    AppLook look;
    int setting;
    QLatin1StringView command;
};

std::span<const AppLookInfo> appLooks();

/// The look a stored AppLook setting names (32796 to 32804); any other number: the blue look.
AppLook appLookFromSetting(int setting);

void applyAppLook(QApplication &app, AppLook look);

} // namespace kesora
