#include "PrintFormatCommand.h"

#include "CPrintFormatDlg.h"
#include "common/MessageBox.h"
#include "document/AppSettings.h"
#include "document/CNorvaneDoc.h"
#include "main/CommandIds.h"
#include "main/CMainFrame.h"

#include <QCoreApplication>

namespace kesora {

void installPrintFormatCommand(CMainFrame &frame, CNorvaneDoc &doc)
{
    frame.setCommand(ID_PRINT_FORMAT, [&frame, &doc] {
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
