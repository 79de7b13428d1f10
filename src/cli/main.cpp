// kesora-cli: the command-line face of the core, for scripts, tests and support.
#include "CliCommand.h"
#include "CliIo.h"

#include <QCoreApplication>

#include <clocale>
#include <iterator>

using namespace kesora::cli;

namespace {

const CliCommand kCommands[] = {
    {"decode", "decode [FILE]          history blocks as hex (one per line) -> JSON", runDecode},
    {"show", "show FILE.ent [--json]  print a claim file", runShow},
    {"readers", "readers [--felica-library PATH]  reader status and every PC/SC reader", runReaders},
    {"read-card", "read-card [--seconds N] [--dump FILE] [--out OUT.ent]  read a card on the reader",
     runReadCard},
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
    QCoreApplication app(argc, argv);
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
