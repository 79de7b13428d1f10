#include "core/document/SystemSettingsStore.h"

#include "core/files/SafeSaveFile.h"

#include <QSettings>

namespace kesora {

namespace {
const QString kProfile = QStringLiteral("Settings/Profile");
} // namespace

SystemSettingsStore::SystemSettingsStore()
    : SystemSettingsStore(std::make_shared<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                      QStringLiteral("Halvex"), QStringLiteral("Kesora/Stanvel")),
                          kProfile)
{ }

SystemSettingsStore::SystemSettingsStore(const QString &iniFile)
    : SystemSettingsStore(std::make_shared<QSettings>(iniFile, QSettings::IniFormat), kProfile)
{ }

SystemSettingsStore::SystemSettingsStore(std::shared_ptr<QSettings> settings, const QString &group)
    : m_settings(std::move(settings))
    , m_group(group)
{ }

SystemSettingsStore::~SystemSettingsStore() = default;

QString SystemSettingsStore::keyOf(const QString &name) const
{
    return m_group + u'/' + name;
}

std::optional<QString> SystemSettingsStore::readText(const QString &name) const
{
    const QVariant value = m_settings->value(keyOf(name));
    // INI files hold every scalar as text; an unquoted text with commas, as a hand-edited
    // file may hold ("CsvOutputItem=2,5,8"), comes back as a list of its pieces.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<qint32> SystemSettingsStore::readNumber(const QString &name) const
{
    const QVariant value = m_settings->value(keyOf(name));
    bool ok = false;
    qint64 number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: number = value.toLongLong(&ok); break;
    case QMetaType::QString: number = value.toString().trimmed().toLongLong(&ok); break;
    default: return std::nullopt;
    }
    // A 32-bit value as the registry keeps it: unsigned numbers wrap into the signed range.
    if (!ok || number < INT32_MIN || number > qint64(UINT32_MAX))
        return std::nullopt;
    return static_cast<qint32>(static_cast<quint32>(number));
}

std::optional<QByteArray> SystemSettingsStore::readBinary(const QString &name) const
{
    const QVariant value = m_settings->value(keyOf(name));
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void SystemSettingsStore::writeText(const QString &name, const QString &value)
{
    m_settings->setValue(keyOf(name), value);
}

void SystemSettingsStore::writeNumber(const QString &name, qint32 value)
{
    m_settings->setValue(keyOf(name), value);
}

void SystemSettingsStore::writeBinary(const QString &name, const QByteArray &value)
{
    m_settings->setValue(keyOf(name), value);
}

void SystemSettingsStore::clear()
{
    m_settings->remove(m_group);
}

bool SystemSettingsStore::flush()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return false;
    // QSettings replaces its file by a rename but does not sync it: a power cut could leave it
    // empty.
    return SyncToDisk(m_settings->fileName());
}

std::unique_ptr<SettingsStore> SystemSettingsStore::section(const QString &path)
{
    return std::unique_ptr<SettingsStore>(new SystemSettingsStore(m_settings, path));
}

} // namespace kesora
