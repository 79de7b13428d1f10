#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QSettings;

namespace kesora {

/// Where the settings live between runs. A value that is missing or of the wrong kind reads as
/// nothing, so the caller's default applies. Tests use a store on a temporary file.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<QString> readText(const QString &name) const = 0;
    virtual std::optional<qint32> readNumber(const QString &name) const = 0;
    virtual std::optional<QByteArray> readBinary(const QString &name) const = 0;

    virtual void writeText(const QString &name, const QString &value) = 0;
    virtual void writeNumber(const QString &name, qint32 value) = 0;
    virtual void writeBinary(const QString &name, const QByteArray &value) = 0;

    /// Pushes the written values to their storage; false when that failed.
    virtual bool flush() = 0;
};

/// The settings store on QSettings, with every value under the group "Settings/Profile".
class QSettingsStore final : public SettingsStore
{
public:
    /// The user's own settings: organisation "Halvex", application "Kesora/Stanvel".
    QSettingsStore();
    /// Settings kept in the given INI file instead of the user's.
    explicit QSettingsStore(const QString &iniFile);
    ~QSettingsStore() override;

    std::optional<QString> readText(const QString &name) const override;
    std::optional<qint32> readNumber(const QString &name) const override;
    std::optional<QByteArray> readBinary(const QString &name) const override;

    void writeText(const QString &name, const QString &value) override;
    void writeNumber(const QString &name, qint32 value) override;
    void writeBinary(const QString &name, const QByteArray &value) override;

    bool flush() override;

    /// Path of the file or registry key behind this store, for messages.
    QString location() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace kesora
