#pragma once

class QApplication;

namespace kesora {

/// Applies the visual look numbered 32796 to 32804 (any other number: the default look):
/// plain, light, native, warm, cool, and four tinted looks in blue, black, silver and aqua.
void applyAppLook(QApplication &app, int look);

} // namespace kesora
