#pragma once

class QPaintDevice;

namespace kesora {

/// Device pixels per tenth of a millimetre: page layouts are kept in tenths of a millimetre
/// and scaled once per page onto whatever device draws them.
double pixelsPerTenthMm(const QPaintDevice &device);

} // namespace kesora
