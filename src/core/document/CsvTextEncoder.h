#pragma once

#include "core/document/AppSettings.h"

#include <QByteArray>
#include <QHash>
#include <QStringView>

namespace kesora {

/// Turns CSV text into the bytes of the chosen encoding. A character the encoding cannot hold
/// becomes a replacement ("?" in code page 932, U+FFFD in UTF-8) and is counted, so the file is
/// never cut short and the caller can say how many were replaced.
class CsvTextEncoder
{
public:
    explicit CsvTextEncoder(CsvEncoding encoding)
        : m_encoding(encoding)
    { }

    /// The byte-order mark to put first in the file (UTF-8 with BOM only).
    QByteArray prefix() const;
    QByteArray encode(QStringView text);
    /// Characters replaced so far.
    int replaced() const { return m_replaced; }

private:
    QByteArray encodeCp932(QStringView text);
    QByteArray encodeUtf8(QStringView text);
    /// The code page 932 bytes of one character; empty when it has none.
    QByteArray cp932Char(char32_t c);

    CsvEncoding m_encoding;
    int m_replaced = 0;
    QHash<char32_t, QByteArray> m_cp932Cache;
};

} // namespace kesora
