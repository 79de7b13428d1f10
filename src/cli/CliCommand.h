#pragma once

#include <QStringList>

namespace kesora::cli {

/// One sub-command of kesora-cli: its arguments after the command name; returns the exit status.
using CommandFunction = int (*)(const QStringList &args);

struct CliCommand
{
    const char *name;
    const char *usage;
    CommandFunction run;
};

int runDecode(const QStringList &args);
int runShow(const QStringList &args);
int runReaders(const QStringList &args);
int runReadCard(const QStringList &args);

} // namespace kesora::cli
