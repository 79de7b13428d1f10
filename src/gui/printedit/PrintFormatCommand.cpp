#include "gui/printedit/PrintFormatCommand.h"

#include "gui/printedit/CPrintFormatDlg.h"
#include "gui/common/MessageBox.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "gui/main/CommandNames.h"
#include "gui/main/CommandSet.h"
#include "gui/main/CMainFrame.h"

#include <QCoreApplication>

namespace kesora {

void installPrintFormatCommand(CMainFrame &frame, CNorvaneDoc &doc)
{
    frame.commands().setHandler(cmd::kPrintFormat, [&frame, &doc] {
        CPrintFormatDlg dialog(doc.printFormat(), doc.settings(), &frame);
        if (dialog.exec() != QDialog::Accepted)
            return;
        PrintFormat &format = doc.printFormat();
        static_cast<PrintFormatHeader &>(format) = dialog.header();
        format.elements = dialog.elements();
        // A failed write keeps the previous file; the edited format still prints this run,
        // but the user must know it will be gone at the next start.
        if (!format.Save(doc.settings().FormatFilePath))
            MessageBox::warning(&frame,
                                QCoreApplication::translate("kesora::PrintFormatCommand", "保存に失敗しました。"));
    });
}

} // namespace kesora
