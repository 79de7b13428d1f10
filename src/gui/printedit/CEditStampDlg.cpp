/*
 * Dialog for an approval stamp. storeSquare places a square of 10 to 30 mm, and the title of up to
 * 63 characters is kept in text, with the output condition and a font of 1 to 10. OK sets format
 * to "%s".
 */
#include "gui/printedit/CEditStampDlg.h"

#include "gui/printedit/FontControls.h"
#include "gui/printedit/TenthsSpin.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace kesora {

CEditStampDlg::CEditStampDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent)
    : CElementDlg(element, page, isNew, parent)
{
    addPosition();
    m_size = addLength(QStringLiteral("size"), tr("サイズ"), 10, 30, m_element.rect.right - m_element.rect.left);
    m_title = addLineEdit(QStringLiteral("title"), tr("タイトル"), 63, m_element.text);
    addCondition();
    addFont(1, 10);
    finish();
}

void CEditStampDlg::store()
{
    storeSquare(m_size);
    storeText(m_title, m_element.text);
    m_font->store(m_element);
    m_element.outputCondition = m_condition->currentIndex();
    m_element.format = QStringLiteral("%s");
}

} // namespace kesora
