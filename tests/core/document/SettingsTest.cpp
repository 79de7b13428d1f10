/*
 * Tests AppSettings as a whole against an INI file in a temporary folder. It covers first-run
 * defaults and created folders, a full round trip, mending of odd stored values, the choice of
 * database connection string through a probe callback, the text-list archive form, the visit
 * destination history, CSV column parsing and the path helpers. The Settings fixture writes raw
 * values with QSettings and loads through SystemSettingsStore. Some tests use the real home
 * Documents folder and the global Clock.
 */
#include "TestFiles.h"
#include "core/base/Clock.h"
#include "core/base/LocalTime.h"
#include "core/card/CPasoriMod.h"
#include "core/document/AppSettings.h"
#include "core/files/Paths.h"
#include "core/document/SystemSettingsStore.h"
#include "core/files/TextListArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;
using kesora::test::hex;

namespace {

class Settings : public testing::Test
{
protected:
    QString file() const { return dir.filePath(QStringLiteral("settings.ini")); }
    // Writes raw values the way a hand-edited or older settings file would hold them.
    void putRaw(const QString &name, const QVariant &value)
    {
        QSettings raw(file(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("Settings/Profile/") + name, value);
    }
    // The probe is handed to LoadSettings; the connection tests show it receives a connection
    // string and a password, and that an empty answer counts as failing to open.
    AppSettings load(const AppSettings::DbVersionProbe &probe = {})
    {
        SystemSettingsStore store(file());
        AppSettings settings;
        settings.LoadSettings(store, probe);
        return settings;
    }

    QTemporaryDir dir;
};

TEST_F(Settings, FirstRunUsesTheDefaultsAndCreatesTheFolders)
{
    // With an empty settings file every value comes from the defaults, and the folders are created
    // under the real home directory.
    const AppSettings s = load();
    const QString documents = QDir::homePath() + QStringLiteral("/Documents/ケソラ");
    EXPECT_TRUE(QFileInfo(documents).isDir());
    for (const QString *path : {&s.DefaultPath, &s.EntryPath, &s.FormatPath, &s.CsvSavePath})
        EXPECT_EQ(*path, documents);
    EXPECT_TRUE(s.FormatFilePath.endsWith(QStringLiteral("/Halvex/ケソラ/Stanvel/Default.fmt")));
    EXPECT_TRUE(QFileInfo(QFileInfo(s.FormatFilePath).path()).isDir());
    EXPECT_EQ(s.ConnectStringMdb, AppSettings::DefaultConnectString());
    EXPECT_EQ(s.MRUMax, 3);
    EXPECT_EQ(s.PollingTime, 5);
    EXPECT_EQ(s.FelicaLibraryPath, DefaultFelicaLibraryPath());
    EXPECT_EQ(s.AppLook, 32801);
    EXPECT_EQ(s.ListGridView, 1);
    EXPECT_EQ(s.CsvOutputHeader, 1);
    EXPECT_EQ(s.VisMaxCount, 5);
    EXPECT_EQ(s.CsvOutputItem, u"2,5,8,9,11,12");
    EXPECT_EQ(s.GetCsvEncoding(), CsvEncoding::Cp932);
    // No password is stored, so loading makes one of 16 characters.
    EXPECT_EQ(s.dbPassword.size(), 16);
    EXPECT_TRUE(s.TransitURL.contains(QStringLiteral("/maps?ie=Shift-JIS&f=d&dirflg=r&saddr=入場駅")));
}

TEST(DocumentsFolder, IsNamedInTheWindowsLanguageAndAnExistingJapaneseOneStays)
{
    const QString documents = QDir::homePath() + QStringLiteral("/Documents");
    const QString japanese = documents + QStringLiteral("/ケソラ");
    const QString english = documents + QStringLiteral("/Kesora");
    // Both folders are removed first, so only the locale decides the first answer.
    QDir(japanese).removeRecursively();
    QDir(english).removeRecursively();
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(GetDocumentsFolder(), english);
    EXPECT_TRUE(QFileInfo(english).isDir());
    QDir().mkpath(japanese); // made by an earlier run
    EXPECT_EQ(GetDocumentsFolder(), japanese);
    // With the Japanese folder gone, a Japanese locale still gives the Japanese name.
    QDir(japanese).removeRecursively();
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(GetDocumentsFolder(), japanese);
    // Restores the locale and removes the folder this test made in the real home directory.
    QLocale::setDefault(before);
    QDir(english).removeRecursively();
}

TEST_F(Settings, RoundTripKeepsEveryMemberButNeverWritesThePassword)
{
    AppSettings saved;
    saved.PostName = QStringLiteral("経理部");
    saved.IdNumber = QStringLiteral("00123");
    saved.Name = QStringLiteral("山田 太郎");
    saved.ConnectStringMdb = AppSettings::DefaultConnectString(); // not probed: it is the default
    saved.ListControlWidth = QStringLiteral("40,,80");
    saved.DefaultPath = QStringLiteral("/d");
    saved.EntryPath = QStringLiteral("/e");
    saved.FormatPath = QStringLiteral("/f");
    saved.FormatFilePath = QStringLiteral("/f/My.fmt");
    saved.AutoLoad = 1;
    saved.AutoSave = 1;
    saved.ItemModify = 1;
    saved.MRUMax = 9;
    saved.TransitURL = QStringLiteral("https://example.org/route");
    saved.ListGridView = 0;
    saved.ListZebraView = 1;
    saved.AppLook = 32796;
    saved.PollingTime = 60;
    saved.Admin = 1;
    saved.CsvSavePath = QStringLiteral("/c");
    saved.CsvOutputItem = QStringLiteral("1,2");
    saved.CsvApplyOnly = 1;
    saved.CsvOutputHeader = 0;
    saved.CsvEncodingName = QStringLiteral("utf-8-bom");
    saved.VisMaxCount = 20;
    saved.VisHistry = {QStringLiteral("本社"), QString(), QStringLiteral("A")};
    saved.VisStation = {QStringLiteral("東京"), QStringLiteral("新宿"), QString()};
    saved.WavCardReadOK = QStringLiteral("/sounds/ok.wav");
    saved.FelicaLibraryPath = QStringLiteral("/opt/felica/libfelica.so");
    // Set only to show that it does not come back; the file must hold neither it nor its key.
    saved.dbPassword = QStringLiteral("secret-not-saved");
    {
        SystemSettingsStore store(file());
        ASSERT_TRUE(saved.SaveSettings(store));
    }
    AppSettings loaded = load();
    // The loaded password differs from the saved one; copying it over lets the tuple compare every
    // other member in one check.
    EXPECT_NE(loaded.dbPassword, saved.dbPassword);
    loaded.dbPassword = saved.dbPassword;
    const auto fields = [](const AppSettings &s) {
        return std::make_tuple(s.PostName, s.IdNumber, s.Name, s.ConnectStringMdb, s.ListControlWidth, s.DefaultPath,
                               s.EntryPath, s.FormatPath, s.FormatFilePath, s.AutoLoad, s.AutoSave, s.ItemModify,
                               s.MRUMax, s.TransitURL, s.ListGridView, s.ListZebraView, s.AppLook, s.PollingTime,
                               s.Admin, s.CsvSavePath, s.CsvOutputItem, s.CsvApplyOnly, s.CsvOutputHeader,
                               s.CsvEncodingName, s.VisMaxCount, s.VisHistry, s.VisStation, s.WavCardReadOK,
                               s.FelicaLibraryPath, s.dbPassword);
    };
    EXPECT_EQ(fields(loaded), fields(saved));
    EXPECT_EQ(loaded.GetCsvEncoding(), CsvEncoding::Utf8Bom);
    EXPECT_FALSE(test::readAll(file()).contains("secret"));
    EXPECT_FALSE(test::readAll(file()).contains("dbPassword"));
}

TEST_F(Settings, APasswordPutInTheStoreIsUsed)
{
    // Saving never writes it, but a password found in the store is used as it is.
    putRaw(QStringLiteral("dbPassword"), QStringLiteral("0123456789abcdef"));
    EXPECT_EQ(load().dbPassword, u"0123456789abcdef");
}

TEST_F(Settings, OddStoredNumbersAreMended)
{
    // Each value breaks a different rule: outside a range, not a number, the wrong kind, or an
    // all-ones DWORD.
    putRaw(QStringLiteral("MRUMax"), 0);
    putRaw(QStringLiteral("PollingTime"), QStringLiteral("lots"));
    putRaw(QStringLiteral("VisMaxCount"), 99);
    putRaw(QStringLiteral("AppLook"), 5);
    putRaw(QStringLiteral("ItemModify"), 4294967295LL); // a DWORD of all ones reads as -1
    putRaw(QStringLiteral("CsvEncoding"), QStringLiteral("ebcdic"));
    putRaw(QStringLiteral("PostName"), QByteArray("\x01\x02", 2));
    // Appended as a hand-edited line with an unquoted comma list, which QSettings reads as a list;
    // the loader still yields the text 2,,5.
    test::writeAll(file(), test::readAll(file()) + "[Settings]\nProfile\\CsvOutputItem=2,,5\n"); // by hand
    const AppSettings s = load();
    // MRUMax 0 means the default 3, 'lots' gives PollingTime's default 5, VisMaxCount 99 is
    // clamped to 20, AppLook 5 falls back to 32801, and the all-ones ItemModify reads as -1 and is
    // raised to 0.
    EXPECT_EQ(s.MRUMax, 3);
    EXPECT_EQ(s.PollingTime, 5);
    EXPECT_EQ(s.VisMaxCount, 20);
    EXPECT_EQ(s.AppLook, 32801);
    EXPECT_EQ(s.ItemModify, 0);
    EXPECT_EQ(s.GetCsvEncoding(), CsvEncoding::Cp932);
    EXPECT_EQ(s.PostName, QString());
    EXPECT_EQ(s.CsvOutputItem, u"2,,5");
}

TEST_F(Settings, StoredConnectionStringIsTestedAgainstTheDatabase)
{
    const QString def = AppSettings::DefaultConnectString();
    const QString stored = QStringLiteral("Driver=SQLite3;Database=/old.db;");
    struct Case
    {
        const char *name;
        QString value;
        bool storedOpens;
        bool defaultOpens;
        QString expected;
    };
    // An empty stored value takes the default without any probe. Otherwise the stored string is
    // probed, and the default replaces it only when it fails and the default opens, so a dead
    // default never displaces a stored value.
    const Case cases[] = {
        {"empty gives the default", QString(), false, false, def},
        {"a working value stays", stored, true, true, stored},
        {"a dead value gives way to a working default", stored, false, true, def},
        {"a dead value stays when the default is dead too", stored, false, false, stored},
    };
    for (const Case &c : cases) {
        putRaw(QStringLiteral("ConnectStringMdb"), c.value);
        QStringList probed;
        // Answers with non-empty text when the given string opens and with an empty one when it
        // fails, and checks that the password passed is the 16-character one made at load.
        const AppSettings s = load([&](const QString &connect, const QString &password) {
            probed.append(connect);
            EXPECT_EQ(password.size(), 16);
            const bool opens = connect == stored ? c.storedOpens : c.defaultOpens;
            return opens ? QStringLiteral("12(20230401)") : QString();
        });
        EXPECT_EQ(s.ConnectStringMdb, c.expected) << c.name;
        if (c.value.isEmpty()) {
            EXPECT_TRUE(probed.isEmpty()) << c.name;
        }
    }
}

TEST_F(Settings, AStringThatFailedAtStartIsKeptForTheNextStart)
{
    // A station server that was down when the program started: the default serves this run,
    // but the office's string stays in the store unless the administrator changed it.
    const QString server = QStringLiteral("Driver=PostgreSQL Unicode;Server=dbserver;Database=stations;");
    // Fails only for the server string, so loading falls back to the default.
    const auto serverDown = [&](const QString &connect, const QString &) {
        return connect == server ? QString() : QStringLiteral("1(20261201)");
    };
    const auto readBack = [&] {
        return QSettings(file(), QSettings::IniFormat)
            .value(QStringLiteral("Settings/Profile/ConnectStringMdb"))
            .toString();
    };
    const QString changed = QStringLiteral("Driver=SQLite3;Database=/new.db;");
    // An empty edit means the string is left alone after load; the second round changes it.
    for (const QString &edit : {QString(), changed}) {
        putRaw(QStringLiteral("ConnectStringMdb"), server);
        AppSettings s = load(serverDown);
        EXPECT_EQ(s.ConnectStringMdb, AppSettings::DefaultConnectString());
        if (!edit.isEmpty())
            s.ConnectStringMdb = edit;
        {
            SystemSettingsStore store(file());
            ASSERT_TRUE(s.SaveSettings(store));
        }
        // Saving writes back the string that failed at start unless the loaded value was changed;
        // a change is written instead.
        EXPECT_EQ(readBack(), edit.isEmpty() ? server : edit);
    }
}

TEST_F(Settings, ListsUseTheArchiveFormAndStationsAreFilledIn)
{
    // The encoded form must match byte for byte; a cut-off last text, or a count with no texts
    // behind it, decodes to nothing rather than to a partial list.
    EXPECT_EQ(encodeTextList({QStringLiteral("A"), QString()}), hex("0200 FFFEFF01 4100 FFFEFF00"));
    const QByteArray three = encodeTextList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    EXPECT_EQ(decodeTextList(three), (QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));
    EXPECT_EQ(decodeTextList(three.left(three.size() - 1)), std::nullopt);
    EXPECT_EQ(decodeTextList(hex("FFFF FFFFFFFF")), std::nullopt); // a huge count with no texts

    // Only VisHistry is stored; VisStation is padded with empty names to the same length so the
    // two lists stay index-aligned.
    putRaw(QStringLiteral("VisHistry"), three);
    const AppSettings s = load();
    EXPECT_EQ(s.VisHistry.size(), 3);
    EXPECT_EQ(s.VisStation, (QStringList{QString(), QString(), QString()}));
}

TEST(VisitDestination, RecordAndLookup)
{
    struct Case
    {
        const char *name;
        QStringList history;
        int maxCount;
        QString destination;
        QStringList remove;
        QStringList expected;
    };
    const auto L = [](const char *letters) {
        QStringList list;
        for (const char *p = letters; *p; ++p)
            list.append(QString(QChar::fromLatin1(*p)));
        return list;
    };
    // Removals are applied first; the destination then moves or is inserted to the front with its
    // station. A new item on a list at or above the limit drops the oldest and keeps the length,
    // while re-recording a known item on a list longer than the limit shortens it by one: ABCDE
    // with limit 3, re-recording E, gives EABC.
    const Case cases[] = {
        {"known item moves to the front", L("ABC"), 5, QStringLiteral("B"), {}, L("BAC")},
        {"new item goes in front", L("ABC"), 5, QStringLiteral("D"), {}, L("DABC")},
        {"a full list drops its oldest", L("ABCDE"), 5, QStringLiteral("F"), {}, L("FABCD")},
        {"removals come first", L("ABC"), 5, QStringLiteral("D"), L("CX"), L("DAB")},
        {"an empty destination only removes", L("ABC"), 5, QString(), L("A"), L("BC")},
        {"after lowering the limit a new item keeps the length", L("ABCDE"), 3, QStringLiteral("F"), {}, L("FABCD")},
        {"re-recording beyond the limit shortens", L("ABCDE"), 3, QStringLiteral("E"), {}, L("EABC")},
    };
    for (const Case &c : cases) {
        AppSettings s;
        s.VisMaxCount = c.maxCount;
        s.VisHistry = c.history;
        // Stations are named after their destinations, so the checks below can tell that every
        // station moved with its destination.
        for (const QString &d : c.history)
            s.VisStation.append(QStringLiteral("st-") + d);
        s.RecordVisitDestination(c.destination, QStringLiteral("st-new"), c.remove);
        EXPECT_EQ(s.VisHistry, c.expected) << c.name;
        ASSERT_EQ(s.VisStation.size(), s.VisHistry.size()) << c.name;
        if (!c.destination.isEmpty()) {
            EXPECT_EQ(s.VisStation.first(), u"st-new") << c.name;
        }
        for (qsizetype i = 1; i < s.VisHistry.size(); ++i)
            EXPECT_EQ(s.VisStation[i], QStringLiteral("st-") + s.VisHistry[i]) << c.name;
    }

    AppSettings s;
    s.VisHistry = {QStringLiteral("new"), QStringLiteral("old")};
    // Lookup returns the destination at the index of the first matching station; a match past the
    // end of VisHistry, here index 2, gives an empty text.
    s.VisStation = {QStringLiteral("東京"), QStringLiteral("東京"), QStringLiteral("新宿")};
    EXPECT_EQ(s.LookupVisitDestination(QStringLiteral("東京")), u"new");
    EXPECT_EQ(s.LookupVisitDestination(QStringLiteral("新宿")), QString()); // beyond the destinations
    EXPECT_EQ(s.LookupVisitDestination(QString()), QString());
}

TEST(VisitDestination, AHandMadeLongListNeverBreaksAndShrinksTo51)
{
    AppSettings s;
    s.VisMaxCount = 5;
    for (int i = 0; i < 60; ++i)
        s.VisHistry.append(QString::number(i));
    // One station for sixty destinations: recording pads the stations to the destinations' length
    // instead of reading past the shorter list.
    s.VisStation = {QStringLiteral("only one")};
    s.RecordVisitDestination(QStringLiteral("new"), QStringLiteral("st"), {});
    // Sixty items plus a new one give 59, and ten more records bring the list down to 51, not to
    // the limit of 5.
    EXPECT_EQ(s.VisHistry.size(), 59);
    EXPECT_EQ(s.VisStation.size(), 59);
    for (int round = 0; round < 10; ++round)
        s.RecordVisitDestination(QStringLiteral("n%1").arg(round), QStringLiteral("st"), {});
    EXPECT_EQ(s.VisHistry.size(), 51);
}

TEST(CsvColumns, ParsedLikeTheCLibrary)
{
    AppSettings s;
    s.CsvOutputItem = QStringLiteral("2,,5");
    // Empty items are skipped.
    EXPECT_EQ(s.GetCsvColumns(), (QList<quint16>{2, 5}));
    s.CsvOutputItem = QStringLiteral(" 7x,abc,-1,99999999999");
    // Each item is read as the test name says, like the C library: leading spaces are skipped,
    // digits up to the first other character are taken, and text without digits gives 0; -1 and a
    // number too large for 16 bits both come out as 0xFFFF.
    EXPECT_EQ(s.GetCsvColumns(), (QList<quint16>{7, 0, 0xFFFF, 0xFFFF}));
}

TEST(PathFunctions, JoinEnsureAndStamp)
{
    EXPECT_EQ(JoinPath(QStringLiteral("/a"), QStringLiteral("b")), u"/a/b");
    EXPECT_EQ(JoinPath(QStringLiteral("/a/"), QStringLiteral("/b")), u"/a/b");
    // An empty base gives the name alone, with no leading separator.
    EXPECT_EQ(JoinPath(QString(), QStringLiteral("b.ent")), u"b.ent");

    QTemporaryDir dir;
    EXPECT_EQ(EnsureFolder(dir.path(), QStringLiteral("new")), dir.path() + QStringLiteral("/new"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("new"))).isDir());
    // Asking again for an existing folder returns the same path.
    EXPECT_EQ(EnsureFolder(dir.path(), QStringLiteral("new")), dir.path() + QStringLiteral("/new"));
    test::writeAll(dir.filePath(QStringLiteral("file")), "x");
    // A plain file of that name is not a folder, so the result is empty.
    EXPECT_EQ(EnsureFolder(dir.path(), QStringLiteral("file")), QString());
    // The whole path is made: a folder whose parent is missing is no reason to write elsewhere.
    EXPECT_EQ(EnsureFolder(dir.path(), QStringLiteral("missing/deeper")),
              dir.path() + QStringLiteral("/missing/deeper"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("missing/deeper"))).isDir());
    EXPECT_EQ(EnsureFolder(dir.filePath(QStringLiteral("file")), QStringLiteral("below")), QString());
    EXPECT_EQ(EnsureFolder(QString(), QStringLiteral("ApplyHistory")), QString()); // not the current folder

    // The clock stands five seconds past the made local time; the name is the prefix, then
    // two-digit year, month and day, a dash, hours, minutes and seconds, then the suffix.
    FixedClock clock(*makeLocalTime(2024, 1, 31, 15, 30) + 5);
    Clock::install(&clock);
    EXPECT_EQ(MakeStampedName(QStringLiteral("Entry"), QStringLiteral(".ent")), u"Entry240131-153005.ent");

    // Removes the fixed clock so later tests see the real time.
    Clock::install(nullptr);
}

} // namespace
