#include "cli/CommandLine.h"

#include "cli/CliIo.h"
#include "cli/CliSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace kesora::cli {

namespace {

const QString kSettings = QStringLiteral("settings");

QString overview(const QList<CliCommand> &commands)
{
    QString text = QStringLiteral("usage: kesora-cli COMMAND [ARGS] [--settings FILE]\n"
                                  "       kesora-cli help [COMMAND] | COMMAND --help | --version\n\n"
                                  "commands:\n");
    for (const CliCommand &command : commands)
        text += QStringLiteral("  %1\n").arg(QString::fromUtf8(command.usage));
    return text;
}

const CliCommand *find(const QList<CliCommand> &commands, const QString &name)
{
    for (const CliCommand &command : commands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

/// The command's parser. Its --version, where it has one, is its own (stationdb build).
void describe(QCommandLineParser &parser, const CliCommand &command)
{
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("this help")));
    parser.addOptions(command.options);
    parser.addOption(
        QCommandLineOption(kSettings, QStringLiteral("the settings as an INI file"), QStringLiteral("FILE")));
}

/// The command's usage line and its options, as QCommandLineParser lists them.
QString commandHelp(const QCommandLineParser &parser, const CliCommand &command)
{
    const QString options = parser.helpText();
    return QStringLiteral("usage: kesora-cli %1\n\n%2")
        .arg(QString::fromUtf8(command.usage), options.mid(options.indexOf(QStringLiteral("Options:"))));
}

int unknownCommand(const QString &name)
{
    printError(QStringLiteral("unknown command: %1 (kesora-cli help lists the commands)").arg(name));
    return kUsageStatus;
}

int help(const QList<CliCommand> &commands, const QStringList &topics)
{
    if (topics.isEmpty()) {
        printOut(overview(commands));
        return 0;
    }
    const CliCommand *command = find(commands, topics.first());
    if (!command || topics.size() > 1)
        return unknownCommand(topics.join(u' '));
    QCommandLineParser parser;
    describe(parser, *command);
    printOut(commandHelp(parser, *command));
    return 0;
}

} // namespace

int runCommandLine(const QList<CliCommand> &commands, const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        printOut(overview(commands));
        return kUsageStatus;
    }
    const QString &first = arguments.first();
    if (first == u"help" || first == u"--help" || first == u"-h")
        return help(commands, arguments.mid(1));
    if (first == u"--version" || first == u"-v") {
        printOut(QStringLiteral("kesora-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    const CliCommand *command = find(commands, first);
    if (!command) {
        if (first.startsWith(u'-'))
            printError(
                QStringLiteral("unknown option %1 before the command (kesora-cli help lists the commands)").arg(first));
        else
            unknownCommand(first);
        return kUsageStatus;
    }

    QCommandLineParser parser;
    describe(parser, *command);
    if (!parser.parse(QStringList{QStringLiteral("kesora-cli")} + arguments)) {
        printError(QStringLiteral("%1: %2 (kesora-cli %1 --help lists its options)").arg(first, parser.errorText()));
        return kUsageStatus;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printOut(commandHelp(parser, *command));
        return 0;
    }
    if (parser.isSet(kSettings))
        setSettingsFile(parser.value(kSettings));
    return command->run(CommandArguments{parser, parser.positionalArguments().mid(1)}); // without its name
}

} // namespace kesora::cli
