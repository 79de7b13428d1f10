#include "InstallPrintCommands.h"

#include "ClaimPrinting.h"
#include "form/NorvaneForm.h"
#include "main/CommandIds.h"
#include "main/MainFrame.h"

namespace kesora {

ClaimPrinting *installPrintCommands(CMainFrame &frame, CNorvaneDoc &doc)
{
    auto *printing = new ClaimPrinting(doc, frame.form(), frame.documentActions(), &frame);
    const auto ticked = [&frame] { return frame.form().tickedCount() > 0; };
    frame.setCommand(ID_FILE_PRINT, [printing] { printing->print(); }, ticked);
    frame.setCommand(ID_FILE_PRINT_DIRECT, [printing] { printing->quickPrint(); }, ticked);
    frame.setCommand(ID_FILE_PRINT_PREVIEW, [printing] { printing->preview(); }, ticked);
    return printing;
}

} // namespace kesora
