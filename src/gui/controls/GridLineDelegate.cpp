#include "gui/controls/GridLineDelegate.h"

#include <QApplication>
#include <QPainter>

namespace kesora {

QColor GridLineDelegate::lineColor(const QStyleOption &option, const QWidget *widget)
{
    const QStyle *style = widget ? widget->style() : QApplication::style();
    return QColor::fromRgba(static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
}

void GridLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(lineColor(option, option.widget));
    const QRect r = option.rect;
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

} // namespace kesora
