#pragma once

#include <QString>

namespace kesora {

/// An ODBC connection-string attribute value, in braces when it holds characters that would
/// end or open an attribute.
QString connectAttributeValue(const QString &value);

/// The connection string with the value of every password attribute (PWD, Password) replaced
/// by "***": the only form in which a connection string may be shown or logged.
QString maskPassword(const QString &connectString);

} // namespace kesora
