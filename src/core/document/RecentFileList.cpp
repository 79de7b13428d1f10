#include "document/RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

namespace kesora {

namespace {
const QString kSection = QStringLiteral("Recent File List");

QString key(int n)
{
    return QStringLiteral("File%1").arg(n);
}
} // namespace

void RecentFileList::load(QSettings &settings)
{
    m_files.clear();
    settings.beginGroup(kSection);
    for (int n = 1; n <= m_max; ++n) {
        const QString path = settings.value(key(n)).toString();
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
    settings.endGroup();
}

void RecentFileList::save(QSettings &settings) const
{
    settings.beginGroup(kSection);
    settings.remove(QString());
    for (int n = 0; n < m_files.size(); ++n)
        settings.setValue(key(n + 1), m_files.at(n));
    settings.endGroup();
}

void RecentFileList::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > m_max)
        m_files.removeLast();
}

void RecentFileList::remove(const QString &path)
{
    m_files.removeAll(QFileInfo(path).absoluteFilePath());
}

} // namespace kesora
