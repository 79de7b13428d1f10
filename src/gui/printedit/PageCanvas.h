#pragma once

#include <QScrollBar>
#include <QWidget>

#include <functional>

namespace kesora {

/// A page drawn as large as the widget allows, at least kMinScale pixels per millimetre, from
/// its top-left corner. Reports the mouse in whole millimetres, and during a drag the movement
/// since the last report, so the editors work in page units only.
class PageCanvas : public QWidget
{
    Q_OBJECT

public:
    /// Screen pixels per millimetre at the least: one per millimetre is too small to work with.
    static constexpr int kMinScale = 2;

    explicit PageCanvas(QWidget *parent = nullptr);

    void setPageSize(int widthMm, int heightMm);
    int pageWidth() const { return m_width; }
    int pageHeight() const { return m_height; }
    /// Screen pixels per millimetre now: the page fills the widget's width or height.
    qreal scale() const;
    /// The page's size on screen.
    QSize pagePixels() const;

    /// Draws the page; the painter is scaled to millimetres and clipped to the page.
    void setPainter(std::function<void(QPainter &)> painter) { m_painter = std::move(painter); }

    /// The millimetre under a widget position.
    QPoint toMm(QPointF pixel) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pressed(QPoint mm, Qt::KeyboardModifiers modifiers);
    void dragged(int dx, int dy);
    void released();
    void doubleClicked(QPoint mm);
    /// The page's size on screen changed (the widget was resized or the paper changed).
    void rescaled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_width = 210;
    int m_height = 297;
    bool m_dragging = false;
    QPoint m_last;
    std::function<void(QPainter &)> m_painter;
};

/// A scroll bar beside a canvas, as long as the page drawn on it. It asks for that length but
/// may be given less, so the window can still shrink once the page grew.
class PageScrollBar : public QScrollBar
{
public:
    explicit PageScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setLength(int pixels);
    QSize sizeHint() const override;

private:
    int m_length = 0;
};

} // namespace kesora
