#include "core/document/CsvTextEncoder.h"

#include <QStringEncoder>

namespace kesora {

namespace {

// Characters that the JIS mapping tables (and so input methods on Linux and macOS) give other
// code points than code page 932 does for the same glyph. They are taken as their code page 932
// twins rather than replaced.
char32_t foldForCp932(char32_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E; // WAVE DASH -> FULLWIDTH TILDE
    case 0x2016: return 0x2225; // DOUBLE VERTICAL LINE -> PARALLEL TO
    case 0x2212: return 0xFF0D; // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
    case 0x00A2: return 0xFFE0; // CENT SIGN -> FULLWIDTH CENT SIGN
    case 0x00A3: return 0xFFE1; // POUND SIGN -> FULLWIDTH POUND SIGN
    case 0x00AC: return 0xFFE2; // NOT SIGN -> FULLWIDTH NOT SIGN
    case 0x2014: return 0x2015; // EM DASH -> HORIZONTAL BAR
    default: return c;
    }
}

bool isFolded(char32_t c)
{
    return foldForCp932(c) != c;
}

QStringEncoder cp932Encoder()
{
    QStringEncoder encoder("CP932");
#ifdef Q_OS_WIN
    // A Qt without ICU knows the code page only as the system's ANSI code page.
    if (!encoder.isValid())
        return QStringEncoder(QStringConverter::System);
#endif
    return encoder;
}

} // namespace

QByteArray CsvTextEncoder::prefix() const
{
    return m_encoding == CsvEncoding::Utf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
}

QByteArray CsvTextEncoder::encode(QStringView text)
{
    return m_encoding == CsvEncoding::Cp932 ? encodeCp932(text) : encodeUtf8(text);
}

QByteArray CsvTextEncoder::encodeUtf8(QStringView text)
{
    // Only a lone surrogate has no UTF-8 form.
    QString mended;
    mended.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            mended += c;
            mended += text[++i];
        } else if (c.isSurrogate()) {
            mended += QChar::ReplacementCharacter;
            ++m_replaced;
        } else {
            mended += c;
        }
    }
    return mended.toUtf8();
}

QByteArray CsvTextEncoder::encodeCp932(QStringView text)
{
    bool plain = true;
    for (const QChar c : text) {
        if (c.isSurrogate() || isFolded(c.unicode())) {
            plain = false;
            break;
        }
    }
    if (plain) {
        QStringEncoder encoder = cp932Encoder();
        QByteArray bytes = encoder.encode(text);
        if (encoder.isValid() && !encoder.hasError())
            return bytes;
    }
    // Character by character: only texts that hold something special come this way.
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (c < 0x80) {
            bytes += char(c);
            continue;
        }
        const QByteArray one = cp932Char(foldForCp932(c));
        if (one.isEmpty()) {
            bytes += '?';
            ++m_replaced;
        } else {
            bytes += one;
        }
    }
    return bytes;
}

QByteArray CsvTextEncoder::cp932Char(char32_t c)
{
    const auto cached = m_cp932Cache.constFind(c);
    if (cached != m_cp932Cache.constEnd())
        return *cached;
    QByteArray bytes;
    if (!QChar::isSurrogate(c)) {
        QStringEncoder encoder = cp932Encoder();
        const char32_t one[] = {c};
        bytes = encoder.encode(QString::fromUcs4(one, 1));
        if (!encoder.isValid() || encoder.hasError())
            bytes.clear();
    }
    m_cp932Cache.insert(c, bytes);
    return bytes;
}

} // namespace kesora
