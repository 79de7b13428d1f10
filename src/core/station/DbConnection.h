#pragma once

#include "station/DbValue.h"

#include <QList>
#include <QString>

namespace kesora {

/// A database error as the driver reported it: its message and the return code of the call.
struct DbError
{
    QString text;
    qint16 code = 0;
};

/// One read-only database connection: the seam between the station look-ups and ODBC.
class DbConnection
{
public:
    enum class QueryResult {
        Row,       ///< the first row is in `row`
        Failed,    ///< the query failed or gave no row; `error` says why
        NotOpened, ///< no result set could be made (no connection); no database error
    };

    virtual ~DbConnection() = default;

    /// Connects read-only and never shows a driver dialog.
    virtual bool open(const QString &connectString, DbError &error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    /// Runs a query on a forward-only result set and fetches its first row.
    virtual QueryResult queryFirstRow(const QString &sql, QList<DbValue> &row, DbError &error) = 0;
};

} // namespace kesora
