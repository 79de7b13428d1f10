#pragma once

#include <functional>

namespace kesora {

class CMainFrame;
class CNorvaneDoc;
class PcscApi;

/// Gives the frame the commands of the features built in other folders, each with its handler
/// and its enabling rule: card read, balance and green ticket, printing, CSV, the print
/// history, the administrator settings, about and the print format. saveSettings writes the
/// settings to their store.
void installFeatureCommands(CMainFrame &frame, CNorvaneDoc &doc, PcscApi &pcsc, std::function<void()> saveSettings);

} // namespace kesora
