#pragma once

namespace kesora {

class CMainFrame;
class CNorvaneDoc;

/// Connects the command "カード履歴" to the frame: the journal's dialog over the claim.
void installCardJournalCommand(CMainFrame &frame, CNorvaneDoc &doc);

} // namespace kesora
