/*
 * Reads a claim file on a std::async thread into the preload's own ClaimData, then hands the
 * result and the data over once through takeInto; the destructor waits if they were never taken.
 */
#include "core/claim/ClaimPreload.h"

#include <QDir>
#include <QFileInfo>

namespace kesora {

namespace {

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

ClaimPreload::ClaimPreload(const QString &path)
    : m_path(absolute(path))
    , m_result(std::async(std::launch::async, [this] { return loadClaimFile(m_claim, m_path); }))
{ }

ClaimPreload::~ClaimPreload()
{
    if (m_result.valid())
        m_result.wait();
}

bool ClaimPreload::isFor(const QString &path) const
{
    return m_result.valid() && absolute(path) == m_path;
}

ClaimFileResult ClaimPreload::takeInto(ClaimData &claim)
{
    // get() also invalidates the future, so afterwards isFor is false and the destructor does not
    // wait.
    ClaimFileResult result = m_result.get();
    claim = std::move(m_claim);
    return result;
}

} // namespace kesora
