#pragma once

#include "core/station/DbValue.h"

#include <QList>
#include <QString>

namespace kesora {

/// A database error as the driver reported it: its message and the return code of the call.
struct DbError
{
    QString text;
    qint16 code = 0;
};

/// The longest text kept from a column, in UTF-16 units: names and numbers are far shorter,
/// and a runaway value must not cost the read its time and memory. The rest is dropped.
inline constexpr qsizetype kMaxColumnText = 4096;

/// One read-only database connection: the seam between the station look-ups and ODBC.
class DbConnection
{
public:
    enum class QueryResult {
        Row,       ///< the first row is in `row`
        NoRow,     ///< the query ran and gave no row; `error` says so
        Failed,    ///< the database could not run the query; `error` holds the driver's message
        NotOpened, ///< no result set could be made (no connection); no database error
    };

    virtual ~DbConnection() = default;

    /// Connects read-only and never shows a driver dialog.
    virtual bool open(const QString &connectString, DbError &error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    /// Runs a query on a forward-only result set and fetches its first row; texts longer than
    /// kMaxColumnText keep their beginning.
    virtual QueryResult queryFirstRow(const QString &sql, QList<DbValue> &row, DbError &error) = 0;
};

} // namespace kesora
