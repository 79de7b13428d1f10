/*
 * Picks the editing dialog for an element's kind and runs it. Several kinds share a dialog: line
 * and box, text and title, and department, employee number, name and total; any kind not listed
 * gets null. RunElementDialog changes the caller's element only when the user confirms.
 */
#include "gui/printedit/ElementDialogs.h"

#include "gui/printedit/CEditApplyDlg.h"
#include "gui/printedit/CEditImprintDlg.h"
#include "gui/printedit/CEditLineDlg.h"
#include "gui/printedit/CEditPageDlg.h"
#include "gui/printedit/CEditStampDlg.h"
#include "gui/printedit/CEditStdDlg.h"
#include "gui/printedit/CEditTextDlg.h"

namespace kesora {

std::unique_ptr<CElementDlg> CreateElementDialog(const PrintElement &element, const PageMm &page, bool isNew,
                                                 QWidget *parent)
{
    switch (element.kind) {
    case KIND_LINE:
    case KIND_BOX: return std::make_unique<CEditLineDlg>(element, page, isNew, parent);
    case KIND_TEXT:
    case KIND_TITLE: return std::make_unique<CEditTextDlg>(element, page, isNew, parent);
    case KIND_DEPARTMENT:
    case KIND_EMPLOYEE_NO:
    case KIND_NAME:
    case KIND_TOTAL: return std::make_unique<CEditStdDlg>(element, page, isNew, parent);
    case KIND_APPLY_DATE: return std::make_unique<CEditApplyDlg>(element, page, isNew, parent);
    case KIND_PAGE: return std::make_unique<CEditPageDlg>(element, page, isNew, parent);
    case KIND_STAMP: return std::make_unique<CEditStampDlg>(element, page, isNew, parent);
    case KIND_IMPRINT: return std::make_unique<CEditImprintDlg>(element, page, isNew, parent);
    // Kinds without a dialog, such as the list and its columns, return null, which
    // RunElementDialog treats as a cancel.
    default: return nullptr;
    }
}

bool RunElementDialog(QWidget *parent, PrintElement &element, const PageMm &page, bool isNew)
{
    const std::unique_ptr<CElementDlg> dialog = CreateElementDialog(element, page, isNew, parent);
    if (!dialog || dialog->exec() != QDialog::Accepted)
        return false;
    // Copied only after OK, so on cancel the caller's element stays exactly as it was.
    CopyElement(element, dialog->element());
    return true;
}

} // namespace kesora
