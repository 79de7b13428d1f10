/*
 * Dialog for an element printed as a format around one value: position, the format of up to 31
 * characters, the output condition and a font of 1 to 10, all stored only on OK.
 */
#include "gui/printedit/CEditStdDlg.h"

#include "gui/printedit/FontControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace kesora {

CEditStdDlg::CEditStdDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent)
    : CElementDlg(element, page, isNew, parent)
{
    addPosition();
    m_format = addLineEdit(QStringLiteral("format"), tr("出力形式"), 31, m_element.format, tr("(%1 入力文字)"));
    addCondition();
    addFont(1, 10);
    finish();
}

void CEditStdDlg::store()
{
    storePosition();
    storeText(m_format, m_element.format);
    m_font->store(m_element);
    m_element.outputCondition = m_condition->currentIndex();
}

} // namespace kesora
