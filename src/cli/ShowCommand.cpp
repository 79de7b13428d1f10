/*
 * Prints a claim file, either as a text table with a header line, one row per entry and the
 * claimed total, or as JSON through writeClaimJson when --json is given. A usage error exits with
 * 2 and an unreadable file with 1.
 */
#include "cli/ClaimJson.h"
#include "cli/CliCommand.h"
#include "cli/CliIo.h"
#include "core/base/LocalTime.h"
#include "core/document/ClaimFile.h"

namespace kesora::cli {

namespace {

// A name wins. Without one, the codes are printed in decimal as "area-line-station", e.g. 0, 3, 12
// gives "0-3-12". Line and station codes of 0 give an empty cell.
QString stationText(const StationInfo &s)
{
    if (!s.stationName.isEmpty())
        return s.stationName;
    if (s.lineCode == 0 && s.stationCode == 0)
        return QString();
    return QStringLiteral("%1-%2-%3").arg(s.areaCode).arg(s.lineCode).arg(s.stationCode);
}

void printTable(const ClaimData &claim, const EntryFileInfo &info)
{
    QString out
        = QStringLiteral("version %1, application date %2%3\n")
              .arg(info.version)
              .arg(formatLocalTime(info.storedDate, "%Y-%m-%d"), info.keepDate ? QStringLiteral(" (kept)") : QString());
    // The header uses the same widths as the rows, so the columns line up; the negative widths
    // left-align date, from and to.
    out += QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8\n")
               .arg(QStringLiteral("#"), 3)
               .arg(QStringLiteral("claim"), 5)
               .arg(QStringLiteral("date"), -16)
               .arg(QStringLiteral("from"), -12)
               .arg(QStringLiteral("to"), -12)
               .arg(QStringLiteral("fare"), 7)
               .arg(QStringLiteral("balance"), 7)
               .arg(QStringLiteral("destination / remarks"));
    int row = 0;
    for (const EntryPtr &e : claim.entries) {
        out += QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8\n")
                   .arg(++row, 3)
                   .arg(e->claim ? QStringLiteral("yes") : QStringLiteral("no"), 5)
                   .arg(formatLocalTime(e->dateTime, "%Y-%m-%d %H:%M"), -16)
                   .arg(stationText(e->entryStation), -12)
                   .arg(stationText(e->exitStation), -12)
                   .arg(e->fare, 7)
                   .arg(e->balance, 7)
                   .arg(QStringList{e->visitDestination, e->remarks}.join(QStringLiteral(" / ")));
    }
    out += QStringLiteral("total %1 yen (claimed)\n").arg(claim.ClaimTotal());
    printOut(out);
}

} // namespace

int runShow(const CommandArguments &args)
{
    const bool json = args.isSet(QStringLiteral("json"));
    const QStringList &files = args.positional;
    if (files.size() != 1) {
        printError(QStringLiteral("usage: kesora-cli show FILE.ent [--json]"));
        return 2;
    }
    ClaimData claim;
    EntryFileInfo info;
    const ClaimFileResult result = loadClaimFile(claim, files.first());
    if (!result) {
        printError(QStringLiteral("cannot read %1: %2").arg(files.first(), result.error));
        return 1;
    }
    info = result.info;
    if (!json) {
        printTable(claim, info);
        return 0;
    }
    writeClaimJson(claim, info, printUtf8);
    return 0;
}

} // namespace kesora::cli
