/*
 * Dialog for the application date element: its position, a format kept in format, a date format
 * kept in format2, the output condition and a font of size 1 to 10. Nothing is written back until
 * OK calls store.
 */
#include "gui/printedit/CEditApplyDlg.h"

#include "gui/printedit/FontControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace kesora {

CEditApplyDlg::CEditApplyDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent)
    : CElementDlg(element, page, isNew, parent)
{
    addPosition();
    // For display, the format is cut to 31 characters and the date format to 15.
    m_format = addLineEdit(QStringLiteral("format"), tr("出力形式"), 31, m_element.format, tr("(%1 日付文字)"));
    m_dateFormat
        = addLineEdit(QStringLiteral("dateFormat"), tr("日付形式"), 15, m_element.format2, tr("(%Y 西暦 %m 月 %d 日)"));
    addCondition();
    addFont(1, 10);
    finish();
}

void CEditApplyDlg::store()
{
    storePosition();
    storeText(m_format, m_element.format);
    storeText(m_dateFormat, m_element.format2);
    m_font->store(m_element);
    m_element.outputCondition = m_condition->currentIndex();
}

} // namespace kesora
