/*
 * Wraps the SQLite C API in three RAII types: a connection that keeps the last error code and
 * text, prepared statements that report their failures into that connection, and a write
 * transaction that rolls back unless committed. Statements and transactions hold a reference to
 * the connection, so it must outlive them. Each failure is recorded through fail() or exec(), and
 * lastError(), lastCode() and lastFailureMeansDamaged() read it afterwards.
 */
#include "core/journal/SqliteConnection.h"

#include <sqlite3.h>

namespace kesora {

SqliteConnection::~SqliteConnection()
{
    close();
}

bool SqliteConnection::open(const QString &path)
{
    // Reopening first drops any earlier handle, so one object never holds two connections.
    close();
    const int code = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // sqlite3_open_v2 usually returns a handle even when it fails. fail() takes that handle's
        // message, the open's own code then replaces the stored code, and close() releases the
        // handle.
        fail();
        m_lastCode = code;
        close();
        return false;
    }
    // Extended codes stay off so that stored codes remain primary ones, which
    // lastFailureMeansDamaged compares against SQLITE_NOTADB and SQLITE_CORRUPT.
    sqlite3_extended_result_codes(m_db, 0);
    return true;
}

void SqliteConnection::close()
{
    // sqlite3_close_v2 defers the real close while statements are still unfinalized, so closing
    // here does not fail because a SqliteStatement is still alive.
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool SqliteConnection::fail()
{
    // With no handle there is no SQLite message, so the open failure is reported. Returning false
    // lets callers write "return fail();".
    m_lastCode = m_db ? sqlite3_errcode(m_db) : SQLITE_CANTOPEN;
    m_lastError = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("unable to open database file");
    return false;
}

bool SqliteConnection::exec(const char *sql)
{
    if (!m_db)
        return fail();
    char *message = nullptr;
    const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK)
        return true;
    m_lastCode = code;
    // sqlite3_exec's own message is preferred, with the generic text for the code as a fallback.
    // sqlite3_free on a null message does nothing.
    m_lastError = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(code));
    sqlite3_free(message);
    return false;
}

void SqliteConnection::setBusyTimeout(int milliseconds)
{
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

qint64 SqliteConnection::lastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int SqliteConnection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

bool SqliteConnection::lastFailureMeansDamaged() const
{
    return m_lastCode == SQLITE_NOTADB || m_lastCode == SQLITE_CORRUPT;
}

SqliteStatement::SqliteStatement(SqliteConnection &db, const char *sql)
    : m_db(db)
{
    // A failed prepare leaves m_stmt null and m_ok false, so every bind, next and run on this
    // statement then does nothing and reports failure.
    if (!db.handle() || sqlite3_prepare_v2(db.handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        m_ok = false;
        db.fail();
        m_stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

SqliteStatement &SqliteStatement::bind(int index, qint64 value)
{
    if (m_stmt)
        sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QString &value)
{
    if (m_stmt) {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // at the end of this block.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QByteArray &blob)
{
    if (m_stmt)
        sqlite3_bind_blob(m_stmt, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, std::optional<qint64> value)
{
    return value ? bind(index, *value) : bindNull(index);
}

SqliteStatement &SqliteStatement::bindNull(int index)
{
    if (m_stmt)
        sqlite3_bind_null(m_stmt, index);
    return *this;
}

bool SqliteStatement::next()
{
    // Once a step has failed, the statement keeps returning false until it is destroyed, because
    // reset does not restore m_ok.
    if (!m_stmt || !m_ok)
        return false;
    const int code = sqlite3_step(m_stmt);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE) {
        m_ok = false;
        m_db.fail();
    }
    return false;
}

bool SqliteStatement::run()
{
    // A row from the step is not an error, so run is true for both ROW and DONE.
    next();
    return m_ok;
}

void SqliteStatement::reset()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        // Clearing bindings too means every parameter must be bound again before reuse, because
        // unbound ones become NULL.
        sqlite3_clear_bindings(m_stmt);
    }
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

std::optional<qint64> SqliteStatement::optionalInteger(int column) const
{
    if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(m_stmt, column);
}

QString SqliteStatement::text(int column) const
{
    const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // The text is read before its byte count, which is the order SQLite needs for the count to
    // match the UTF-8 form.
    return QString::fromUtf8(chars, sqlite3_column_bytes(m_stmt, column));
}

QByteArray SqliteStatement::blob(int column) const
{
    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    return QByteArray(bytes, sqlite3_column_bytes(m_stmt, column));
}

SqliteTransaction::SqliteTransaction(SqliteConnection &db)
    : m_db(db)
    , m_active(db.exec("BEGIN IMMEDIATE"))
{ }

SqliteTransaction::~SqliteTransaction()
{
    if (m_active)
        m_db.exec("ROLLBACK");
}

bool SqliteTransaction::commit()
{
    if (!m_active)
        return false;
    if (!m_db.exec("COMMIT"))
        return false; // still active: the destructor rolls back
    m_active = false;
    return true;
}

} // namespace kesora
