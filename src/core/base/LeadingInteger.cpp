#include "core/base/LeadingInteger.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>

namespace kesora {

int leadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), qint64(INT_MAX) + 1);
    value = negative ? -value : std::min<qint64>(value, INT_MAX);
    return int(value);
}

} // namespace kesora
