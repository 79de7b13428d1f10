/*
 * Dialog for a free text or the title: position, the text of up to 63 characters, the output
 * condition and the font. On OK, format is set to "%s".
 */
#include "gui/printedit/CEditTextDlg.h"

#include "gui/printedit/FontControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace kesora {

CEditTextDlg::CEditTextDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent)
    : CElementDlg(element, page, isNew, parent)
{
    addPosition();
    m_text = addLineEdit(QStringLiteral("text"), tr("出力文字"), 63, m_element.text);
    addCondition();
    // The title may use a font size up to 20; any other text only up to 6.
    addFont(1, m_element.kind == KIND_TITLE ? 20 : 6);
    finish();
}

void CEditTextDlg::store()
{
    storePosition();
    storeText(m_text, m_element.text);
    m_font->store(m_element);
    m_element.outputCondition = m_condition->currentIndex();
    m_element.format = QStringLiteral("%s");
}

} // namespace kesora
