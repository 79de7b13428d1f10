#include "core/document/ClaimData.h"

namespace kesora {

QString FormatAmount(qint64 value)
{
    // Digits of the magnitude, unsigned so that the most negative value has one too.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    const QString digits = QString::number(magnitude);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    if (value < 0)
        grouped.prepend(u'-');
    // Right-aligned in six places, as the printed forms expect; longer amounts take more.
    return grouped.rightJustified(6, u' ');
}

} // namespace kesora
