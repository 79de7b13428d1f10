/*
 * Runs the table of settings against real INI files through SystemSettingsStore and
 * AppSettings::LoadSettings. Each Setting describes a key, its kind, default, range or choices,
 * and whether it is written back. The tests check that missing or malformed values give the
 * default and that out-of-range values are mended. They also check that each ranged or choice
 * setting has a mending case, and that saving writes exactly the written-back settings, which then
 * load unchanged.
 */
#include "core/document/AppSettings.h"
#include "core/document/SystemSettingsStore.h"
#include "core/document/SettingsTable.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

/// Every setting of the table, each against a settings file of its own.
class SettingsTable : public testing::Test
{
protected:
    // round numbers the file, so each case starts from an empty settings file without the folder
    // being cleared.
    QString file() const { return dir.filePath(QStringLiteral("settings%1.ini").arg(round)); }
    void putRaw(const QString &name, const QVariant &value) const
    {
        QSettings raw(file(), QSettings::IniFormat);
        // Values sit under the Settings/Profile group, where the loader reads them.
        raw.setValue(QStringLiteral("Settings/Profile/") + name, value);
    }
    QVariant loaded(const Setting &setting) const
    {
        // Each call loads a fresh AppSettings from the file, so nothing carries over between
        // checks.
        SystemSettingsStore store(file());
        AppSettings settings;
        settings.LoadSettings(store, {});
        return setting.value(settings);
    }
    /// Goes on with a new, empty settings file.
    void forget() { ++round; }

    QTemporaryDir dir;
    int round = 0;
};

// A value of the kind no setting of the other kinds accepts.
QVariant wrongKind(const Setting &setting)
{
    if (setting.isNumber())
        return QStringLiteral("lots");
    if (setting.isTextList())
        return QStringLiteral("not a list");
    // Settings that are neither numbers nor text lists get raw bytes.
    return QByteArray("\x01\x02", 2);
}

TEST_F(SettingsTable, AMissingOrMalformedValueGivesTheDefault)
{
    const AppSettings fresh;
    for (const Setting &setting : settingsTable()) {
        const QString key = setting.key;
        EXPECT_EQ(loaded(setting), setting.defaultValue()) << "missing " << key.toStdString();
        // A fresh AppSettings already holds the defaults that need no folder.
        if (!setting.defaultOnLoadOnly) {
            EXPECT_EQ(setting.value(fresh), setting.defaultValue()) << key.toStdString();
        }
        // After the missing case the same key gets a value of the wrong kind; forget then moves
        // the next setting to an empty file.
        putRaw(key, wrongKind(setting));
        EXPECT_EQ(loaded(setting), setting.defaultValue()) << "malformed " << key.toStdString();
        forget();
    }
}

TEST_F(SettingsTable, StoredValuesOutsideTheirRangeAreMended)
{
    struct Case
    {
        const char *key;
        QVariant stored;
        QVariant expected;
    };
    // Most numbers are clamped to the nearest bound, e.g. PollingTime 61 gives 60 and VisMaxCount
    // 0 gives 1. AppLook instead falls back to its default 32801 on both sides, and for the on/off
    // settings any value other than 0 reads as 1. Text choices are trimmed and lowercased, and an
    // unknown one gives the default.
    const Case cases[] = {
        {"ItemModify", -1, 0},
        {"ItemModify", 2, 1},
        {"MRUMax", -1, 3}, // brought to 0, which means the default
        {"MRUMax", 0, 3},
        {"MRUMax", 10, 9},
        {"AppLook", 32795, 32801},
        {"AppLook", 32805, 32801},
        {"AppLook", 32796, 32796},
        {"PollingTime", -1, 0},
        {"PollingTime", 61, 60},
        {"VisMaxCount", 0, 1},
        {"VisMaxCount", 21, 20},
        {"CsvEncoding", QStringLiteral(" UTF-8-BOM "), QStringLiteral("utf-8-bom")},
        {"CsvEncoding", QStringLiteral("ebcdic"), QStringLiteral("cp932")},
        {"Language", QStringLiteral(" EN "), QStringLiteral("en")},
        {"Language", QStringLiteral("fr"), QStringLiteral("auto")},
        {"CsvNeutralizeFormulas", -1, 1},
        {"CsvNeutralizeFormulas", 2, 1},
        {"CsvNeutralizeFormulas", 0, 0},
        {"Journal", 2, 1},
        {"Journal", 0, 0},
        {"JournalOnArrival", -1, 1},
        {"JournalOnArrival", 0, 0},
    };
    QStringList covered;
    for (const Case &c : cases) {
        const Setting *setting = findSetting(QString::fromLatin1(c.key));
        ASSERT_NE(setting, nullptr) << c.key;
        putRaw(QString::fromLatin1(c.key), c.stored);
        EXPECT_EQ(loaded(*setting), c.expected) << c.key << " " << c.stored.toString().toStdString();
        forget();
        covered.append(QString::fromLatin1(c.key));
    }
    // Every setting with a range or fixed choices has cases above.
    for (const Setting &setting : settingsTable()) {
        if (setting.range || !setting.choices.isEmpty()) {
            EXPECT_TRUE(covered.contains(setting.key)) << QString(setting.key).toStdString();
        }
    }
}

// A value unlike the default that loading keeps as it is.
QVariant otherValue(const Setting &setting)
{
    // A ranged number takes the bound far from the default (max, or min when the default is max),
    // so it stays valid yet differs; an unranged number gets default + 7. The list has an empty
    // item in the middle and the free text holds a comma and non-ASCII characters, forms that must
    // survive the INI file unchanged.
    const QVariant fallback = setting.defaultValue();
    if (setting.isNumber()) {
        if (!setting.range)
            return fallback.toInt() + 7;
        return fallback.toInt() == setting.range->max ? setting.range->min : setting.range->max;
    }
    if (setting.isTextList())
        return QStringList{QStringLiteral("本社"), QString(), QStringLiteral("%1").arg(setting.key)};
    if (!setting.choices.isEmpty())
        return setting.choices.last();
    return QStringLiteral("値 %1, 1").arg(setting.key);
}

TEST_F(SettingsTable, EveryValueWrittenBackRoundTripsTheOthersAreNeverWritten)
{
    AppSettings saved;
    // Every setting gets a non-default value, so a round trip that lost one would show the default
    // instead.
    for (const Setting &setting : settingsTable())
        setting.setValue(saved, otherValue(setting));
    {
        SystemSettingsStore store(file());
        ASSERT_TRUE(saved.SaveSettings(store));
    }
    QSettings raw(file(), QSettings::IniFormat);
    for (const Setting &setting : settingsTable()) {
        const QString key = setting.key;
        // A key appears in the raw file exactly when the table marks its setting writtenBack.
        EXPECT_EQ(raw.contains(QStringLiteral("Settings/Profile/") + key), setting.writtenBack) << key.toStdString();
        if (setting.writtenBack) {
            EXPECT_EQ(loaded(setting), otherValue(setting)) << key.toStdString();
        }
    }
}

} // namespace
