#pragma once

#include <QWidget>

#include <functional>

namespace kesora {

/// A page drawn at a fixed scale with one unit per millimetre. Reports the mouse in whole
/// millimetres, and during a drag the movement since the last report, so the editors work in
/// page units only.
class PageCanvas : public QWidget
{
    Q_OBJECT

public:
    /// Screen pixels per millimetre: one per millimetre is too small to work with today.
    static constexpr int kScale = 2;

    explicit PageCanvas(QWidget *parent = nullptr);

    void setPageSize(int widthMm, int heightMm);
    int pageWidth() const { return m_width; }
    int pageHeight() const { return m_height; }

    /// Draws the page; the painter is scaled to millimetres and clipped to the page.
    void setPainter(std::function<void(QPainter &)> painter) { m_painter = std::move(painter); }

    /// The millimetre under a widget position.
    static QPoint toMm(QPoint pixel);

signals:
    void pressed(QPoint mm, Qt::KeyboardModifiers modifiers);
    void dragged(int dx, int dy);
    void released();
    void doubleClicked(QPoint mm);

protected:
    void paintEvent(QPaintEvent *event) override;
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

} // namespace kesora
