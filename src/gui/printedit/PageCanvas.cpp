/*
 * Draws a page scaled to fill the widget and turns mouse events into millimetre positions and drag
 * movements. The scale is the smaller fit of width and height but never below kMinScale, and the
 * minimum size is the page at that scale, so layouts cannot shrink the canvas below it. A
 * left-button press starts a drag tracked by m_dragging and m_last, then dragged reports each
 * change in whole millimetres until the release. PageScrollBar asks for the length given by
 * setLength.
 */
#include "gui/printedit/PageCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kesora {

PageCanvas::PageCanvas(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Applies the default page so the minimum size is in force from the start.
    setPageSize(m_width, m_height);
}

void PageCanvas::setPageSize(int widthMm, int heightMm)
{
    m_width = widthMm;
    m_height = heightMm;
    setMinimumSize(minimumSizeHint());
    updateGeometry();
    update();
    emit rescaled();
}

qreal PageCanvas::scale() const
{
    // E.g. a 600 by 700 widget with a 210 by 297 page gives min(2.857, 2.357) = 2.357 pixels per
    // mm.
    const qreal fit = std::min(qreal(width()) / m_width, qreal(height()) / m_height);
    // At kMinScale the page can be larger than the widget and is cut off at the right or bottom.
    return std::max(qreal(kMinScale), fit);
}

QSize PageCanvas::pagePixels() const
{
    const qreal s = scale();
    // Rounded up so a partly covered last pixel still counts as page.
    return {int(std::ceil(m_width * s)), int(std::ceil(m_height * s))};
}

QSize PageCanvas::sizeHint() const
{
    return minimumSizeHint();
}

QSize PageCanvas::minimumSizeHint() const
{
    return {m_width * kMinScale, m_height * kMinScale};
}

QPoint PageCanvas::toMm(QPointF pixel) const
{
    const qreal s = scale();
    // Flooring maps every pixel inside a millimetre to it, and positions left of or above the page
    // to negative millimetres.
    return {int(std::floor(pixel.x() / s)), int(std::floor(pixel.y() / s))};
}

void PageCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal s = scale();
    painter.scale(s, s);
    // The clip keeps the painter callback from drawing beyond the page's edges.
    painter.setClipRect(0, 0, m_width, m_height);
    painter.fillRect(0, 0, m_width, m_height, Qt::white);
    if (m_painter)
        m_painter(painter);
}

void PageCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit rescaled();
}

void PageCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_last = toMm(event->position());
    emit pressed(m_last, event->modifiers());
}

void PageCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPoint now = toMm(event->position());
    const QPoint delta = now - m_last;
    // Moves within the same millimetre emit nothing and leave m_last alone, so the sum of the
    // reported steps equals the whole movement.
    if (delta.isNull())
        return;
    m_last = now;
    emit dragged(delta.x(), delta.y());
}

void PageCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only after a left press started a drag.
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    emit released();
}

void PageCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(toMm(event->position()));
}

PageScrollBar::PageScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    // Maximum makes the hint the largest length the bar takes; the layout may give it less.
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
}

void PageScrollBar::setLength(int pixels)
{
    m_length = pixels;
    // updateGeometry makes the layout read the new sizeHint.
    updateGeometry();
}

QSize PageScrollBar::sizeHint() const
{
    QSize hint = QScrollBar::sizeHint();
    if (orientation() == Qt::Horizontal)
        hint.setWidth(m_length);
    else
        hint.setHeight(m_length);
    return hint;
}

} // namespace kesora
