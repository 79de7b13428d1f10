#pragma once

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QUrl>

namespace kesora {

class AppSettings;

/// The maker's web page, and the address problem reports go to.
extern const QString kMakerName;
extern const QUrl kMakerWebPage;
extern const QString kSupportMailAddress;
/// Shown for the station database's version when it cannot be reached: "(駅DB未接続)".
QString NoStationDbText();

/// A version of one to four numbers as four ("1.2" gives "1.2.0.0"); a part that is no
/// number counts as 0.
QString FourPartVersion(const QString &version);
/// The program's version in four parts ("1.2.0.0").
QString GetProductVersionText();
/// "ケソラ Version <version> - <database version or (駅DB未接続)>".
QString AboutVersionText(const QString &dbVersion);
/// "Stanvel Edition".
QString AboutEditionText();

/// The distribution, kernel and processor architecture (Linux), or the Windows version.
QString OsVersionText();
/// True when running with administrator rights (root on Linux).
bool RunningAsAdministrator();

/// The facts of the application information list, gathered by the caller.
struct AppInfoFacts
{
    bool administrator = false;
    QString locale; ///< the language's English name, as the file and the report give it
    QLocale::Language language = QLocale::AnyLanguage;
    QString os;
    QString programFolder;
    QString connectString;
    QString readerStatus;
    QString dbVersion; ///< empty when the database could not be read
    int dbErrorCode = 0;
    QString dbErrorText;
    QString version;
    qint64 outputTime = 0;
};

/// Every fact but the reader status (which may take a while) from the running system and the
/// station database.
AppInfoFacts CollectAppInfoFacts(const AppSettings &settings);

using AppInfoRows = QList<QPair<QString, QString>>;
/// The rows of the information list, in their order.
AppInfoRows BuildAppInfoRows(const AppInfoFacts &facts);

/// An item's name as the information list shows it: in the user's language.
QString AppInfoItemName(const QString &item);
/// A row's value as the information list shows it: yes or no and the language's name in the
/// windows' language; the other values as they are.
QString AppInfoShownValue(const QString &item, const QString &value, const AppInfoFacts &facts);

/// Writes each row as item, tab, value and CR LF, in the system's encoding. False when the
/// file could not be written.
bool WriteAppInfoFile(const QString &path, const AppInfoRows &rows);

/// The mailto address of a problem report listing the rows, with subject and body
/// percent-encoded.
QUrl ProblemReportUrl(const QString &address, const AppInfoRows &rows);

} // namespace kesora
