/*
 * Dialog for a line or box element: position, height and width in tenths, line style, thickness 1
 * to 5 and output condition. The thickness combo is enabled only while the style is solid. store
 * rebuilds the whole rect from the position and the size, keeping any stored size the user did not
 * touch.
 */
#include "gui/printedit/CEditLineDlg.h"

#include "gui/printedit/DialogParts.h"
#include "gui/printedit/FontControls.h"
#include "gui/printedit/TenthsSpin.h"

#include <QComboBox>
#include <QFormLayout>

#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

namespace kesora {

CEditLineDlg::CEditLineDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent)
    : CElementDlg(element, page, isNew, parent)
{
    const bool line = m_element.kind == KIND_LINE;
    const PrintRect &r = m_element.rect;
    addPosition();
    // For a line the height may be negative, down to one mm less than the page height, so the line
    // can run upward. With page top 0 and bottom 297 the range is -296 to 296 mm; a box keeps 1 to
    // 296.
    m_height = addLength(QStringLiteral("height"), tr("高さ"), line ? page.top - page.bottom + 1 : 1,
                         page.bottom - page.top - 1, r.bottom - r.top);
    // A line may have width 0, which makes it vertical; a box needs at least 1 mm.
    m_width = addLength(QStringLiteral("width"), tr("幅"), line ? 0 : 1, page.right - page.left - 1, r.right - r.left);
    m_style = new QComboBox;
    m_style->setObjectName(QStringLiteral("lineStyle"));
    AddLineStyleItems(m_style);
    // A negative stored style is shown as the first style.
    m_style->setCurrentIndex(std::max(0, m_element.lineStyle));
    form()->addRow(tr("線種"), m_style);
    m_thickness = new QComboBox;
    m_thickness->setObjectName(QStringLiteral("thickness"));
    for (int i = 1; i <= 5; ++i)
        m_thickness->addItem(QString::number(i));
    // Thickness 1 to 5 is shown at indexes 0 to 4; stored values outside that range are clamped
    // for display.
    m_thickness->setCurrentIndex(std::clamp(m_element.lineWidth - 1, 0, 4));
    form()->addRow(tr("太さ"), m_thickness);
    addCondition();
    finish();
    // Only solid lines have a width.
    const auto follow = [this] { m_thickness->setEnabled(m_style->currentIndex() == 0); };
    connect(m_style, &QComboBox::currentIndexChanged, this, follow);
    follow();
}

void CEditLineDlg::store()
{
    const PrintRect &r = m_element.rect;
    // Each size is taken from its spin only when the spin was changed. An untouched stored size
    // keeps its exact value, even one outside the spin's range.
    const qint32 width = m_width->changed() ? m_width->tenths() : r.right - r.left;
    const qint32 height = m_height->changed() ? m_height->tenths() : r.bottom - r.top;
    const qint32 x = m_x->tenths();
    const qint32 y = m_y->tenths();
    m_element.rect = {x, y, x + width, y + height};
    m_element.editRect = WholeMmBox(m_element);
    m_element.lineStyle = m_style->currentIndex();
    m_element.lineWidth = m_thickness->currentIndex() + 1;
    m_element.outputCondition = m_condition->currentIndex();
}

} // namespace kesora
