/*
 * The stationdb command reads its action from the first positional. build assembles station and
 * bus stop CSV files, with optional coordinates, into either a database file (--out) or an ODBC
 * target (--odbc), then prints a summary including skipped rows. copy reads all station data from
 * one ODBC connection and writes it to another. Each action treats the options of the other as a
 * usage error. Usage errors exit with 2, failures with 1, and success with 0.
 */
#include "cli/CliCommand.h"
#include "cli/CliIo.h"
#include "stationdb/OdbcSession.h"
#include "stationdb/StationDbBuilder.h"
#include "core/base/Clock.h"
#include "core/base/LocalTime.h"
#include "core/station/ConnectString.h"

#include <algorithm>

namespace kesora::cli {

namespace {

const QString kUsage
    = QStringLiteral("usage: kesora-cli stationdb build (--out FILE.db | --odbc CONNSTR [--replace])\n"
                     "                                  [--stations CSV]... [--bus CSV]... [--coordinates CSV]\n"
                     "                                  [--version N] [--date YYYYMMDD] [--codes auto|hex|decimal]\n"
                     "       kesora-cli stationdb copy --from CONNSTR --to CONNSTR [--replace]");

stationdb::WriteMode writeMode(bool replace)
{
    return replace ? stationdb::WriteMode::Replace : stationdb::WriteMode::Create;
}

/// Whether any of the options is given: those of the other action make a usage error.
bool anySet(const CommandArguments &args, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&args](const char *name) { return args.isSet(QString::fromLatin1(name)); });
}

int build(const CommandArguments &args)
{
    const auto out = args.value(QStringLiteral("out"));
    const auto odbc = args.value(QStringLiteral("odbc"));
    const bool replace = args.isSet(QStringLiteral("replace"));
    const QStringList stations = args.values(QStringLiteral("stations"));
    const QStringList buses = args.values(QStringLiteral("bus"));
    const auto coordinates = args.value(QStringLiteral("coordinates"));
    const auto versionText = args.value(QStringLiteral("version"));
    const auto date = args.value(QStringLiteral("date"));
    const auto codes = args.value(QStringLiteral("codes"));
    // Only the action may be positional, and exactly one of --out and --odbc must be given.
    // --replace is allowed only with --odbc, and at least one station or bus CSV is needed.
    if (args.positional.size() != 1 || anySet(args, {"from", "to"}) || out.has_value() == odbc.has_value()
        || (replace && out) || (stations.isEmpty() && buses.isEmpty())) {
        printError(kUsage);
        return 2;
    }
    bool versionOk = true;
    // The version defaults to 1; text that is not a number leads to usage.
    const int version = versionText ? versionText->toInt(&versionOk) : 1;
    stationdb::CodeBase base = stationdb::CodeBase::Auto;
    if (codes == u"hex")
        base = stationdb::CodeBase::Hex;
    else if (codes == u"decimal")
        base = stationdb::CodeBase::Decimal;
    else if (codes && codes != u"auto")
        versionOk = false;
    if (!versionOk) {
        printError(kUsage);
        return 2;
    }

    QString error;
    stationdb::StationDbBuilder builder;
    // Files are added in the order given, and the first failure stops the build with the builder's
    // error.
    for (const QString &file : stations) {
        if (!builder.addStations(file, base, &error)) {
            printError(error);
            return 1;
        }
    }
    for (const QString &file : buses) {
        if (!builder.addBusStops(file, base, &error)) {
            printError(error);
            return 1;
        }
    }
    if (coordinates && !builder.setCoordinates(*coordinates, &error)) {
        printError(error);
        return 1;
    }
    // Without --date, the current local day is used, formatted as YYYYMMDD.
    const QString day = date.value_or(formatLocalTime(currentTime(), "%Y%m%d"));
    const auto summary = out ? builder.write(*out, version, day, &error)
                             : builder.writeTo(*odbc, writeMode(replace), version, day, &error);
    if (!summary) {
        printError(error);
        return 1;
    }
    QString text;
    for (const QString &input : summary->inputs)
        text += input + u'\n';
    text += QStringLiteral("%1: %2 stations (%3 with coordinates), %4 bus stops, %5 companies\n")
                .arg(out ? *out : maskPassword(*odbc))
                .arg(summary->stations)
                .arg(summary->withCoordinates)
                .arg(summary->busStops)
                .arg(summary->companies);
    text += QStringLiteral("skipped %1 rows").arg(summary->skipped.total);
    QStringList reasons;
    for (auto it = summary->skipped.reasons.cbegin(); it != summary->skipped.reasons.cend(); ++it)
        reasons.append(QStringLiteral("%1 %2").arg(it.value()).arg(it.key()));
    if (!reasons.isEmpty())
        text += QStringLiteral(": ") + reasons.join(QStringLiteral(", "));
    text += u'\n';
    for (const QString &example : summary->skipped.examples)
        text += QStringLiteral("  ") + example + u'\n';
    printOut(text);
    return 0;
}

int copy(const CommandArguments &args)
{
    const auto from = args.value(QStringLiteral("from"));
    const auto to = args.value(QStringLiteral("to"));
    const bool replace = args.isSet(QStringLiteral("replace"));
    if (args.positional.size() != 1
        || anySet(args, {"out", "odbc", "stations", "bus", "coordinates", "version", "date", "codes"}) || !from
        || !to) {
        printError(kUsage);
        return 2;
    }
    QString error;
    stationdb::StationData data;
    stationdb::OdbcSession source;
    // The source is read in full and closed before the target is opened, so only one session is
    // open at a time.
    if (!source.open(*from, &error) || !stationdb::readStationData(source, data, &error)) {
        printError(error);
        return 1;
    }
    source.close();
    stationdb::OdbcSession target;
    if (!target.open(*to, &error) || !stationdb::writeStationData(target, data, writeMode(replace), &error)) {
        printError(error);
        return 1;
    }
    printOut(QStringLiteral("%1 -> %2: %3 stations, %4 bus stops, %5 companies\n")
                 .arg(source.shownName(), target.shownName())
                 .arg(data.stations.size())
                 .arg(data.busStops.size())
                 .arg(data.companies.size()));
    return 0;
}

} // namespace

int runStationDb(const CommandArguments &args)
{
    // With no positional, value(0) is empty and falls through to usage.
    const QString action = args.positional.value(0);
    if (action == u"build")
        return build(args);
    if (action == u"copy")
        return copy(args);
    printError(kUsage);
    return 2;
}

} // namespace kesora::cli
