#pragma once

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kesora::test {

/// A database file made by the test itself from an SQL script, reached through the real
/// SQLite ODBC driver with connect().
class SqliteFile
{
public:
    explicit SqliteFile(const char *script)
    {
        sqlite3 *db = nullptr;
        const QByteArray file = path().toUtf8();
        if (sqlite3_open(file.constData(), &db) != SQLITE_OK
            || sqlite3_exec(db, script, nullptr, nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot build the test database: " << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    QString path() const { return m_dir.filePath(QStringLiteral("stations.db")); }
    QString connect() const { return QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(path()); }

private:
    QTemporaryDir m_dir;
};

} // namespace kesora::test
