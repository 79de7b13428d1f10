#include "document/AppSettings.h"

#include "base/LeadingInteger.h"
#include "card/CPasoriMod.h"
#include "document/Paths.h"
#include "document/SettingsStore.h"
#include "document/TextListArchive.h"
#include "station/StationDb.h"

#include <QStringView>

#include <algorithm>

namespace kesora {

namespace {

// The built-in station database password. Stores may override it; it is never saved.
const QString kBuiltInDbPassword = QStringLiteral("3f9c2a7e51d08b64");

const QString kCsvEncodingNames[] = {QStringLiteral("cp932"), QStringLiteral("utf-8"),
                                     QStringLiteral("utf-8-bom")};

QString readText(const SettingsStore &store, const char *name, const QString &fallback)
{
    return store.readText(QString::fromLatin1(name)).value_or(fallback);
}

int readNumber(const SettingsStore &store, const char *name, int fallback)
{
    return store.readNumber(QString::fromLatin1(name)).value_or(fallback);
}

int clampTo(int value, AppSettings::Range range)
{
    return std::clamp(value, range.min, range.max);
}

QStringList readList(const SettingsStore &store, const char *name)
{
    const auto bytes = store.readBinary(QString::fromLatin1(name));
    if (!bytes)
        return {};
    return decodeTextList(*bytes).value_or(QStringList());
}

} // namespace

AppSettings::AppSettings()
    : dbPassword(kBuiltInDbPassword)
{
    TransitURL = DefaultTransitURL();
    FelicaLibraryPath = defaultFelicaLibraryPath();
}

QString AppSettings::DefaultConnectString()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Driver=Microsoft Access Driver (*.mdb);DBQ=%1;PageTimeout=5;")
        .arg(JoinPath(GetProgramFolder(), QStringLiteral("KesoraStn.mdb")));
#else
    // NoCreat keeps a wrong path from creating an empty database file.
    return QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;")
        .arg(JoinPath(GetProgramDataFolder(), QStringLiteral("KesoraStn.db")));
#endif
}

QString AppSettings::DefaultTransitURL()
{
    return QStringLiteral("https://www.google.co.jp/maps?ie=Shift-JIS&f=d&dirflg=r&saddr=入場駅"
                          "&daddr=出場駅&ttype=dep&date=日付&time=時刻");
}

void AppSettings::LoadSettings(const SettingsStore &store)
{
    LoadSettings(store, [](const QString &connectString, const QString &password) {
        return CStationDb().GetDbVersionText(connectString, password);
    });
}

void AppSettings::LoadSettings(const SettingsStore &store, const DbVersionProbe &probe)
{
    PostName = readText(store, "PostName", QString());
    IdNumber = readText(store, "IdNumber", QString());
    Name = readText(store, "Name", QString());

    dbPassword = readText(store, "dbPassword", kBuiltInDbPassword);
    const QString defaultConnect = DefaultConnectString();
    const QString storedConnect = readText(store, "ConnectStringMdb", defaultConnect);
    // A stored string that no longer opens the database gives way to the default when the
    // default opens it; an empty one always does.
    if (storedConnect.isEmpty()) {
        ConnectStringMdb = defaultConnect;
    } else if (!probe || storedConnect == defaultConnect
               || !probe(storedConnect, dbPassword).isEmpty()) {
        ConnectStringMdb = storedConnect;
    } else {
        ConnectStringMdb = probe(defaultConnect, dbPassword).isEmpty() ? storedConnect : defaultConnect;
        if (ConnectStringMdb == defaultConnect)
            m_setAsideConnectString = storedConnect;
    }

    ListControlWidth = readText(store, "ListControlWidth", QString());
    DefaultPath = readText(store, "DefaultPath", GetDocumentsFolder());
    EntryPath = readText(store, "EntryPath", GetDocumentsFolder());
    FormatPath = readText(store, "FormatPath", GetDocumentsFolder());
    FormatFilePath = readText(store, "FormatFilePath",
                              JoinPath(GetAppDataFolder(), QStringLiteral("Default.fmt")));

    AutoLoad = readNumber(store, "AutoLoad", 0);
    AutoSave = readNumber(store, "AutoSave", 0);
    ItemModify = clampTo(readNumber(store, "ItemModify", 0), kItemModifyRange);
    MRUMax = clampTo(readNumber(store, "MRUMax", 3), kMRUMaxRange);
    if (MRUMax == 0)
        MRUMax = 3;
    TransitURL = readText(store, "TransitURL", DefaultTransitURL());
    ListGridView = readNumber(store, "ListGridView", 1);
    ListZebraView = readNumber(store, "ListZebraView", 0);
    AppLook = readNumber(store, "AppLook", 32801);
    if (AppLook < kAppLookRange.min || AppLook > kAppLookRange.max)
        AppLook = 32801;
    PollingTime = clampTo(readNumber(store, "PollingTime", 5), kPollingTimeRange);
    Admin = readNumber(store, "Admin", 0);

    CsvSavePath = readText(store, "CsvSavePath", GetDocumentsFolder());
    CsvOutputItem = readText(store, "CsvOutputItem", QStringLiteral("2,5,8,9,11,12"));
    CsvApplyOnly = readNumber(store, "CsvApplyOnly", 0);
    CsvOutputHeader = readNumber(store, "CsvOutputHeader", 1);
    CsvEncodingName = readText(store, "CsvEncoding", kCsvEncodingNames[0]).trimmed().toLower();
    if (std::find(std::begin(kCsvEncodingNames), std::end(kCsvEncodingNames), CsvEncodingName)
        == std::end(kCsvEncodingNames))
        CsvEncodingName = kCsvEncodingNames[0];
    VisMaxCount = clampTo(readNumber(store, "VisMaxCount", 5), kVisMaxCountRange);

    VisHistry = readList(store, "VisHistry");
    VisStation = readList(store, "VisStation");
    // Values written by hand may leave the station list short; pair every destination.
    while (VisStation.size() < VisHistry.size())
        VisStation.append(QString());

    WavCardReadOK = readText(store, "WavCardReadOK", QString());
    FelicaLibraryPath = readText(store, "FelicaLibraryPath", defaultFelicaLibraryPath());
}

bool AppSettings::SaveSettings(SettingsStore &store) const
{
    const auto text = [&store](const char *name, const QString &value) {
        store.writeText(QString::fromLatin1(name), value);
    };
    const auto number = [&store](const char *name, int value) {
        store.writeNumber(QString::fromLatin1(name), value);
    };
    text("PostName", PostName);
    text("IdNumber", IdNumber);
    text("Name", Name);
    // The default stood in for a string that failed at start (a station server that was down);
    // unless the string was changed since, the stored one stays for the next start.
    const bool standIn = !m_setAsideConnectString.isEmpty() && ConnectStringMdb == DefaultConnectString();
    text("ConnectStringMdb", standIn ? m_setAsideConnectString : ConnectStringMdb);
    text("ListControlWidth", ListControlWidth);
    text("DefaultPath", DefaultPath);
    text("EntryPath", EntryPath);
    text("FormatPath", FormatPath);
    text("FormatFilePath", FormatFilePath);
    number("AutoLoad", AutoLoad);
    number("AutoSave", AutoSave);
    number("ItemModify", ItemModify);
    number("MRUMax", MRUMax);
    text("TransitURL", TransitURL);
    number("ListGridView", ListGridView);
    number("ListZebraView", ListZebraView);
    number("AppLook", AppLook);
    number("PollingTime", PollingTime);
    number("Admin", Admin);
    text("CsvSavePath", CsvSavePath);
    text("CsvOutputItem", CsvOutputItem);
    number("CsvApplyOnly", CsvApplyOnly);
    number("CsvOutputHeader", CsvOutputHeader);
    text("CsvEncoding", CsvEncodingName);
    number("VisMaxCount", VisMaxCount);
    store.writeBinary(QStringLiteral("VisHistry"), encodeTextList(VisHistry));
    store.writeBinary(QStringLiteral("VisStation"), encodeTextList(VisStation));
    text("WavCardReadOK", WavCardReadOK);
    text("FelicaLibraryPath", FelicaLibraryPath);
    return store.flush();
}

QList<quint16> AppSettings::GetCsvColumns() const
{
    QList<quint16> columns;
    for (const QStringView piece : QStringView(CsvOutputItem).split(u',', Qt::SkipEmptyParts))
        columns.append(static_cast<quint16>(leadingInteger(piece)));
    return columns;
}

CsvEncoding AppSettings::csvEncoding() const
{
    if (CsvEncodingName == kCsvEncodingNames[1])
        return CsvEncoding::Utf8;
    if (CsvEncodingName == kCsvEncodingNames[2])
        return CsvEncoding::Utf8Bom;
    return CsvEncoding::Cp932;
}

void AppSettings::RecordVisitDestination(const QString &destination, const QString &station,
                                         const QStringList &remove)
{
    VisitHistory history{VisHistry, VisStation};
    history.Record(destination, station, remove, VisMaxCount);
    VisHistry = std::move(history.destinations);
    VisStation = std::move(history.stations);
}

QString AppSettings::LookupVisitDestination(const QString &station) const
{
    return VisitHistory{VisHistry, VisStation}.Lookup(station);
}

} // namespace kesora
