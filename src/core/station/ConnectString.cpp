#include "core/station/ConnectString.h"

namespace kesora {

QString connectAttributeValue(const QString &value)
{
    if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') && !value.startsWith(u' ')
        && !value.endsWith(u' '))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + quoted + u'}';
}

namespace {

/// One attribute of a connection string: the name as written (blanks kept), and where its
/// value stands (braces included).
struct Attribute
{
    QString key;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
    bool hasValue = false;
};

/// Splits a connection string into its attributes, calling `visit` with each and whether a ";"
/// follows its value.
template<typename Visit> void forEachAttribute(const QString &connectString, Visit visit)
{
    qsizetype i = 0;
    const qsizetype n = connectString.size();
    while (i < n) {
        const qsizetype eq = connectString.indexOf(u'=', i);
        const qsizetype semi = connectString.indexOf(u';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // An attribute without a value: its key holds its ";".
            const qsizetype end = semi < 0 ? n : semi + 1;
            visit(Attribute{connectString.mid(i, end - i), end, end, false}, false);
            i = end;
            continue;
        }
        // The value: up to the next ";", or a braced value in which "}}" stands for "}".
        qsizetype end = eq + 1;
        while (end < n && connectString[end] == u' ')
            ++end;
        if (end < n && connectString[end] == u'{') {
            ++end;
            while (end < n) {
                if (connectString[end] == u'}') {
                    if (end + 1 < n && connectString[end + 1] == u'}') {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        }
        const qsizetype nextSemi = connectString.indexOf(u';', end);
        const qsizetype valueEnd = nextSemi < 0 ? n : nextSemi;
        visit(Attribute{connectString.mid(i, eq - i), eq + 1, valueEnd, true}, valueEnd < n);
        i = valueEnd + 1;
    }
}

/// An attribute value as the driver reads it: blanks around it dropped, braces taken off.
QString plainValue(const QString &raw)
{
    const QString value = raw.trimmed();
    if (value.size() >= 2 && value.startsWith(u'{') && value.endsWith(u'}'))
        return value.mid(1, value.size() - 2).replace(QStringLiteral("}}"), QStringLiteral("}"));
    return value;
}

} // namespace

QString connectAttribute(const QString &connectString, QStringView name)
{
    QString found;
    bool seen = false;
    forEachAttribute(connectString, [&](const Attribute &a, bool) {
        if (!seen && a.hasValue && a.key.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            found = plainValue(connectString.mid(a.valueStart, a.valueEnd - a.valueStart));
            seen = true;
        }
    });
    return found;
}

QString connectFilePath(const QString &connectString)
{
    // Access (and other desktop drivers) name their file in DBQ; SQLite drivers in Database,
    // which for a server's driver names a database on the server instead.
    if (const QString dbq = connectAttribute(connectString, u"DBQ"); !dbq.isEmpty())
        return dbq;
    if (connectAttribute(connectString, u"Driver").contains(u"SQLite", Qt::CaseInsensitive))
        return connectAttribute(connectString, u"Database");
    return QString();
}

QString maskPassword(const QString &connectString)
{
    QString masked;
    forEachAttribute(connectString, [&](const Attribute &a, bool followedBySemicolon) {
        if (!a.hasValue) {
            masked += a.key; // kept as it is, its ";" included
            return;
        }
        const QString name = a.key.trimmed();
        const bool secret
            = name.compare(u"PWD", Qt::CaseInsensitive) == 0 || name.compare(u"Password", Qt::CaseInsensitive) == 0;
        masked += a.key + u'='
            + (secret ? QStringLiteral("***") : connectString.mid(a.valueStart, a.valueEnd - a.valueStart));
        if (followedBySemicolon)
            masked += u';';
    });
    return masked;
}

} // namespace kesora
