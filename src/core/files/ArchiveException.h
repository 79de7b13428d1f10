#pragma once

#include <QString>

#include <exception>

namespace kesora {

/// Why reading or writing one of our binary files failed. The numbers are those the files'
/// original framework used, so messages can be chosen the same way.
enum class ArchiveCause {
    None = 0, ///< no specific cause (e.g. a claim without entries)
    Generic = 1,
    EndOfFile = 3,   ///< the data ended inside a field
    BadIndex = 5,    ///< unknown header or malformed length
    FileError = 100, ///< the file itself could not be opened, written or replaced
};

class ArchiveException : public std::exception
{
public:
    ArchiveException(ArchiveCause cause, QString detail)
        : m_cause(cause)
        , m_detail(std::move(detail))
        , m_what(m_detail.toUtf8())
    { }

    ArchiveCause cause() const { return m_cause; }
    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    ArchiveCause m_cause;
    QString m_detail;
    QByteArray m_what;
};

} // namespace kesora
