#include "cli/CliCommand.h"
#include "cli/CliIo.h"
#include "cli/FormatJson.h"
#include "core/print/FormatLimits.h"
#include "core/print/PrintFormatFile.h"

#include <QJsonDocument>

namespace kesora::cli {

namespace {

int show(const QString &path)
{
    PrintFormatHeader header;
    ElementList elements;
    if (QString problem; !ReadFormatFile(path, header, elements, &problem)) {
        printError(QStringLiteral("cannot read %1 as a print format").arg(path)
                   + (problem.isEmpty() ? QString() : QStringLiteral(": ") + problem));
        return 1;
    }
    printJson(QJsonDocument(formatToJson(header, elements)));
    return 0;
}

int write(const QString &jsonPath, const QString &path)
{
    QString error;
    const std::optional<QByteArray> bytes = readInput(jsonPath, &error);
    if (!bytes) {
        printError(error);
        return 1;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &parseError);
    if (!document.isObject()) {
        printError(QStringLiteral("%1: not a JSON object (%2)").arg(jsonPath, parseError.errorString()));
        return 1;
    }
    PrintFormatHeader header;
    ElementList elements;
    if (!formatFromJson(document.object(), header, elements, &error)) {
        printError(QStringLiteral("%1: %2").arg(jsonPath, error));
        return 1;
    }
    // What the program would refuse to load is not written either.
    if (const QString problem = FormatLimitProblem(header, elements); !problem.isEmpty()) {
        printError(QStringLiteral("%1: %2").arg(jsonPath, problem));
        return 1;
    }
    if (!WriteFormatFile(path, header, elements)) {
        printError(elements.empty() ? QStringLiteral("%1: a format without elements was written empty").arg(path)
                                    : QStringLiteral("cannot write %1").arg(path));
        return 1;
    }
    return 0;
}

} // namespace

int runFormat(const CommandArguments &arguments)
{
    const QStringList &args = arguments.positional;
    if (args.size() == 2 && args[0] == u"show")
        return show(args[1]);
    if (args.size() == 3 && args[0] == u"write")
        return write(args[1], args[2]);
    printError(QStringLiteral("usage: kesora-cli format show FILE.fmt | format write FILE.json FILE.fmt"));
    return 2;
}

} // namespace kesora::cli
