#pragma once

#include "cli/CliCommand.h"

namespace kesora::cli {

/// Exit status of a command line that names no command, an unknown one or a bad option.
constexpr int kUsageStatus = 2;

/// Parses the arguments after the program name with QCommandLineParser and runs the command
/// they name: "help [COMMAND]", "--help", "COMMAND --help" and "--version" print to stdout; an
/// unknown command or option, or an option without its value, gives one line on stderr. The
/// command reads its options and positional arguments from the parsed command line.
int runCommandLine(const QList<CliCommand> &commands, const QStringList &arguments);

} // namespace kesora::cli
