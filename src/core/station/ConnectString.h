#pragma once

#include <QString>

namespace kesora {

/// An ODBC connection-string attribute value, in braces when it holds characters that would
/// end or open an attribute.
QString connectAttributeValue(const QString &value);

/// The value of an attribute (the first of that name, any case), braces taken off; empty when
/// the string has none.
QString connectAttribute(const QString &connectString, QStringView name);

/// The database file a connection string names (DBQ, or Database for an SQLite driver); empty
/// when it names none, as with a DSN or a server.
QString connectFilePath(const QString &connectString);

/// The connection string with the value of every password attribute (PWD, Password) replaced
/// by "***": the only form in which a connection string may be shown or logged.
QString maskPassword(const QString &connectString);

} // namespace kesora
