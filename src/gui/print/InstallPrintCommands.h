#pragma once

namespace kesora {

class CMainFrame;
class CNorvaneDoc;
class ClaimPrinting;

/// Connects print, quick print and preview to the frame; the printing
/// object lives as long as the frame.
ClaimPrinting *installPrintCommands(CMainFrame &frame, CNorvaneDoc &doc);

} // namespace kesora
