#include "CEditStampDlg.h"

#include "FontControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace kesora {

CEditStampDlg::CEditStampDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent)
    : CElementDlg(element, page, isNew, parent)
{
    addPosition();
    m_size = addSpin(QStringLiteral("size"), tr("サイズ"), 10, 30, m_element.editRect.right - m_element.editRect.left);
    m_title = addLineEdit(QStringLiteral("title"), tr("タイトル"), 63, m_element.text);
    addCondition();
    addFont(1, 10);
    finish();
}

void CEditStampDlg::store()
{
    const int x = m_x->value();
    const int y = m_y->value();
    const int s = m_size->value();
    m_element.editRect = {x, y, x + s, y + s};
    m_element.rect = {x * 10, y * 10, (x + s) * 10, (y + s) * 10};
    m_element.text = m_title->text();
    m_font->store(m_element);
    m_element.outputCondition = m_condition->currentIndex();
    m_element.format = QStringLiteral("%s");
}

} // namespace kesora
