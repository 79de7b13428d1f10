#pragma once

#include "core/station/DbValue.h"
#include "core/station/OdbcHandle.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kesora::stationdb {

class OdbcStatement;

/// A read-write ODBC connection for the station-database tools (the program itself only reads).
/// Errors come back as text naming the target with its password masked.
class OdbcSession
{
public:
    OdbcSession();
    ~OdbcSession();
    OdbcSession(const OdbcSession &) = delete;
    OdbcSession &operator=(const OdbcSession &) = delete;

    /// Connects without any driver dialog, in auto-commit mode.
    bool open(const QString &connectString, QString *error);
    void close();

    /// The names of a table's columns, as the engine spells them; nothing (with the reason) when
    /// the table does not answer. `table` is one of the tools' own table names: it goes into the
    /// statement as it stands. Asked in auto-commit mode, before `begin`, since a failed
    /// statement inside a transaction spoils the transaction on some engines.
    std::optional<QStringList> columnNames(const QString &table, QString *error);

    /// Starts one transaction that lasts until `commit` or `rollback`.
    bool begin(QString *error);
    bool commit(QString *error);
    void rollback();

    bool exec(const QString &sql, QString *error);
    /// A statement with `parameters` markers ("?"), run once per row with values bound to them.
    std::unique_ptr<OdbcStatement> prepare(const QString &sql, int parameters, QString *error);
    /// Every row of a query.
    bool selectAll(const QString &sql, QList<QList<DbValue>> &rows, QString *error);

    /// The connection string as it may be shown: its password masked.
    const QString &shownName() const { return m_shownName; }

private:
    friend class OdbcStatement;
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    QString m_shownName;
};

/// A prepared statement whose parameters are bound to values, never pasted into its text.
class OdbcStatement
{
public:
    ~OdbcStatement();
    void bindInteger(int index, std::optional<int> value);
    void bindDouble(int index, std::optional<double> value);
    /// An empty text is bound as NULL unless `emptyIsNull` is false.
    void bindText(int index, const QString &value, bool emptyIsNull = true);
    /// An invalid date is bound as NULL.
    void bindDate(int index, const QDate &value);
    bool execute(QString *error);

private:
    friend class OdbcSession;
    struct Parameters;
    OdbcStatement(const OdbcSession &session, OdbcHandle stmt, int parameters);
    const OdbcSession &m_session;
    OdbcHandle m_stmt;
    std::unique_ptr<Parameters> m_parameters;
};

} // namespace kesora::stationdb
