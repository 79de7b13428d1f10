#include "gui/controls/SortMarkStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPolygonF>
#include <QStyleFactory>
#include <QStyleOptionHeader>

namespace kesora {

SortMarkStyle::SortMarkStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{ }

void SortMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (element != PE_IndicatorHeaderArrow || !header || header->sortIndicator == QStyleOptionHeader::None) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The header view hands an ascending column over as SortDown.
    const bool ascending = header->sortIndicator == QStyleOptionHeader::SortDown;
    const QRectF area = option->rect;
    const qreal width = qMin<qreal>(9, qMin(area.width(), area.height() * 2));
    const qreal height = width / 2 + 1;
    const qreal left = area.center().x() - width / 2;
    const qreal top = area.center().y() - height / 2;
    QPolygonF triangle;
    if (ascending)
        triangle << QPointF(left, top + height) << QPointF(left + width, top + height)
                 << QPointF(left + width / 2, top);
    else
        triangle << QPointF(left, top) << QPointF(left + width, top) << QPointF(left + width / 2, top + height);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(option->palette.color(QPalette::ButtonText));
    painter->drawPolygon(triangle);
    painter->restore();
}

} // namespace kesora
