#pragma once

#include "core/document/VisitHistory.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kesora {

class SettingsStore;

/// Text encodings of CSV exports.
enum class CsvEncoding { Cp932, Utf8, Utf8Bom };

/// Every user and administrator setting. Members bear the names of their stored values; the
/// application owns the one instance for the whole run. Stored names, defaults and ranges are
/// described once, in the settings table (document/SettingsTable).
class AppSettings
{
public:
    /// Opens the station database with a connection string and password and answers its
    /// version text, empty when it cannot. Used to test a stored connection string at load.
    using DbVersionProbe = std::function<QString(const QString &connectString, const QString &password)>;

    // The constructor gives each member its default from the settings table.
    QString PostName;
    QString IdNumber;
    QString Name;
    QString ConnectStringMdb;
    QString ListControlWidth;
    QString DefaultPath;
    QString EntryPath;
    QString FormatPath;
    QString FormatFilePath;
    int AutoLoad{};
    int AutoSave{};
    int ItemModify{};
    int MRUMax{};
    QString TransitURL;
    int ListGridView{};
    int ListZebraView{};
    int AppLook{};
    /// The language of the windows: "auto" follows the desktop, "ja" or "en" forces one.
    QString Language;
    int PollingTime{};
    int Admin{};
    QString CsvSavePath;
    QString CsvOutputItem;
    int CsvApplyOnly{};
    int CsvOutputHeader{};
    /// "cp932" (the default), "utf-8" or "utf-8-bom".
    QString CsvEncodingName;
    /// Non-zero (the default): a CSV value that a spreadsheet would run as a formula gets a
    /// leading apostrophe. 0 writes the texts raw, for systems that import them as they are.
    int CsvNeutralizeFormulas{};
    int VisMaxCount{};
    QStringList VisHistry;
    QStringList VisStation;
    QString WavCardReadOK;
    /// Non-zero (the default): every card read is kept in the card journal.
    int Journal{};
    /// Non-zero (the default): a card laid on the reader while the window runs is read into
    /// the journal (not the claim).
    int JournalOnArrival{};
    /// The FeliCa library loaded when no known PC/SC reader is there; the platform's usual
    /// place by default.
    QString FelicaLibraryPath;
    /// The station database password. Read from the store when an administrator put one
    /// there, otherwise the built-in value; never written back, never shown or logged.
    QString dbPassword;

    /// Every setting at its default, except the folders and the connection string, which are
    /// worked out when loading.
    AppSettings();

    /// Fills every member from the store, with the defaults for missing or malformed values,
    /// testing the stored connection string with probe (the station database's
    /// ProbeStationDb, or a stand-in in tests).
    void LoadSettings(const SettingsStore &store, const DbVersionProbe &probe);
    /// Writes every member except dbPassword; false when the store could not be written.
    bool SaveSettings(SettingsStore &store) const;

    /// The column numbers of CsvOutputItem in order: "2,,5" gives 2 and 5.
    QList<quint16> GetCsvColumns() const;
    CsvEncoding GetCsvEncoding() const;

    /// Updates VisHistry and VisStation after an entry edit.
    void RecordVisitDestination(const QString &destination, const QString &station, const QStringList &remove);
    /// The destination last entered for a station; empty when there is none.
    QString LookupVisitDestination(const QString &station) const;

    /// The connection string for the station database shipped with the program.
    static QString DefaultConnectString();
    /// The TransitURL default: a route search with the placeholders 入場駅, 出場駅, 日付 and 時刻.
    static QString DefaultTransitURL();

private:
    /// A stored connection string that failed at load and gave way to the default for this run;
    /// kept, so that a server that was down at start is not forgotten.
    QString m_setAsideConnectString;
};

} // namespace kesora
