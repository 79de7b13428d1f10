#pragma once

namespace kesora {

class CMainFrame;
class CNorvaneDoc;

/// The print format command: edits a copy of the document's format; on OK the document takes
/// the result and writes it to the file of FormatFilePath. The claim is not marked modified.
void installPrintFormatCommand(CMainFrame &frame, CNorvaneDoc &doc);

} // namespace kesora
