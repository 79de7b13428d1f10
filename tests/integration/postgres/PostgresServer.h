#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kesora::test {

/// A private PostgreSQL server for one test: its own data folder in a temporary folder, its own
/// free local port and socket folder. The server refuses to run as root, so under root it runs
/// as the user "postgres". Stopped by its process id when the object goes, also after a failed
/// assertion.
class PostgresServer
{
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    /// Why no server can be started here (the server binaries are missing), or empty.
    static QString missingBinaries();

    /// Creates the cluster on the first call, then starts the server; false with the reason.
    bool start(QString *error);
    /// Stops the server by its process id and waits until it has gone.
    bool stop(QString *error);

    /// Runs SQL as the superuser over the server's socket; false with psql's messages.
    bool psql(const QString &database, const QString &sql, QString *error) const;

    /// An ODBC connection string through the "PostgreSQL Unicode" driver, without a password.
    QString connectString(const QString &database, const QString &user) const;
    int port() const { return m_port; }

private:
    bool runAsServerUser(const QStringList &command, QString *output) const;

    QTemporaryDir m_dir;
    QString m_binDir;
    int m_port = 0;
    qint64 m_pid = 0;
    bool m_initialised = false;
};

} // namespace kesora::test
