#include "PrintPaper.h"

namespace kesora {

QPageSize pageSizeOfPaper(quint16 paperSize)
{
    switch (paperSize) {
    case 1: return QPageSize(QPageSize::Letter);
    case 5: return QPageSize(QPageSize::Legal);
    case 8: return QPageSize(QPageSize::A3);
    case 11: return QPageSize(QPageSize::A5);
    case 12: return QPageSize(QPageSize::JisB4);
    case 13: return QPageSize(QPageSize::JisB5);
    default: return QPageSize(QPageSize::A4);
    }
}

QPageLayout::Orientation pageOrientationOf(quint16 orientation)
{
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace kesora
