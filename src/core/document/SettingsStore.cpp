#include "document/SettingsStore.h"

#include <QSettings>

namespace kesora {

namespace {

const QString kGroup = QStringLiteral("Settings/Profile");

QString keyOf(const QString &name)
{
    return kGroup + u'/' + name;
}

} // namespace

QSettingsStore::QSettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Halvex"), QStringLiteral("Kesora/Stanvel")))
{
}

QSettingsStore::QSettingsStore(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QSettingsStore::~QSettingsStore() = default;

std::optional<QString> QSettingsStore::readText(const QString &name) const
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

std::optional<qint32> QSettingsStore::readNumber(const QString &name) const
{
    const QVariant value = m_settings->value(keyOf(name));
    bool ok = false;
    qint64 number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        number = value.toLongLong(&ok);
        break;
    case QMetaType::QString:
        number = value.toString().trimmed().toLongLong(&ok);
        break;
    default:
        return std::nullopt;
    }
    // A 32-bit value as the registry keeps it: unsigned numbers wrap into the signed range.
    if (!ok || number < INT32_MIN || number > qint64(UINT32_MAX))
        return std::nullopt;
    return static_cast<qint32>(static_cast<quint32>(number));
}

std::optional<QByteArray> QSettingsStore::readBinary(const QString &name) const
{
    const QVariant value = m_settings->value(keyOf(name));
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void QSettingsStore::writeText(const QString &name, const QString &value)
{
    m_settings->setValue(keyOf(name), value);
}

void QSettingsStore::writeNumber(const QString &name, qint32 value)
{
    m_settings->setValue(keyOf(name), value);
}

void QSettingsStore::writeBinary(const QString &name, const QByteArray &value)
{
    m_settings->setValue(keyOf(name), value);
}

bool QSettingsStore::flush()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString QSettingsStore::location() const
{
    return m_settings->fileName();
}

} // namespace kesora
