#include "AppInfo.h"

#include "base/Clock.h"
#include "base/LocalTime.h"
#include "document/AppSettings.h"
#include "document/Paths.h"
#include "station/StationDb.h"

#include <QLocale>
#include <QSaveFile>
#include <QStringEncoder>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kesora {

const QString kMakerName = QStringLiteral("Halvex");
const QUrl kMakerWebPage(QStringLiteral("https://www.halvex.example/"));
const QString kSupportMailAddress = QStringLiteral("kesora-support@halvex.example");
const QString kNoStationDb = QStringLiteral("(駅DB未接続)");

QString GetProductVersionText()
{
    return QStringLiteral(KESORA_VERSION);
}

QString AboutVersionText(const QString &dbVersion)
{
    return QStringLiteral("%1 Version %2 - %3")
        .arg(QStringLiteral("ケソラ"), GetProductVersionText(), dbVersion.isEmpty() ? kNoStationDb : dbVersion);
}

QString AboutEditionText()
{
    return QStringLiteral("%1 Edition").arg(QStringLiteral("Stanvel"));
}

QString OsVersionText()
{
    return QStringLiteral("%1 (%2 %3, %4)")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture());
}

bool RunningAsAdministrator()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

AppInfoFacts CollectAppInfoFacts(const AppSettings &settings)
{
    AppInfoFacts facts;
    facts.administrator = RunningAsAdministrator();
    facts.locale = QLocale::languageToString(QLocale::system().language());
    facts.os = OsVersionText();
    facts.programFolder = GetProgramFolder();
    facts.connectString = settings.ConnectStringMdb;
    CStationDb db;
    facts.dbVersion = db.GetDbVersionText(settings.ConnectStringMdb, settings.dbPassword);
    facts.dbErrorCode = db.LastErrorCode();
    facts.dbErrorText = db.LastErrorText();
    facts.version = GetProductVersionText();
    facts.outputTime = currentTime();
    return facts;
}

AppInfoRows BuildAppInfoRows(const AppInfoFacts &facts)
{
    const QString db = facts.dbVersion.isEmpty()
                           ? QStringLiteral("[%1] %2").arg(facts.dbErrorCode).arg(facts.dbErrorText)
                           : facts.dbVersion;
    return {
        {QStringLiteral("管理者"), facts.administrator ? QStringLiteral("True") : QStringLiteral("False")},
        {QStringLiteral("Locale"), facts.locale},
        {QStringLiteral("OS"), facts.os},
        {QStringLiteral("実行フォルダ"), facts.programFolder},
        {QStringLiteral("接続文字列"), facts.connectString},
        {QStringLiteral("カードリーダー"), facts.readerStatus},
        {QStringLiteral("駅DB"), db},
        {QStringLiteral("Edition"), QStringLiteral("Stanvel")},
        {QStringLiteral("Version"), facts.version},
        {QStringLiteral("出力時刻"), formatLocalTime(facts.outputTime, "%Y/%m/%d %H:%M:%S")},
    };
}

bool WriteAppInfoFile(const QString &path, const AppInfoRows &rows)
{
    QString text;
    for (const auto &[item, value] : rows)
        text += item + u'\t' + value + QStringLiteral("\r\n");
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(text);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(bytes) == bytes.size() && file.commit();
}

QUrl ProblemReportUrl(const QString &address, const AppInfoRows &rows)
{
    QString body;
    for (const auto &[item, value] : rows)
        body += item + QChar(0x3000) + value + QStringLiteral("\r\n");
    body += QStringLiteral("\r\n以下に不具合の内容を詳細にお書きください。\r\n");
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(address, "@") + "?subject="
                               + QUrl::toPercentEncoding(QStringLiteral("不具合報告")) + "&body="
                               + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace kesora
