#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>

#include <optional>

namespace kesora::cli {

/// What a command reads from its command line, as QCommandLineParser parsed it. Names asked for
/// must be among the command's options (or "settings").
struct CommandArguments
{
    const QCommandLineParser &parser;
    /// The positional arguments after the command's name.
    QStringList positional;

    bool isSet(const QString &name) const { return parser.isSet(name); }
    /// The option's last value; nothing when it is not given.
    std::optional<QString> value(const QString &name) const
    {
        return parser.isSet(name) ? std::optional<QString>(parser.value(name)) : std::nullopt;
    }
    /// Every value of an option that may be repeated, in order.
    QStringList values(const QString &name) const { return parser.values(name); }
};

/// One sub-command of kesora-cli; returns the exit status.
using CommandFunction = int (*)(const CommandArguments &args);

struct CliCommand
{
    const char *name;
    const char *usage;
    CommandFunction run;
    /// The options it takes besides --settings and --help.
    QList<QCommandLineOption> options;
};

int runDecode(const CommandArguments &args);
int runShow(const CommandArguments &args);
int runDbVersion(const CommandArguments &args);
int runLookup(const CommandArguments &args);
int runStationDb(const CommandArguments &args);
int runConvert(const CommandArguments &args);
int runCsv(const CommandArguments &args);
int runHistory(const CommandArguments &args);
int runFormat(const CommandArguments &args);
#ifdef KESORA_CLI_PRINT
int runPrint(const CommandArguments &args);
#endif
int runReaders(const CommandArguments &args);
int runReadCard(const CommandArguments &args);
int runJournal(const CommandArguments &args);

} // namespace kesora::cli
