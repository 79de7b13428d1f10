#pragma once

#include <QPageLayout>
#include <QPageSize>

namespace kesora {

/// The page size of a printer paper code (9 = A4, 13 = B5 JIS, ...); unknown codes give A4.
QPageSize pageSizeOfPaper(quint16 paperSize);

/// 2 is landscape, everything else portrait.
QPageLayout::Orientation pageOrientationOf(quint16 orientation);

} // namespace kesora
