#include "station/OdbcConnection.h"

#include "station/OdbcHandle.h"

#include <QStringList>

#include <array>

namespace kesora {

namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC wide characters must be UTF-16");

// Texts must outlive the call; QString::utf16() is zero-terminated.
SQLWCHAR *wide(const QString &text)
{
    return reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(reinterpret_cast<const char16_t *>(text.utf16())));
}

QString fromWide(const SQLWCHAR *text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), length);
}

/// The driver's messages for a failed call on a handle, with the call's return code.
DbError diagnose(const OdbcHandle &handle, SQLRETURN rc, const QString &fallback)
{
    DbError error;
    error.code = static_cast<qint16>(rc);
    QStringList messages;
    if (handle) {
        for (SQLSMALLINT record = 1;; ++record) {
            std::array<SQLWCHAR, 6> state{};
            std::array<SQLWCHAR, 1024> message{};
            SQLINTEGER native = 0;
            SQLSMALLINT length = 0;
            const SQLRETURN r = SQLGetDiagRecW(handle.type(), handle.get(), record, state.data(), &native,
                                               message.data(), SQLSMALLINT(message.size()), &length);
            if (!SQL_SUCCEEDED(r))
                break;
            messages.append(fromWide(message.data(), qBound<qsizetype>(0, qsizetype(length), qsizetype(message.size()) - 1)));
        }
    }
    error.text = messages.isEmpty() ? fallback : messages.join(u'\n');
    return error;
}

/// A text column in pieces, as UTF-16, whatever its length.
SQLRETURN readText(SQLHSTMT stmt, SQLUSMALLINT column, DbValue &value)
{
    std::array<SQLWCHAR, 256> buffer{};
    QString text;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt, column, SQL_C_WCHAR, buffer.data(), SQLLEN(sizeof(buffer)), &indicator);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return rc;
        if (indicator == SQL_NULL_DATA) {
            value = DbValue::ofKind(DbValue::Kind::Null);
            return SQL_SUCCESS;
        }
        const bool truncated = rc == SQL_SUCCESS_WITH_INFO
                               && (indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof(buffer)));
        const qsizetype chars = truncated ? qsizetype(buffer.size()) - 1 : qsizetype(indicator / SQLLEN(sizeof(SQLWCHAR)));
        text.append(fromWide(buffer.data(), chars));
        if (!truncated)
            break;
    }
    value = DbValue::ofText(std::move(text));
    return SQL_SUCCESS;
}

template<typename T>
SQLRETURN readFixed(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT cType, T &out, bool &isNull)
{
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(stmt, column, cType, &out, SQLLEN(sizeof(T)), &indicator);
    isNull = indicator == SQL_NULL_DATA;
    return rc;
}

/// Reads one column of the current row, choosing the value's kind from the column's SQL type.
SQLRETURN readColumn(SQLHSTMT stmt, SQLUSMALLINT column, DbValue &value)
{
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    SQLRETURN rc = SQLDescribeColW(stmt, column, nullptr, 0, nullptr, &sqlType, &size, &digits, &nullable);
    if (!SQL_SUCCEEDED(rc))
        return rc;

    bool isNull = false;
    using Kind = DbValue::Kind;
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_BIGINT:
        return readText(stmt, column, value);
    case SQL_BIT:
    case SQL_TINYINT: {
        SQLCHAR v = 0;
        rc = readFixed(stmt, column, sqlType == SQL_BIT ? SQL_C_BIT : SQL_C_UTINYINT, v, isNull);
        value = DbValue::ofInteger(sqlType == SQL_BIT ? Kind::Bool : Kind::UInt8, v);
        break;
    }
    case SQL_SMALLINT: {
        SQLSMALLINT v = 0;
        rc = readFixed(stmt, column, SQL_C_SSHORT, v, isNull);
        value = DbValue::ofInteger(Kind::Int16, v);
        break;
    }
    case SQL_INTEGER: {
        SQLINTEGER v = 0;
        rc = readFixed(stmt, column, SQL_C_SLONG, v, isNull);
        value = DbValue::ofInteger(Kind::Int32, v);
        break;
    }
    case SQL_REAL: {
        SQLREAL v = 0;
        rc = readFixed(stmt, column, SQL_C_FLOAT, v, isNull);
        value = DbValue::ofReal(Kind::Float, v);
        break;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE: {
        SQLDOUBLE v = 0;
        rc = readFixed(stmt, column, SQL_C_DOUBLE, v, isNull);
        value = DbValue::ofReal(Kind::Double, v);
        break;
    }
    case SQL_DATE:
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT v{};
        rc = readFixed(stmt, column, SQL_C_TYPE_TIMESTAMP, v, isNull);
        value = DbValue::ofDate(v.year, v.month, v.day);
        break;
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        value = DbValue::ofKind(Kind::Binary);
        return SQL_SUCCESS;
    default:
        value = DbValue::ofKind(Kind::Other);
        return SQL_SUCCESS;
    }
    if (SQL_SUCCEEDED(rc) && isNull)
        value = DbValue::ofKind(Kind::Null);
    return rc;
}

} // namespace

struct OdbcConnection::Handles
{
    OdbcHandle env;
    OdbcHandle dbc;
    bool connected = false;
};

OdbcConnection::OdbcConnection() : m_handles(std::make_unique<Handles>()) {}

OdbcConnection::~OdbcConnection()
{
    close();
}

bool OdbcConnection::open(const QString &connectString, DbError &error)
{
    close();
    Handles &h = *m_handles;
    h.env = OdbcHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    if (!h.env) {
        error = {QStringLiteral("ODBC driver manager unavailable"), SQL_ERROR};
        return false;
    }
    SQLSetEnvAttr(h.env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    h.dbc = OdbcHandle(SQL_HANDLE_DBC, h.env.get());
    if (!h.dbc) {
        error = diagnose(h.env, SQL_ERROR, QStringLiteral("ODBC connection unavailable"));
        close();
        return false;
    }
    // We never write to the station database.
    SQLSetConnectAttr(h.dbc.get(), SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    SQLSetConnectAttr(h.dbc.get(), SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(5)), 0);

    const QString text = connectString;
    const SQLRETURN rc = SQLDriverConnectW(h.dbc.get(), nullptr, wide(text), SQL_NTS, nullptr, 0, nullptr,
                                           SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        error = diagnose(h.dbc, rc, QStringLiteral("connection failed"));
        close();
        return false;
    }
    h.connected = true;
    return true;
}

void OdbcConnection::close()
{
    Handles &h = *m_handles;
    if (h.connected)
        SQLDisconnect(h.dbc.get());
    h.connected = false;
    h.dbc.reset();
    h.env.reset();
}

bool OdbcConnection::isOpen() const
{
    return m_handles->connected;
}

DbConnection::QueryResult OdbcConnection::queryFirstRow(const QString &sql, QList<DbValue> &row, DbError &error)
{
    if (!isOpen())
        return QueryResult::NotOpened;
    OdbcHandle stmt(SQL_HANDLE_STMT, m_handles->dbc.get());
    if (!stmt) {
        error = diagnose(m_handles->dbc, SQL_ERROR, QStringLiteral("no statement handle"));
        return QueryResult::Failed;
    }
    SQLSetStmtAttr(stmt.get(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0);
    SQLSetStmtAttr(stmt.get(), SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);

    const QString text = sql;
    SQLRETURN rc = SQLExecDirectW(stmt.get(), wide(text), SQL_NTS);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        error = diagnose(stmt, rc, QStringLiteral("query failed"));
        return QueryResult::Failed;
    }
    SQLSMALLINT columns = 0;
    rc = SQLNumResultCols(stmt.get(), &columns);
    if (!SQL_SUCCEEDED(rc)) {
        error = diagnose(stmt, rc, QStringLiteral("query failed"));
        return QueryResult::Failed;
    }
    rc = columns > 0 ? SQLFetch(stmt.get()) : SQL_NO_DATA;
    if (rc == SQL_NO_DATA) {
        error = {QStringLiteral("データがありません。"), SQL_NO_DATA};
        return QueryResult::Failed;
    }
    if (!SQL_SUCCEEDED(rc)) {
        error = diagnose(stmt, rc, QStringLiteral("fetch failed"));
        return QueryResult::Failed;
    }
    QList<DbValue> values(columns);
    for (SQLSMALLINT c = 0; c < columns; ++c) {
        rc = readColumn(stmt.get(), SQLUSMALLINT(c + 1), values[c]);
        if (!SQL_SUCCEEDED(rc)) {
            error = diagnose(stmt, rc, QStringLiteral("column read failed"));
            return QueryResult::Failed;
        }
    }
    row = std::move(values);
    return QueryResult::Row;
}

} // namespace kesora
