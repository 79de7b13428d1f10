// kesora-cli: the command-line face of the core, for scripts, tests and support.
#include "CliCommand.h"
#include "CliIo.h"
#include "CliSettings.h"

#include <QCoreApplication>
#ifdef KESORA_CLI_PRINT
#include <QGuiApplication>
#endif

#include <clocale>
#include <cstring>
#include <iterator>
#include <memory>

using namespace kesora::cli;

namespace {

const CliCommand kCommands[] = {
    {"decode", "decode [FILE]          history blocks as hex (one per line) -> JSON", runDecode},
    {"show", "show FILE.ent [--json]  print a claim file", runShow},
    {"db-version", "db-version [--db CONNSTR]  the station database's version", runDbVersion},
    {"lookup", "lookup AREA LINE STATION | lookup --bus LINE STOP  [--db CONNSTR]  a station or stop -> JSON", runLookup},
    {"convert", "convert --history FILE --out OUT.ent [--claim IN.ent] [--green HEX] [--idm HEX16] [--pmm HEX16] [--db CONNSTR]  history blocks -> claim entries", runConvert},
    {"stationdb", "stationdb build (--out FILE.db | --odbc CONNSTR) ... | stationdb copy --from CONNSTR --to CONNSTR  build or copy a station database", runStationDb},
    {"csv", "csv FILE.ent OUT.csv [--columns 2,5,8,9,11,12] [--claimed-only] [--no-header]\n"
            "      [--encoding cp932|utf-8|utf-8-bom] [--settings FILE]  export a claim as CSV",
     runCsv},
    {"history", "history list [--json] | add FILE.ent | delete N  [--settings FILE]\n"
                "      the print history in DefaultPath/ApplyHistory (0 = oldest record)",
     runHistory},
    {"format", "format show FILE.fmt | format write FILE.json FILE.fmt\n"
               "                         print format file as JSON, or JSON to a format file",
     runFormat},
#ifdef KESORA_CLI_PRINT
    {"print", "print FILE.ent --pdf OUT.pdf [--format FILE.fmt] [--department T] [--employee-no T]\n"
              "                         [--name T] [--date YYYY-MM-DD] [--imprint IMAGE] [--item-modify 0|1]\n"
              "                         draw the claimed entries on the print format into a PDF",
     runPrint},
#endif
    {"readers", "readers [--felica-library PATH]  reader status and every PC/SC reader", runReaders},
    {"read-card", "read-card [--seconds N] [--dump FILE] [--out OUT.ent [--claim IN.ent] [--db CONNSTR]]\n"
                  "            [--felica-library PATH]  read a card on the reader, add its trips to a claim",
     runReadCard},
};

int usage()
{
    QString text = QStringLiteral("usage: kesora-cli COMMAND [ARGS] [--settings FILE]\n\ncommands:\n");
    for (const CliCommand &command : kCommands)
        text += QStringLiteral("  %1\n").arg(QString::fromUtf8(command.usage));
    printOut(text);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    std::setlocale(LC_ALL, ""); // local time and the user's locale, as the program uses them
    std::unique_ptr<QCoreApplication> app;
#ifdef KESORA_CLI_PRINT
    // Drawing pages needs fonts, hence a GUI application; it never shows a window.
    if (argc > 1 && std::strcmp(argv[1], "print") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    if (!app)
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kesora-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESORA_VERSION));

    QStringList args = QCoreApplication::arguments().mid(1);
    QString settingsError;
    if (!takeSettingsOption(args, &settingsError)) { // --settings FILE applies to every command
        printError(settingsError);
        return 2;
    }
    if (args.isEmpty() || args.first() == u"--help" || args.first() == u"-h")
        return usage();
    const QString name = args.takeFirst();
    for (const CliCommand &command : kCommands) {
        if (name == QLatin1String(command.name))
            return command.run(args);
    }
    printError(QStringLiteral("unknown command: %1").arg(name));
    return usage();
}
