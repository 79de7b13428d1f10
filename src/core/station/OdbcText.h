#pragma once

#include "core/station/OdbcHandle.h"

#include <QString>

namespace kesora {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC wide characters must be UTF-16");

/// A text as an ODBC wide string; the text must outlive the call (QString::utf16() is
/// zero-terminated).
inline SQLWCHAR *odbcWide(const QString &text)
{
    return reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(reinterpret_cast<const char16_t *>(text.utf16())));
}

inline QString fromOdbcWide(const SQLWCHAR *text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), length);
}

} // namespace kesora
