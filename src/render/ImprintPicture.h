#pragma once

#include <QImage>

class QPainter;
class QRectF;

namespace kesora {

/// The seal imprint as the renderer sees it: something that paints itself into a rectangle.
/// The main form hands over its picture (raster here; an SVG one can follow the same shape),
/// so the renderer does not depend on the form.
class ImprintPicture
{
public:
    virtual ~ImprintPicture() = default;
    /// Paints the whole picture stretched into rect, in the painter's current coordinates.
    virtual void paint(QPainter &painter, const QRectF &rect) const = 0;
};

/// A raster imprint; a null image paints nothing.
class ImageImprint : public ImprintPicture
{
public:
    explicit ImageImprint(QImage image) : m_image(std::move(image)) {}
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    QImage m_image;
};

} // namespace kesora
