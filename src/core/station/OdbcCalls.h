#pragma once

#include "core/station/DbConnection.h"
#include "core/station/OdbcHandle.h"

namespace kesora {

/// An environment and a connection to one data source.
struct OdbcLink
{
    OdbcHandle env;
    OdbcHandle dbc;
    bool connected = false;

    /// Connects without any driver dialog; `readOnly` asks the driver to refuse writes.
    bool connect(const QString &connectString, bool readOnly, DbError &error);
    void disconnect();
};

/// The driver's messages for a failed call on a handle, with the call's return code; the
/// fallback when the driver gave none.
DbError odbcDiagnose(const OdbcHandle &handle, SQLRETURN rc, const QString &fallback);

/// Reads one column of the current row, choosing the value's kind from the column's SQL type.
/// Texts longer than kMaxColumnText keep their first kMaxColumnText units.
SQLRETURN odbcReadColumn(SQLHSTMT stmt, SQLUSMALLINT column, DbValue &value);

} // namespace kesora
