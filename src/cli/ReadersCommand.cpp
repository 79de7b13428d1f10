/*
 * Shows the reader status that CFelicaMod's selection gives and lists each PC/SC reader that
 * surveyReaders finds, with its type or the reason it is not used. The exit code follows only the
 * selection: 0 when SelectReader returns Ok, otherwise 1, whatever the listing shows.
 */
#include "cli/CliCommand.h"
#include "cli/CliIo.h"
#include "cli/CliSettings.h"
#include "core/card/CFelicaMod.h"

namespace kesora::cli {

int runReaders(const CommandArguments &args)
{
    const std::optional<QString> library = args.value(QStringLiteral("felica-library"));
    if (!args.positional.isEmpty()) {
        printError(QStringLiteral("usage: kesora-cli readers [--felica-library PATH]"));
        return 2;
    }
    const QString libraryPath = library ? *library : loadSettings().FelicaLibraryPath;

    CFelicaMod manager(systemPcscApi(), libraryPath);
    const CardAccessResult selected = manager.SelectReader();
    QString text = QStringLiteral("reader status: %1\n").arg(readerStatusText(manager, selected));

    QList<SurveyedReader> readers;
    const PcscStatus listed = surveyReaders(systemPcscApi(), &readers);
    if (listed != pcsc::Success) {
        text += QStringLiteral("PC/SC readers: none (%1)\n").arg(pcsc::statusText(listed));
    } else {
        text += QStringLiteral("PC/SC readers:\n");
        for (const SurveyedReader &reader : std::as_const(readers)) {
            const int type = reader.verdict.type;
            // Type ReaderTypeNone means the reader is not used, and its reason is shown; any other
            // type gets its number, module name and family name.
            text += type == ReaderTypeNone
                ? QStringLiteral("  %1\tnot used: %2\n").arg(reader.name, reader.verdict.reason)
                : QStringLiteral("  %1\ttype %2 %3, %4\n")
                      .arg(reader.name)
                      .arg(type)
                      .arg(readerModuleName(type), readerFamilyName(type));
        }
    }
    printOut(text);
    return selected == CardAccessResult::Ok ? 0 : 1;
}

} // namespace kesora::cli
