#include "gui/card/CardJournalCommand.h"

#include "gui/card/CCardJournalDlg.h"
#include "core/claim/CNorvaneDoc.h"
#include "gui/main/CommandNames.h"
#include "gui/main/CommandSet.h"
#include "gui/main/CMainFrame.h"

namespace kesora {

void installCardJournalCommand(CMainFrame &frame, CNorvaneDoc &doc)
{
    frame.commands().setHandler(cmd::kCardJournal, [&frame, &doc] {
        doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_COLLECT); // a reader of the entries, as a card read
        CCardJournalDlg dialog(doc, &frame);
        dialog.exec();
        frame.commands().update();
    });
}

} // namespace kesora
