#include "stationdb/OdbcSession.h"

#include "core/station/ConnectString.h"
#include "core/station/OdbcCalls.h"
#include "core/station/OdbcText.h"

#include <deque>
#include <iterator>
#include <string>

namespace kesora::stationdb {

struct OdbcSession::Handles : OdbcLink
{ };

namespace {

QString describe(const DbError &error)
{
    return QStringLiteral("[%1] %2").arg(error.code).arg(error.text);
}

} // namespace

OdbcSession::OdbcSession()
    : m_handles(std::make_unique<Handles>())
{ }

OdbcSession::~OdbcSession()
{
    close();
}

bool OdbcSession::open(const QString &connectString, QString *error)
{
    close();
    m_shownName = maskPassword(connectString);
    DbError failure;
    if (!m_handles->connect(connectString, false, failure)) {
        *error = QStringLiteral("cannot connect to %1: %2").arg(m_shownName, describe(failure));
        return false;
    }
    return true;
}

void OdbcSession::close()
{
    // A transaction left open ends without its changes.
    rollback();
    m_handles->disconnect();
}

std::optional<QStringList> OdbcSession::columnNames(const QString &table, QString *error)
{
    // A query that gives no row but the result's shape works alike on every engine, where the
    // catalog functions differ in how they match the case of a name.
    OdbcHandle stmt(SQL_HANDLE_STMT, m_handles->dbc.get());
    const QString text = QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table);
    SQLRETURN rc = stmt ? SQLExecDirectW(stmt.get(), odbcWide(text), SQL_NTS) : SQLRETURN(SQL_ERROR);
    SQLSMALLINT columns = 0;
    if (SQL_SUCCEEDED(rc))
        rc = SQLNumResultCols(stmt.get(), &columns);
    QStringList names;
    for (SQLSMALLINT c = 1; c <= columns && SQL_SUCCEEDED(rc); ++c) {
        SQLWCHAR name[256];
        SQLSMALLINT length = 0;
        rc = SQLDescribeColW(stmt.get(), SQLUSMALLINT(c), name, SQLSMALLINT(std::size(name)), &length, nullptr, nullptr,
                             nullptr, nullptr);
        if (SQL_SUCCEEDED(rc))
            names.append(fromOdbcWide(name, qBound(qsizetype(0), qsizetype(length), qsizetype(std::size(name)) - 1)));
    }
    if (SQL_SUCCEEDED(rc))
        return names;
    *error = QStringLiteral("%1: cannot read the table %2: %3")
                 .arg(m_shownName, table,
                      describe(odbcDiagnose(stmt ? stmt : m_handles->dbc, rc, QStringLiteral("query failed"))));
    return std::nullopt;
}

bool OdbcSession::begin(QString *error)
{
    const SQLRETURN rc = SQLSetConnectAttr(m_handles->dbc.get(), SQL_ATTR_AUTOCOMMIT,
                                           reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    if (SQL_SUCCEEDED(rc))
        return true;
    *error = QStringLiteral("%1: no transactions: %2")
                 .arg(m_shownName, describe(odbcDiagnose(m_handles->dbc, rc, QStringLiteral("no transactions"))));
    return false;
}

bool OdbcSession::commit(QString *error)
{
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_handles->dbc.get(), SQL_COMMIT);
    if (SQL_SUCCEEDED(rc))
        return true;
    *error = QStringLiteral("%1: commit failed: %2")
                 .arg(m_shownName, describe(odbcDiagnose(m_handles->dbc, rc, QStringLiteral("commit failed"))));
    rollback();
    return false;
}

void OdbcSession::rollback()
{
    if (m_handles->connected)
        SQLEndTran(SQL_HANDLE_DBC, m_handles->dbc.get(), SQL_ROLLBACK);
}

bool OdbcSession::exec(const QString &sql, QString *error)
{
    OdbcHandle stmt(SQL_HANDLE_STMT, m_handles->dbc.get());
    const QString text = sql;
    const SQLRETURN rc = stmt ? SQLExecDirectW(stmt.get(), odbcWide(text), SQL_NTS) : SQLRETURN(SQL_ERROR);
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return true;
    *error = QStringLiteral("%1: %2").arg(
        m_shownName, describe(odbcDiagnose(stmt ? stmt : m_handles->dbc, rc, QStringLiteral("statement failed"))));
    return false;
}

bool OdbcSession::selectAll(const QString &sql, QList<QList<DbValue>> &rows, QString *error)
{
    OdbcHandle stmt(SQL_HANDLE_STMT, m_handles->dbc.get());
    const QString text = sql;
    SQLRETURN rc = stmt ? SQLExecDirectW(stmt.get(), odbcWide(text), SQL_NTS) : SQLRETURN(SQL_ERROR);
    SQLSMALLINT columns = 0;
    if (SQL_SUCCEEDED(rc))
        rc = SQLNumResultCols(stmt.get(), &columns);
    while (SQL_SUCCEEDED(rc)) {
        rc = SQLFetch(stmt.get());
        if (rc == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(rc))
            break;
        QList<DbValue> row(columns);
        for (SQLSMALLINT c = 0; c < columns && SQL_SUCCEEDED(rc); ++c)
            rc = odbcReadColumn(stmt.get(), SQLUSMALLINT(c + 1), row[c]);
        rows.append(std::move(row));
    }
    *error = QStringLiteral("%1: %2").arg(
        m_shownName, describe(odbcDiagnose(stmt ? stmt : m_handles->dbc, rc, QStringLiteral("query failed"))));
    return false;
}

std::unique_ptr<OdbcStatement> OdbcSession::prepare(const QString &sql, int parameters, QString *error)
{
    OdbcHandle stmt(SQL_HANDLE_STMT, m_handles->dbc.get());
    const QString text = sql;
    const SQLRETURN rc = stmt ? SQLPrepareW(stmt.get(), odbcWide(text), SQL_NTS) : SQLRETURN(SQL_ERROR);
    if (!SQL_SUCCEEDED(rc)) {
        *error = QStringLiteral("%1: %2").arg(
            m_shownName, describe(odbcDiagnose(stmt ? stmt : m_handles->dbc, rc, QStringLiteral("prepare failed"))));
        return nullptr;
    }
    return std::unique_ptr<OdbcStatement>(new OdbcStatement(*this, std::move(stmt), parameters));
}

// The bound values; a deque never moves them, so the driver's pointers stay good.
struct OdbcStatement::Parameters
{
    struct Value
    {
        SQLINTEGER integer = 0;
        SQLDOUBLE real = 0;
        SQL_DATE_STRUCT date{};
        std::u16string text;
        SQLLEN indicator = 0;
    };
    std::deque<Value> values;
};

OdbcStatement::OdbcStatement(const OdbcSession &session, OdbcHandle stmt, int parameters)
    : m_session(session)
    , m_stmt(std::move(stmt))
    , m_parameters(std::make_unique<Parameters>())
{
    m_parameters->values.resize(size_t(qMax(0, parameters)));
}

OdbcStatement::~OdbcStatement() = default;

void OdbcStatement::bindInteger(int index, std::optional<int> value)
{
    auto &v = m_parameters->values.at(size_t(index - 1));
    v.integer = value.value_or(0);
    v.indicator = value ? 0 : SQL_NULL_DATA;
    SQLBindParameter(m_stmt.get(), SQLUSMALLINT(index), SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &v.integer, 0,
                     &v.indicator);
}

void OdbcStatement::bindDouble(int index, std::optional<double> value)
{
    auto &v = m_parameters->values.at(size_t(index - 1));
    v.real = value.value_or(0.0);
    v.indicator = value ? 0 : SQL_NULL_DATA;
    SQLBindParameter(m_stmt.get(), SQLUSMALLINT(index), SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &v.real, 0,
                     &v.indicator);
}

void OdbcStatement::bindText(int index, const QString &value, bool emptyIsNull)
{
    auto &v = m_parameters->values.at(size_t(index - 1));
    v.text = value.toStdU16String();
    const bool isNull = emptyIsNull && value.isEmpty();
    v.indicator = isNull ? SQL_NULL_DATA : SQLLEN(v.text.size() * sizeof(char16_t));
    SQLBindParameter(m_stmt.get(), SQLUSMALLINT(index), SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                     SQLULEN(qMax<size_t>(1, v.text.size())), 0, v.text.data(),
                     SQLLEN((v.text.size() + 1) * sizeof(char16_t)), &v.indicator);
}

void OdbcStatement::bindDate(int index, const QDate &value)
{
    auto &v = m_parameters->values.at(size_t(index - 1));
    v.date = SQL_DATE_STRUCT{SQLSMALLINT(value.year()), SQLUSMALLINT(value.month()), SQLUSMALLINT(value.day())};
    v.indicator = value.isValid() ? 0 : SQL_NULL_DATA;
    SQLBindParameter(m_stmt.get(), SQLUSMALLINT(index), SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &v.date,
                     0, &v.indicator);
}

bool OdbcStatement::execute(QString *error)
{
    const SQLRETURN rc = SQLExecute(m_stmt.get());
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return true;
    *error = QStringLiteral("%1: %2").arg(m_session.shownName(),
                                          describe(odbcDiagnose(m_stmt, rc, QStringLiteral("statement failed"))));
    return false;
}

} // namespace kesora::stationdb
