/*
 * Gathers the facts that the about and application information dialogs show, and turns them into
 * output. CollectAppInfoFacts queries the system and the station database and fills an
 * AppInfoFacts. BuildAppInfoRows turns those facts into fixed item and value rows with Japanese
 * item names. The rows then go three ways: translated for the list on screen through
 * AppInfoItemName and AppInfoShownValue, written to a text file by WriteAppInfoFile, or packed
 * into a mailto address by ProblemReportUrl. The version helpers also feed the about dialog's
 * labels.
 */
#include "gui/dialogs/AppInfo.h"

#include "core/base/Clock.h"
#include "core/base/DataText.h"
#include "core/base/LocalTime.h"
#include "core/document/AppSettings.h"
#include "core/files/Paths.h"
#include "core/files/SafeSaveFile.h"
#include "core/station/ConnectString.h"
#include "core/station/CStationDb.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringEncoder>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include "gui/dialogs/WindowsVersionText.h"

#include <qt_windows.h>
#include <shlobj.h>
#else
#include <unistd.h>
#endif

namespace kesora {

const QString kMakerName = QStringLiteral("Halvex");
const QUrl kMakerWebPage(QStringLiteral("https://www.halvex.example/"));
const QString kSupportMailAddress = QStringLiteral("kesora-support@halvex.example");

QString NoStationDbText()
{
    return QCoreApplication::translate("kesora::AppInfo", "(駅DB未接続)");
}

QString FourPartVersion(const QString &version)
{
    QStringList parts = version.split(u'.').mid(0, 4);
    QStringList numbers;
    for (const QString &part : parts)
        numbers.append(QString::number(part.toInt()));
    while (numbers.size() < 4)
        numbers.append(QStringLiteral("0"));
    return numbers.join(u'.');
}

QString GetProductVersionText()
{
    return FourPartVersion(QStringLiteral(KESORA_VERSION));
}

QString AboutVersionText(const QString &dbVersion)
{
    // An empty dbVersion means the database could not be read, so the not-connected text takes its
    // place.
    return QStringLiteral("%1 Version %2 - %3")
        .arg(QCoreApplication::translate("kesora::AppInfo", "ケソラ"), GetProductVersionText(),
             dbVersion.isEmpty() ? NoStationDbText() : dbVersion);
}

QString AboutEditionText()
{
    return QStringLiteral("%1 Edition").arg(QStringLiteral("Stanvel"));
}

#ifdef Q_OS_WIN
namespace {
// GetVersionEx reports what the program's manifest claims; the kernel's own call does not.
WindowsVersionFacts queryWindowsVersion()
{
    WindowsVersionFacts facts;
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    using RtlGetVersionFn = LONG(WINAPI *)(OSVERSIONINFOEXW *);
    // RtlGetVersion is looked up at run time in ntdll rather than linked. A missing entry point or
    // a nonzero status marks the facts as not queried and leaves every other field at its default.
    const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    if (!rtlGetVersion || rtlGetVersion(&info) != 0) {
        facts.queried = false;
        return facts;
    }
    facts.platformNt = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
    facts.major = int(info.dwMajorVersion);
    facts.minor = int(info.dwMinorVersion);
    facts.build = int(info.dwBuildNumber);
    facts.servicePack = QString::fromWCharArray(info.szCSDVersion);
    facts.suiteMask = info.wSuiteMask;
    facts.workstation = info.wProductType == VER_NT_WORKSTATION;
    SYSTEM_INFO system{};
    // The native call reports the machine's processor even when this process runs under 32-bit
    // emulation on a 64-bit system.
    GetNativeSystemInfo(&system);
    switch (system.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64: facts.architecture = WindowsVersionFacts::Architecture::X64; break;
    case PROCESSOR_ARCHITECTURE_IA64: facts.architecture = WindowsVersionFacts::Architecture::Itanium; break;
    case PROCESSOR_ARCHITECTURE_INTEL: facts.architecture = WindowsVersionFacts::Architecture::X86; break;
    default: facts.architecture = WindowsVersionFacts::Architecture::Other; break;
    }
    DWORD productType = 0;
    // GetProductInfo is only asked on version 6 and later; below that productType keeps its
    // default.
    if (facts.major >= 6 && GetProductInfo(info.dwMajorVersion, info.dwMinorVersion, 0, 0, &productType))
        facts.productType = productType;
    facts.serverR2 = GetSystemMetrics(SM_SERVERR2) != 0;
    return facts;
}
} // namespace
#endif

QString OsVersionText()
{
#ifdef Q_OS_WIN
    return GetWindowsVersionText(queryWindowsVersion());
#else
    return QStringLiteral("%1 (%2 %3, %4)")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture());
#endif
}

bool RunningAsAdministrator()
{
#ifdef Q_OS_WIN
    return IsUserAnAdmin() != FALSE;
#else
    // Checks the effective user id, not the real one.
    return geteuid() == 0;
#endif
}

AppInfoFacts CollectAppInfoFacts(const AppSettings &settings)
{
    AppInfoFacts facts;
    facts.administrator = RunningAsAdministrator();
    facts.language = QLocale::system().language();
    facts.locale = QLocale::languageToString(facts.language);
    facts.os = OsVersionText();
    facts.programFolder = GetProgramFolder();
    // The stored connection string has its password masked, while the database query below still
    // uses the real string and password.
    facts.connectString = maskPassword(settings.ConnectStringMdb);
    CStationDb db;
    facts.dbVersion = db.GetDbVersionText(settings.ConnectStringMdb, settings.dbPassword);
    // The error code and text are read straight after GetDbVersionText, so they describe that
    // query. They matter only when dbVersion came back empty.
    facts.dbErrorCode = db.LastErrorCode();
    facts.dbErrorText = db.LastErrorText();
    facts.version = GetProductVersionText();
    // The reader status stays empty here and is left to the caller.
    facts.outputTime = currentTime();
    return facts;
}

// The rows, the file they are saved to and the problem report's mail go to the maker's
// support, who reads them in Japanese whatever the user's language; only the list on screen
// shows the item names translated (AppInfoItemName).
AppInfoRows BuildAppInfoRows(const AppInfoFacts &facts)
{
    // A failed database read shows as its error: code 3 with text "no file" gives "[3] no file".
    const QString db = facts.dbVersion.isEmpty()
        ? QStringLiteral("[%1] %2").arg(facts.dbErrorCode).arg(facts.dbErrorText)
        : facts.dbVersion;
    // QT_TRANSLATE_NOOP only marks the names for the translation tools. The rows keep the Japanese
    // source text, which AppInfoItemName later looks up.
    return {
        {QStringLiteral(QT_TRANSLATE_NOOP("kesora::AppInfo", "管理者")),
         facts.administrator ? QStringLiteral("True") : QStringLiteral("False")},
        {QStringLiteral("Locale"), facts.locale},
        {QStringLiteral("OS"), facts.os},
        {QStringLiteral(QT_TRANSLATE_NOOP("kesora::AppInfo", "実行フォルダ")), facts.programFolder},
        {QStringLiteral(QT_TRANSLATE_NOOP("kesora::AppInfo", "接続文字列")), facts.connectString},
        {QStringLiteral(QT_TRANSLATE_NOOP("kesora::AppInfo", "カードリーダー")), facts.readerStatus},
        {QStringLiteral(QT_TRANSLATE_NOOP("kesora::AppInfo", "駅DB")), db},
        {QStringLiteral("Edition"), QStringLiteral("Stanvel")},
        {QStringLiteral("Version"), facts.version},
        {QStringLiteral(QT_TRANSLATE_NOOP("kesora::AppInfo", "出力時刻")),
         formatLocalTime(facts.outputTime, "%Y/%m/%d %H:%M:%S")},
    };
}

QString AppInfoItemName(const QString &item)
{
    // Translating the UTF-8 source through the same context finds the names marked in
    // BuildAppInfoRows. Items that were never marked, such as "Locale" or "OS", come back as they
    // are.
    return QCoreApplication::translate("kesora::AppInfo", item.toUtf8().constData());
}

QString AppInfoShownValue(const QString &item, const QString &value, const AppInfoFacts &facts)
{
    // The administrator row holds "True" or "False" for the file and the mail. On screen its value
    // is taken from the fact itself, not parsed from value.
    if (item == QStringLiteral(DATA_TEXT("管理者")))
        return facts.administrator ? QCoreApplication::translate("kesora::AppInfo", "はい")
                                   : QCoreApplication::translate("kesora::AppInfo", "いいえ");
    if (item == u"Locale") {
        switch (facts.language) {
        case QLocale::Japanese: return QCoreApplication::translate("kesora::AppInfo", "日本語");
        case QLocale::English: return QCoreApplication::translate("kesora::AppInfo", "英語");
        default: return value; // the English name, for the few other languages
        }
    }
    return value;
}

bool WriteAppInfoFile(const QString &path, const AppInfoRows &rows)
{
    QString text;
    for (const auto &[item, value] : rows)
        text += item + u'\t' + value + QStringLiteral("\r\n");
    // The text is encoded in the system's locale encoding, not UTF-8.
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(text);
    SafeSaveFile file(path);
    if (!file.open())
        return false;
    // The file is committed only when every byte was written; a short write returns false without
    // calling commit.
    return file.device().write(bytes) == bytes.size() && file.commit();
}

QUrl ProblemReportUrl(const QString &address, const AppInfoRows &rows)
{
    QString body;
    // In the mail body an ideographic space (U+3000) separates item and value, where the file uses
    // a tab.
    for (const auto &[item, value] : rows)
        body += item + QChar(0x3000) + value + QStringLiteral("\r\n");
    body += QStringLiteral(DATA_TEXT("\r\n以下に不具合の内容を詳細にお書きください。\r\n"));
    // Each part is percent-encoded separately, so a "?", "&" or "=" inside the subject or body
    // cannot split the query. The address keeps its "@" unencoded.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(address, "@") + "?subject="
        + QUrl::toPercentEncoding(QStringLiteral(DATA_TEXT("不具合報告"))) + "&body=" + QUrl::toPercentEncoding(body);
    // The bytes are already encoded, so they are parsed as they stand; StrictMode makes malformed
    // input give an invalid URL.
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace kesora
