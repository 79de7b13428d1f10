#include "CEditStampDlg.h"

#include "FontControls.h"
#include "TenthsSpin.h"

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
    // A square of the size typed; a stored shape that is not square keeps its height until then.
    const PrintRect &r = m_element.rect;
    const qint32 width = m_size->tenths();
    const qint32 height = m_size->changed() ? width : r.bottom - r.top;
    const qint32 x = m_x->tenths();
    const qint32 y = m_y->tenths();
    m_element.rect = {x, y, x + width, y + height};
    m_element.editRect = WholeMmBox(m_element);
    storeText(m_title, m_element.text);
    m_font->store(m_element);
    m_element.outputCondition = m_condition->currentIndex();
    m_element.format = QStringLiteral("%s");
}

} // namespace kesora
