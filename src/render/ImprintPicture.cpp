#include "ImprintPicture.h"

#include <QPainter>

namespace kesora {

void ImageImprint::paint(QPainter &painter, const QRectF &rect) const
{
    if (m_image.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, m_image);
    painter.restore();
}

} // namespace kesora
