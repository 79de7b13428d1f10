// kesora-cli: the command-line face of the core, for scripts, tests and support.
#include "CliCommand.h"
#include "CliIo.h"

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
    {"format", "format show FILE.fmt | format write FILE.json FILE.fmt\n"
               "                         print format file as JSON, or JSON to a format file",
     runFormat},
#ifdef KESORA_CLI_PRINT
    {"print", "print FILE.ent --pdf OUT.pdf [--format FILE.fmt] [--department T] [--employee-no T]\n"
              "                         [--name T] [--date YYYY-MM-DD] [--imprint IMAGE] [--item-modify 0|1]\n"
              "                         draw the claimed entries on the print format into a PDF",
     runPrint},
#endif
};

int usage()
{
    QString text = QStringLiteral("usage: kesora-cli COMMAND [ARGS]\n\ncommands:\n");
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
