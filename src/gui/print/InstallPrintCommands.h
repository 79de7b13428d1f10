#pragma once

namespace kesora {

class CMainFrame;
class CNorvaneDoc;
class ClaimPrinting;

/// Connects print (57607), quick print (57608) and preview (57609) to the frame; the printing
/// object lives as long as the frame.
ClaimPrinting *installPrintCommands(CMainFrame &frame, CNorvaneDoc &doc);

} // namespace kesora
