#include "CliCommand.h"
#include "CliIo.h"
#include "CliSettings.h"
#include "card/CFelicaMod.h"

namespace kesora::cli {

int runReaders(const QStringList &arguments)
{
    QStringList args = arguments;
    QString error;
    const std::optional<QString> library = takeOption(args, QStringLiteral("--felica-library"), &error);
    if (!error.isEmpty() || !args.isEmpty()) {
        printError(QStringLiteral("usage: kesora-cli readers [--felica-library PATH]"));
        return 2;
    }
    const QString libraryPath = library ? *library : loadSettings().FelicaLibraryPath;

    CFelicaMod manager(systemPcscApi(), libraryPath);
    const int selected = manager.SelectReader();
    QString text = QStringLiteral("reader status: %1\n").arg(readerStatusText(manager, selected));

    QStringList readers;
    const PcscStatus listed = listPcscReaders(systemPcscApi(), &readers);
    if (listed != pcsc::Success) {
        text += QStringLiteral("PC/SC readers: none (%1)\n").arg(pcsc::statusText(listed));
    } else {
        text += QStringLiteral("PC/SC readers:\n");
        for (const QString &reader : std::as_const(readers)) {
            const int type = knownReaderType(reader);
            text += type == 0 ? QStringLiteral("  %1\tnone\n").arg(reader)
                              : QStringLiteral("  %1\ttype %2 %3\n").arg(reader).arg(type).arg(readerModuleName(type));
        }
    }
    printOut(text);
    return selected == CardAccessOk ? 0 : 1;
}

} // namespace kesora::cli
