#pragma once

#include <QStringList>

class QSettings;

namespace kesora {

/// The recent-file list: most recent first, at most `maxCount` files, kept in the settings
/// section "Recent File List" as File1, File2, ...
class RecentFileList
{
public:
    explicit RecentFileList(int maxCount) : m_max(maxCount > 0 ? maxCount : 3) {}

    void load(QSettings &settings);
    void save(QSettings &settings) const;

    /// Puts a file first (once).
    void add(const QString &path);
    void remove(const QString &path);
    const QStringList &files() const { return m_files; }
    int maxCount() const { return m_max; }

private:
    int m_max;
    QStringList m_files;
};

} // namespace kesora
