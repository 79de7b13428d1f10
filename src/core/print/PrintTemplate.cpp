/*
 * Fills an element's printf-style format with one value, and its %1 and %2 templates with text.
 * formatWith walks the format once: it copies ordinary characters, turns %% into %, and parses
 * each conversion into flags, width, precision and letter. Only the first valid conversion gets
 * the argument, and every later one prints nothing. Text is cut to the precision and padded to the
 * width by hand. Integers go through QString::asprintf with a conversion rebuilt from the parsed
 * parts, so the template's own length modifiers never reach it.
 */
#include "core/print/PrintTemplate.h"

#include <variant>

namespace kesora {

namespace {

// A width or precision of -1 means none was given.
struct Conversion
{
    QString flags;
    int width = -1;
    int precision = -1;
    QChar letter;
};

bool isFlag(QChar c)
{
    return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0';
}

bool isLengthModifier(QChar c)
{
    return c == u'h' || c == u'l' || c == u'L' || c == u'j' || c == u'z' || c == u't' || c == u'w' || c == u'I'
        || c == u'q';
}

int readNumber(const QString &s, qsizetype &i)
{
    int value = 0;
    bool any = false;
    // Only ASCII digits count, since isDigit also accepts digits of other scripts; the value is
    // capped, e.g. "123456" reads as 9999.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        value = std::min(value * 10 + (s[i].unicode() - u'0'), 9999); // widths stay sane
        ++i;
        any = true;
    }
    return any ? value : -1;
}

/// Parses the conversion starting after '%' at i; false when the template ends inside it.
bool parseConversion(const QString &s, qsizetype &i, Conversion &c)
{
    while (i < s.size() && isFlag(s[i]))
        c.flags += s[i++];
    // A '*' width takes no argument and leaves width at -1.
    if (i < s.size() && s[i] == u'*')
        ++i; // a width taken from the arguments: there are none to spare, so none is used
    else
        c.width = readNumber(s, i);
    if (i < s.size() && s[i] == u'.') {
        ++i;
        if (i < s.size() && s[i] == u'*')
            ++i;
        else
            c.precision = std::max(readNumber(s, i), 0);
    }
    while (i < s.size() && (isLengthModifier(s[i]) || (s[i].isDigit() && s[i].unicode() < 128)))
        ++i; // h, l, ll, I64 ...: the argument's width is ours to know
    // The template ended inside the conversion, e.g. a trailing "%5"; formatWith then copies those
    // characters unchanged.
    if (i >= s.size())
        return false;
    c.letter = s[i++];
    return true;
}

QString padText(QString text, const Conversion &c)
{
    // E.g. "%-6.3s" with "abcdef" is cut to "abc" and then padded on the right to "abc   ".
    if (c.precision >= 0 && text.size() > c.precision)
        text.truncate(c.precision);
    if (c.width > text.size()) {
        const QString fill(c.width - text.size(), u' ');
        text = c.flags.contains(u'-') ? text + fill : fill + text;
    }
    return text;
}

QString formatInteger(qint64 value, const Conversion &c)
{
    QChar letter = c.letter;
    if (letter == u'i')
        letter = u'd';
    const bool integral = letter == u'd' || letter == u'u' || letter == u'x' || letter == u'X' || letter == u'o';
    const bool floating = QStringLiteral("eEfFgGaA").contains(letter);
    // %c prints the value as a single UTF-16 unit.
    if (letter == u'c')
        return padText(QString(QChar(char16_t(value))), c);
    // Letters such as s and S print the plain decimal number, padded like text.
    if (!integral && !floating)
        return padText(QString::number(value), c);
    QString conversion = QStringLiteral("%") + c.flags;
    if (c.width >= 0)
        conversion += QString::number(c.width);
    if (c.precision >= 0)
        conversion += u'.' + QString::number(c.precision);
    // Floating letters get the integer converted to double.
    if (floating)
        return QString::asprintf((conversion + letter).toLatin1().constData(), double(value));
    // "ll" is added so the qint64 matches the conversion, e.g. "%05d" with 42 becomes "%05lld" and
    // gives "00042".
    return QString::asprintf((conversion + QStringLiteral("ll") + letter).toLatin1().constData(), qlonglong(value));
}

bool isConversionLetter(QChar c)
{
    return QStringLiteral("diuoxXcCsSeEfFgGaApn").contains(c);
}

QString formatWith(const QString &format, const std::variant<QString, qint64> &argument)
{
    QString out;
    bool used = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar ch = format[i];
        if (ch != u'%') {
            out += ch;
            ++i;
            continue;
        }
        const qsizetype start = i++;
        if (i < format.size() && format[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        Conversion c;
        // An unfinished conversion or an unknown letter is copied as written, e.g. "%5k".
        if (!parseConversion(format, i, c) || !isConversionLetter(c.letter)) {
            out += format.mid(start, i - start);
            continue;
        }
        // A %n or %p takes the argument's place but prints nothing, so a %s after it prints
        // nothing either.
        if (used || c.letter == u'n' || c.letter == u'p') {
            used = true;
            continue;
        }
        used = true;
        if (const QString *text = std::get_if<QString>(&argument))
            out += padText(*text, c);
        else
            out += formatInteger(std::get<qint64>(argument), c);
    }
    return out;
}

} // namespace

QString FormatTemplate(const QString &format, const QString &argument)
{
    return formatWith(format, argument);
}

QString FormatTemplate(const QString &format, qint64 argument)
{
    return formatWith(format, argument);
}

QString ReplacePlaceholder(const QString &templ, const QString &value)
{
    QString out = templ;
    // Replaces every "%1", not only the first.
    return out.replace(QStringLiteral("%1"), value);
}

QString FormatPageNumber(const QString &templ, int page, int pageCount)
{
    QString out = templ;
    out.replace(QStringLiteral("%1"), QString::number(page));
    // E.g. "(%1/%2)" for page 2 of 5 gives "(2/5)".
    return out.replace(QStringLiteral("%2"), QString::number(pageCount));
}

} // namespace kesora
