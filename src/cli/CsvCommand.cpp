#include "cli/CliCommand.h"
#include "cli/CliIo.h"
#include "cli/CliSettings.h"
#include "core/document/ClaimFile.h"
#include "core/document/SettingsTable.h"

namespace kesora::cli {

namespace {

const QString kUsage
    = QStringLiteral("usage: kesora-cli csv FILE.ent OUT.csv [--columns 2,5,8,9,11,12] [--claimed-only] "
                     "[--no-header] [--encoding cp932|utf-8|utf-8-bom] [--settings FILE]");

int usageError(const QString &message)
{
    printError(message);
    printError(kUsage);
    return 2;
}

} // namespace

int runCsv(const CommandArguments &args)
{
    AppSettings settings = loadSettings();
    if (args.isSet(QStringLiteral("claimed-only")))
        settings.CsvApplyOnly = 1;
    if (args.isSet(QStringLiteral("no-header")))
        settings.CsvOutputHeader = 0;
    if (const auto columns = args.value(QStringLiteral("columns")))
        settings.CsvOutputItem = *columns;
    for (const QString &value : args.values(QStringLiteral("encoding"))) {
        const QString name = value.toLower();
        if (!settingOf(&AppSettings::CsvEncodingName).choices.contains(name))
            return usageError(QStringLiteral("unknown encoding %1").arg(name));
        settings.CsvEncodingName = name;
    }
    const QStringList &files = args.positional;
    if (files.size() != 2)
        return usageError(QStringLiteral("csv needs FILE.ent and OUT.csv"));

    ClaimData claim;
    if (const ClaimFileResult result = loadClaimFile(claim, files[0]); !result) {
        printError(QStringLiteral("cannot read %1: %2").arg(files[0], result.error));
        return 1;
    }
    const CsvExportResult result = claim.ExportCsv(settings, files[1]);
    switch (result.status) {
    case CsvExportStatus::NoEntries:
        printError(QStringLiteral("%1 holds no entries; nothing written").arg(files[0]));
        return 1;
    case CsvExportStatus::FileError:
        printError(QStringLiteral("cannot write %1: %2").arg(files[1], result.error));
        return 1;
    case CsvExportStatus::NoColumns:
        printError(QStringLiteral("no column chosen: %1 is empty").arg(files[1]));
        return 0;
    case CsvExportStatus::Written: break;
    }
    if (result.replacedCharacters > 0) {
        printError(QStringLiteral("%1 character(s) cannot be written in %2 and were replaced")
                       .arg(result.replacedCharacters)
                       .arg(settings.CsvEncodingName));
    }
    printOut(QStringLiteral("%1: %2 line(s)\n").arg(files[1]).arg(result.linesWritten));
    return 0;
}

} // namespace kesora::cli
