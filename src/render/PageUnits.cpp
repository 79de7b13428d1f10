#include "render/PageUnits.h"

#include <QPaintDevice>

namespace kesora {

double pixelsPerTenthMm(const QPaintDevice &device)
{
    return device.logicalDpiX() / 254.0;
}

} // namespace kesora
