#include "core/document/AppSettings.h"

#include "core/base/LeadingInteger.h"
#include "core/files/Paths.h"
#include "core/document/SettingsStore.h"
#include "core/document/SettingsTable.h"

#include <QStringView>

// i18n: data texts (the default route-search address: its placeholders are settings values)
namespace kesora {

AppSettings::AppSettings()
{
    for (const Setting &setting : settingsTable()) {
        if (!setting.defaultOnLoadOnly)
            setting.setValue(*this, setting.defaultValue());
    }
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

void AppSettings::LoadSettings(const SettingsStore &store, const DbVersionProbe &probe)
{
    for (const Setting &setting : settingsTable())
        setting.setValue(*this, setting.read(store));

    // Values written by hand may leave the station list short; pair every destination.
    while (VisStation.size() < VisHistry.size())
        VisStation.append(QString());

    // A stored string that no longer opens the database gives way to the default when the
    // default opens it; an empty one always does.
    const QString defaultConnect = DefaultConnectString();
    const QString storedConnect = ConnectStringMdb;
    m_setAsideConnectString.clear();
    if (storedConnect.isEmpty()) {
        ConnectStringMdb = defaultConnect;
    } else if (probe && storedConnect != defaultConnect && probe(storedConnect, dbPassword).isEmpty()
               && !probe(defaultConnect, dbPassword).isEmpty()) {
        ConnectStringMdb = defaultConnect;
        m_setAsideConnectString = storedConnect;
    }
}

bool AppSettings::SaveSettings(SettingsStore &store) const
{
    // The default stood in for a string that failed at start (a station server that was down);
    // unless the string was changed since, the stored one stays for the next start.
    const bool standIn = !m_setAsideConnectString.isEmpty() && ConnectStringMdb == DefaultConnectString();
    const Setting &connect = settingOf(&AppSettings::ConnectStringMdb);
    for (const Setting &setting : settingsTable()) {
        if (!setting.writtenBack)
            continue;
        setting.write(store,
                      standIn && &setting == &connect ? QVariant(m_setAsideConnectString) : setting.value(*this));
    }
    return store.flush();
}

QList<quint16> AppSettings::GetCsvColumns() const
{
    QList<quint16> columns;
    for (const QStringView piece : QStringView(CsvOutputItem).split(u',', Qt::SkipEmptyParts))
        columns.append(static_cast<quint16>(leadingInteger(piece)));
    return columns;
}

CsvEncoding AppSettings::GetCsvEncoding() const
{
    // The setting's choices stand in the order of the encodings.
    const qsizetype index = settingOf(&AppSettings::CsvEncodingName).choices.indexOf(CsvEncodingName);
    return index > 0 ? static_cast<CsvEncoding>(index) : CsvEncoding::Cp932;
}

void AppSettings::RecordVisitDestination(const QString &destination, const QString &station, const QStringList &remove)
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
