#pragma once

#include "core/document/SettingsStore.h"

class QSettings;

namespace kesora {

/// The settings store of the system (QSettings: a config file on Linux, the registry on Windows), with the profile under the group "Settings/Profile".
class SystemSettingsStore final : public SettingsStore
{
public:
    /// The user's own settings: organisation "Halvex", application "Kesora/Stanvel".
    SystemSettingsStore();
    /// Settings kept in the given INI file instead of the user's.
    explicit SystemSettingsStore(const QString &iniFile);
    ~SystemSettingsStore() override;

    std::optional<QString> readText(const QString &name) const override;
    std::optional<qint32> readNumber(const QString &name) const override;
    std::optional<QByteArray> readBinary(const QString &name) const override;

    void writeText(const QString &name, const QString &value) override;
    void writeNumber(const QString &name, qint32 value) override;
    void writeBinary(const QString &name, const QByteArray &value) override;

    void clear() override;
    bool flush() override;
    std::unique_ptr<SettingsStore> section(const QString &path) override;

private:
    SystemSettingsStore(std::shared_ptr<QSettings> settings, const QString &group);

    QString keyOf(const QString &name) const;

    std::shared_ptr<QSettings> m_settings; // shared by the sections of one store
    QString m_group;
};

} // namespace kesora
