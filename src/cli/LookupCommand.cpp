/*
 * Provides two commands against the station database. db-version prints the database's version
 * text. lookup resolves a rail station from area, line and station codes, or a bus stop from line
 * and stop codes, and prints the row as JSON. Both commands take the connection string from --db
 * or the settings, and the password from the settings. They exit with 2 on a usage error, 1 on a
 * failure or a missing row, and 0 otherwise.
 */
#include "cli/CliCommand.h"
#include "cli/CliIo.h"
#include "cli/CliSettings.h"
#include "core/station/CStationDb.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kesora::cli {

namespace {

const QString kLookupUsage = QStringLiteral("usage: kesora-cli lookup AREA LINE STATION [--db CONNSTR]\n"
                                            "       kesora-cli lookup --bus LINE STOP [--db CONNSTR]\n"
                                            "codes in decimal or as 0x-prefixed hex");

// A "0x" or "0X" prefix selects hex; anything else is parsed as decimal. Negative values and
// values above max are rejected, so "0x1FF" with max 0xFF (511) and "-1" both give nullopt.
std::optional<qint64> parseCode(const QString &text, qint64 max)
{
    bool ok = false;
    const qint64 value = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? text.mid(2).toLongLong(&ok, 16)
                                                                                    : text.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > max)
        return std::nullopt;
    return value;
}

/// The connection string and password to use: --db or the settings' own.
struct Target
{
    QString connect;
    QString password;
};

Target targetOf(const CommandArguments &args)
{
    const AppSettings settings = loadSettings();
    // --db replaces only the connection string; the password always comes from the settings.
    return Target{args.value(QStringLiteral("db")).value_or(settings.ConnectStringMdb), settings.dbPassword};
}

int reportOpenFailure(const CStationDb &db)
{
    printError(QStringLiteral("[%1] %2").arg(db.LastErrorCode()).arg(db.LastErrorText()));
    return 1;
}

} // namespace

int runDbVersion(const CommandArguments &args)
{
    const Target target = targetOf(args);
    if (!args.positional.isEmpty()) {
        printError(QStringLiteral("usage: kesora-cli db-version [--db CONNSTR]"));
        return 2;
    }
    CStationDb db;
    const QString text = db.GetDbVersionText(target.connect, target.password);
    // An empty version text is taken as failure, and the database's last error code and text are
    // printed.
    if (text.isEmpty()) {
        printOut(QStringLiteral("[%1] %2\n").arg(db.LastErrorCode()).arg(db.LastErrorText()));
        return 1;
    }
    printOut(text + u'\n');
    return 0;
}

int runLookup(const CommandArguments &args)
{
    const bool bus = args.isSet(QStringLiteral("bus"));
    const Target target = targetOf(args);
    const int codeCount = bus ? 2 : 3;
    QList<qint64> codes;
    for (const QString &arg : args.positional) {
        // These bounds match the casts below: bus codes must fit qint32, and rail codes must fit
        // quint8.
        const auto code = parseCode(arg, bus ? 0x7FFFFFFF : 0xFF);
        if (code)
            codes.append(*code);
    }
    // Both counts must match, so a wrong number of arguments and an unparsable one both give
    // usage. For example, "lookup 1 2 zz" has three positionals but only two codes.
    if (args.positional.size() != codeCount || codes.size() != codeCount) {
        printError(kLookupUsage);
        return 2;
    }

    CStationDb db;
    if (!db.OpenStationDb(target.connect, target.password)) {
        // With no connection string, there is no database error worth showing, so a plain message
        // replaces reportOpenFailure; the exit code is 1 either way.
        if (target.connect.isEmpty())
            printError(QStringLiteral("no connection string"));
        return target.connect.isEmpty() ? 1 : reportOpenFailure(db);
    }
    QJsonObject json;
    bool found = false;
    if (bus) {
        const FoundStop stop = db.LookupBusStop(qint32(codes[0]), qint32(codes[1]));
        found = stop.found;
        json = {{QStringLiteral("busLineCode"), codes[0]},         {QStringLiteral("busStopCode"), codes[1]},
                {QStringLiteral("stopName"), stop.stopName},       {QStringLiteral("lineName"), stop.lineName},
                {QStringLiteral("companyName"), stop.companyName}, {QStringLiteral("number"), stop.number}};
    } else {
        const FoundStation station = db.LookupStation(quint8(codes[0]), quint8(codes[1]), quint8(codes[2]));
        found = station.found;
        json = {{QStringLiteral("areaCode"), codes[0]},
                {QStringLiteral("lineCode"), codes[1]},
                {QStringLiteral("stationCode"), codes[2]},
                {QStringLiteral("stationName"), station.stationName},
                {QStringLiteral("lineName"), station.lineName},
                {QStringLiteral("companyName"), station.companyName},
                {QStringLiteral("latitude"), station.latitude},
                {QStringLiteral("longitude"), station.longitude},
                {QStringLiteral("stationNumber"), station.stationNumber}};
    }
    json.insert(QStringLiteral("found"), found);
    // A missing row and a failed query give the same names; the error tells them apart.
    if (!found)
        json.insert(QStringLiteral("error"), QStringLiteral("[%1] %2").arg(db.LastErrorCode()).arg(db.LastErrorText()));
    printJson(QJsonDocument(json));
    // A missing row still prints its JSON, with found false and the error, but the command exits
    // with 1.
    return found ? 0 : 1;
}

} // namespace kesora::cli
