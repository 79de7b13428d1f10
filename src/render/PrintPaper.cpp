#include "render/PrintPaper.h"

namespace kesora {

namespace {

QPageSize::PageSizeId pageSizeIdOf(quint16 paperSize)
{
    // Paper codes are the Windows printer paper ids, which Qt maps on every platform.
    return paperSize == 0 ? QPageSize::Custom : QPageSize::id(int(paperSize));
}

} // namespace

bool isKnownPaper(quint16 paperSize)
{
    return pageSizeIdOf(paperSize) != QPageSize::Custom;
}

QPageSize pageSizeOfPaper(quint16 paperSize)
{
    const QPageSize::PageSizeId id = pageSizeIdOf(paperSize);
    return QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id);
}

QPageLayout::Orientation pageOrientationOf(quint16 orientation)
{
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace kesora
