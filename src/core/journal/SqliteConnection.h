#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace kesora {

/// One SQLite connection, closed with the object. Errors are kept as the last error text and
/// code, so callers can tell a file that is not a database from one that is only busy.
class SqliteConnection
{
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    /// Opens (and creates when missing) the database file for reading and writing.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    /// Runs statements that take no parameters and return no rows.
    bool exec(const char *sql);
    /// Waits this long for another writer to let go before giving up with "busy".
    void setBusyTimeout(int milliseconds);

    qint64 lastInsertId() const;
    /// Rows changed by the last statement.
    int changes() const;

    int lastCode() const { return m_lastCode; }
    QString lastError() const { return m_lastError; }
    /// The last code says the file is not a database or is damaged.
    bool lastFailureMeansDamaged() const;
    sqlite3 *handle() const { return m_db; }
    /// Keeps the connection's current error (after a failed step or prepare).
    bool fail();

private:
    sqlite3 *m_db = nullptr;
    int m_lastCode = 0;
    QString m_lastError;
};

/// One prepared statement; parameters are numbered from 1, columns from 0.
class SqliteStatement
{
public:
    SqliteStatement(SqliteConnection &db, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    SqliteStatement &bind(int index, qint64 value);
    SqliteStatement &bind(int index, const QString &value);
    SqliteStatement &bind(int index, const QByteArray &blob);
    SqliteStatement &bind(int index, std::optional<qint64> value);
    SqliteStatement &bindNull(int index);

    /// True while a row is there; false at the end or on an error (then ok() is false).
    bool next();
    /// Runs a statement that returns no rows; false on an error.
    bool run();
    bool ok() const { return m_ok; }
    void reset();

    qint64 integer(int column) const;
    std::optional<qint64> optionalInteger(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;

private:
    SqliteConnection &m_db;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_ok = true;
};

/// A write transaction that rolls back unless committed. BEGIN IMMEDIATE takes the write lock
/// at once, so two writers wait for each other (busy timeout) instead of failing half-way.
class SqliteTransaction
{
public:
    explicit SqliteTransaction(SqliteConnection &db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();

private:
    SqliteConnection &m_db;
    bool m_active = false;
};

} // namespace kesora
