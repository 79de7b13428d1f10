#pragma once

#include "core/station/DbConnection.h"

#include <memory>

namespace kesora {

/// The database connection through the ODBC API (unixODBC on Linux, the system's on Windows).
/// Texts travel as UTF-16 both ways.
class OdbcConnection final : public DbConnection
{
public:
    OdbcConnection();
    ~OdbcConnection() override;

    bool open(const QString &connectString, DbError &error) override;
    void close() override;
    bool isOpen() const override;
    QueryResult queryFirstRow(const QString &sql, QList<DbValue> &row, DbError &error) override;

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};

} // namespace kesora
