#include "cli/ClaimJson.h"
#include "cli/CliCommand.h"
#include "cli/CliIo.h"
#include "core/history/HexBlocks.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kesora::cli {

int runDecode(const CommandArguments &args)
{
    if (args.positional.size() > 1) {
        printError(QStringLiteral("usage: kesora-cli decode [FILE]"));
        return 2;
    }
    const std::optional<HexBlocks> parsed = readHexBlockInput(args.positional.value(0));
    if (!parsed)
        return 1;
    QJsonArray records;
    for (const HistoryRecord &record : historyUntilEmpty(parsed->blocks))
        records.append(historyRecordToJson(record));
    printJson(QJsonDocument(records));
    return 0;
}

} // namespace kesora::cli
