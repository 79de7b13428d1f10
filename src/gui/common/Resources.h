#pragma once

namespace kesora {

/// Registers the icons compiled into the GUI library (a static library's resources are not
/// registered by themselves).
void initGuiResources();

} // namespace kesora
