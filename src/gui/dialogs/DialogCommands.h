#pragma once

#include <functional>

namespace kesora {

class CMainFrame;
class CNorvaneDoc;
class PcscApi;

/// Gives the frame the handlers of CSV export, the print history, the administrator
/// settings and the about box. saveSettings writes the settings to their store (the
/// administrator settings are saved as soon as they are confirmed).
void installDialogCommands(CMainFrame &frame, CNorvaneDoc &doc, std::function<void()> saveSettings);

} // namespace kesora
