/*
 * Dialog for the page number element: position, a template of up to 31 characters kept in format2,
 * the output condition and a font of 1 to 10. On OK, format is reset to "%s".
 */
#include "gui/printedit/CEditPageDlg.h"

#include "gui/printedit/FontControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace kesora {

CEditPageDlg::CEditPageDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent)
    : CElementDlg(element, page, isNew, parent)
{
    addPosition();
    m_template = addLineEdit(QStringLiteral("template"), tr("出力形式"), 31, m_element.format2,
                             tr("(%1 現在ページ　%2 総ページ数)"));
    addCondition();
    addFont(1, 10);
    finish();
}

void CEditPageDlg::store()
{
    storePosition();
    storeText(m_template, m_element.format2);
    m_font->store(m_element);
    m_element.outputCondition = m_condition->currentIndex();
    m_element.format = QStringLiteral("%s");
}

} // namespace kesora
