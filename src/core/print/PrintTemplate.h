#pragma once

#include <QString>

namespace kesora {

/// printf-style formatting of a template with one text argument ("%s", "%-10s", "%.3s").
/// The template comes from a file, so it is interpreted safely: the argument feeds the first
/// conversion whatever its letter, later conversions print nothing, "%%" prints "%", and an
/// unknown or unfinished conversion prints as written.
QString FormatTemplate(const QString &format, const QString &argument);

/// The same with one integer argument ("%d", "%03d", "%x"; "%s" prints it in decimal).
QString FormatTemplate(const QString &format, qint64 argument);

/// Every "%1" of the template replaced by value; nothing else is interpreted.
QString ReplacePlaceholder(const QString &templ, const QString &value);

/// Every "%1" replaced by the page and every "%2" by the page count, in decimal.
QString FormatPageNumber(const QString &templ, int page, int pageCount);

} // namespace kesora
