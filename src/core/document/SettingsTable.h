#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <span>
#include <variant>

namespace kesora {

class AppSettings;
class SettingsStore;

/// An inclusive range of whole numbers.
struct SettingRange
{
    int min;
    int max;
    bool contains(int value) const { return value >= min && value <= max; }
};

/// What loading does with a stored number outside its range.
enum class OutOfRange { Clamp, UseDefault };

/// One setting: its stored value name, the AppSettings member that holds it, its default and
/// the rules that mend a stored value. The kind of stored value (text, 32-bit number, list of
/// texts in the archive form) follows from the member's type.
struct Setting
{
    using Member = std::variant<QString AppSettings::*, int AppSettings::*, QStringList AppSettings::*>;

    QLatin1StringView key;
    Member member;
    /// The default when it is a constant (an invalid value: empty text, 0, empty list).
    QVariant fixedDefault{};
    /// The default when it must be worked out (a folder, a path of the program).
    QString (*computedDefault)() = nullptr;
    /// The computed default looks at or creates folders: it is worked out only when loading
    /// finds no value, and a fresh AppSettings leaves the member empty.
    bool defaultOnLoadOnly = false;
    std::optional<SettingRange> range{};
    OutOfRange outOfRange = OutOfRange::Clamp;
    /// A stored 0 means the default.
    bool zeroMeansDefault = false;
    /// The only values a text may take, compared trimmed and in lower case; the first is the
    /// default.
    QStringList choices{};
    /// False for a value that may be put into the store by hand but is never written.
    bool writtenBack = true;

    bool isNumber() const { return std::holds_alternative<int AppSettings::*>(member); }
    bool isTextList() const { return std::holds_alternative<QStringList AppSettings::*>(member); }

    QVariant defaultValue() const;
    QVariant value(const AppSettings &settings) const;
    void setValue(AppSettings &settings, const QVariant &value) const;
    /// A stored number brought inside the range (and a 0 that means the default replaced).
    int mended(int number) const;

    /// The stored value, mended; the default when it is missing or of the wrong kind.
    QVariant read(const SettingsStore &store) const;
    void write(SettingsStore &store, const QVariant &value) const;
};

/// Every setting of AppSettings, in the order they are loaded and saved.
std::span<const Setting> settingsTable();

/// The setting stored under a name; null when there is none.
const Setting *findSetting(QStringView key);

/// The setting held in a member.
const Setting &settingOf(Setting::Member member);

} // namespace kesora
