#pragma once

#include <QPageLayout>
#include <QPageSize>

namespace kesora {

/// The page size of a printer paper code (9 = A4, 13 = B5 JIS, 1 = Letter, ...: the Windows
/// paper ids); a code without a size of its own gives A4.
QPageSize pageSizeOfPaper(quint16 paperSize);

/// Whether a paper code has a size of its own; the others print on A4.
bool isKnownPaper(quint16 paperSize);

/// 2 is landscape, everything else portrait.
QPageLayout::Orientation pageOrientationOf(quint16 orientation);

} // namespace kesora
