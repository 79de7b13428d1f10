/*
 * Dialog for the seal imprint's place and its square side of 10 to 30 mm, with no text or font.
 * store writes the position and the size together through storeSquare.
 */
#include "gui/printedit/CEditImprintDlg.h"

#include "gui/printedit/FontControls.h"
#include "gui/printedit/TenthsSpin.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace kesora {

CEditImprintDlg::CEditImprintDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent)
    : CElementDlg(element, page, isNew, parent)
{
    addPosition();
    // The side shown is the stored width, in tenths.
    m_size = addLength(QStringLiteral("size"), tr("サイズ"), 10, 30, m_element.rect.right - m_element.rect.left);
    addCondition();
    finish();
}

void CEditImprintDlg::store()
{
    storeSquare(m_size);
    m_element.outputCondition = m_condition->currentIndex();
}

} // namespace kesora
