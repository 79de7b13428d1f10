#pragma once

#include <QStringView>

namespace kesora {

/// Reads a number the way the C library's text-to-integer conversion does: blanks, a sign,
/// the leading digits; 0 when there are none. Saturates instead of overflowing.
int leadingInteger(QStringView text);

} // namespace kesora
