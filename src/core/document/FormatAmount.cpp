#include "document/ClaimData.h"

namespace kesora {

QString FormatAmount(qint32 value)
{
    const qint32 q = value / 1000;
    const qint32 r = value - q * 1000;
    if (q == 0)
        return QString::asprintf("%6d", value);
    // The remainder shares the quotient's sign; only the quotient shows it.
    return QString::asprintf("%2d,%03d", q, r < 0 ? -r : r);
}

} // namespace kesora
