// kesora-cli: the command-line face of the core, for scripts, tests and support.
#include "cli/CliCommand.h"
#include "cli/CommandLine.h"

#include <QCoreApplication>
#ifdef KESORA_CLI_PRINT
#include <QGuiApplication>
#endif

#include <clocale>
#include <cstring>
#include <memory>

using namespace kesora::cli;

namespace {

QCommandLineOption flag(const char *name, const char *description)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description));
}

QCommandLineOption valued(const char *name, const char *valueName, const char *description)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description),
                              QString::fromLatin1(valueName));
}

QCommandLineOption dbOption()
{
    return valued("db", "CONNSTR", "the station database's ODBC connection string instead of the settings' one");
}

QCommandLineOption libraryOption()
{
    return valued("felica-library", "PATH", "the FeliCa library instead of the settings' one");
}

QList<CliCommand> commands()
{
    return {
        {"decode", "decode [FILE]          history blocks as hex (one per line) -> JSON", runDecode, {}},
        {"show",
         "show FILE.ent [--json]  print a claim file",
         runShow,
         {flag("json", "JSON with every stored field instead of a table")}},
        {"db-version", "db-version [--db CONNSTR]  the station database's version", runDbVersion, {dbOption()}},
        {"lookup",
         "lookup AREA LINE STATION | lookup --bus LINE STOP  [--db CONNSTR]  a station or stop -> JSON",
         runLookup,
         {flag("bus", "look up a bus stop (LINE STOP)"), dbOption()}},
        {"convert",
         "convert --history FILE --out OUT.ent [--claim IN.ent] [--green HEX] [--idm HEX16] [--pmm HEX16] [--db "
         "CONNSTR]  history blocks -> claim entries",
         runConvert,
         {valued("history", "FILE", "history blocks as hex, one per line (- for stdin)"),
          valued("out", "OUT.ent", "the claim file to write"),
          valued("claim", "IN.ent", "the claim the new entries are added to"),
          valued("green", "HEX", "the green-ticket block, 32 hex digits"),
          valued("idm", "HEX16", "the card's IDm, 16 hex digits"),
          valued("pmm", "HEX16", "the card's PMm, 16 hex digits"), dbOption()}},
        {"stationdb",
         "stationdb build (--out FILE.db | --odbc CONNSTR) ... | stationdb copy --from CONNSTR --to CONNSTR  build or "
         "copy a station database",
         runStationDb,
         {valued("out", "FILE.db", "build: the SQLite file to write"),
          valued("odbc", "CONNSTR", "build: the ODBC database to write"),
          flag("replace", "replace the tables of an existing database"),
          valued("stations", "CSV", "build: a station code table (may be repeated)"),
          valued("bus", "CSV", "build: a bus stop code table (may be repeated)"),
          valued("coordinates", "CSV", "build: station coordinates"),
          valued("version", "N", "build: the database's version number"),
          valued("date", "YYYYMMDD", "build: the database's date"),
          valued("codes", "auto|hex|decimal", "build: how the code tables write their codes"),
          valued("from", "CONNSTR", "copy: the source database"),
          valued("to", "CONNSTR", "copy: the target database")}},
        {"csv",
         "csv FILE.ent OUT.csv [--columns 2,5,8,9,11,12] [--claimed-only] [--no-header]\n"
         "      [--encoding cp932|utf-8|utf-8-bom] [--settings FILE]  export a claim as CSV",
         runCsv,
         {valued("columns", "LIST", "the columns to write, comma-separated"),
          flag("claimed-only", "only the claimed entries"), flag("no-header", "no header line"),
          valued("encoding", "cp932|utf-8|utf-8-bom", "the file's encoding")}},
        {"history",
         "history list [--json] | add FILE.ent | delete N  [--settings FILE]\n"
         "      the print history in DefaultPath/ApplyHistory (0 = oldest record)",
         runHistory,
         {flag("json", "list: JSON instead of a table")}},
        {"format",
         "format show FILE.fmt | format write FILE.json FILE.fmt\n"
         "                         print format file as JSON, or JSON to a format file",
         runFormat,
         {}},
#ifdef KESORA_CLI_PRINT
        {"print",
         "print FILE.ent --pdf OUT.pdf [--format FILE.fmt] [--department T] [--employee-no T]\n"
         "                         [--name T] [--date YYYY-MM-DD] [--imprint IMAGE] [--item-modify 0|1]\n"
         "                         draw the claimed entries on the print format into a PDF",
         runPrint,
         {valued("pdf", "OUT.pdf", "the PDF to write"), valued("format", "FILE.fmt", "the print format"),
          valued("department", "T", "the department"), valued("employee-no", "T", "the employee number"),
          valued("name", "T", "the name"), valued("date", "YYYY-MM-DD", "the application date"),
          valued("imprint", "IMAGE|SVG", "the seal imprint picture"),
          valued("item-modify", "0|1", "1: fares may be edited, no \"*\" on hand-typed fares (0 by default)")}},
#endif
        {"readers",
         "readers [--felica-library PATH]  reader status and every PC/SC reader",
         runReaders,
         {libraryOption()}},
        {"read-card",
         "read-card [--seconds N] [--dump FILE] [--out OUT.ent [--claim IN.ent] [--db CONNSTR]]\n"
         "            [--felica-library PATH]  read a card on the reader, add its trips to a claim",
         runReadCard,
         {valued("seconds", "N", "how long to wait for a card"),
          valued("dump", "FILE", "write the card's blocks as hex"), valued("out", "OUT.ent", "the claim file to write"),
          valued("claim", "IN.ent", "the claim the new entries are added to"), dbOption(), libraryOption()}},
        {"journal",
         "journal cards [--json] | list [--card IDM] [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json] [--db CONNSTR]\n"
         "            | claim --from YYYY-MM-DD --to YYYY-MM-DD [--card IDM] [--claim IN.ent] --out OUT.ent\n"
         "                    [--db CONNSTR] | path   the card journal: every trip a read kept",
         runJournal,
         {flag("json", "cards, list: JSON instead of a table"), valued("card", "IDM", "list, claim: one card's trips"),
          valued("from", "YYYY-MM-DD", "list, claim: the first day"),
          valued("to", "YYYY-MM-DD", "list, claim: the last day"),
          valued("claim", "IN.ent", "claim: the claim the trips are added to"),
          valued("out", "OUT.ent", "claim: the claim file to write"), dbOption()}},
    };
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

    return runCommandLine(commands(), QCoreApplication::arguments().mid(1));
}
