#include "cli/ClaimJson.h"
#include "cli/CliCommand.h"
#include "cli/CliIo.h"
#include "cli/CliJournal.h"
#include "cli/CliSettings.h"
#include "core/base/Notifier.h"
#include "core/document/ClaimFile.h"
#include "core/claim/MergeCardRead.h"
#include "core/history/HexBlocks.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kesora::cli {

namespace {

const QString kUsage
    = QStringLiteral("usage: kesora-cli convert --history FILE [--green HEX] [--idm HEX16] [--pmm HEX16]\n"
                     "                          [--claim IN.ent] --out OUT.ent [--db CONNSTR]");

std::optional<Idm> parseIdm(const std::optional<QString> &text)
{
    Idm idm{};
    if (!text)
        return idm;
    const QByteArray bytes = QByteArray::fromHex(text->toLatin1());
    if (text->size() != 16 || bytes.size() != 8)
        return std::nullopt;
    std::copy(bytes.begin(), bytes.end(), idm.begin());
    return idm;
}

std::optional<Block> parseGreen(const std::optional<QString> &text)
{
    if (!text)
        return Block{};
    const HexBlocks parsed = parseHexBlocks(text->toLatin1());
    if (!parsed.error.isEmpty() || parsed.blocks.size() != 1)
        return std::nullopt;
    return parsed.blocks.first();
}

// A time the card held in impossible bits is null, as in the decoded records.
QJsonValue timeToJson(const std::optional<qint64> &time)
{
    return time ? QJsonValue(*time) : QJsonValue(QJsonValue::Null);
}

QJsonObject greenTicketToJson(const GreenTicketInfo &g)
{
    return QJsonObject{
        {QStringLiteral("present"), g.isPresent()},
        {QStringLiteral("fromLineCode"), g.fromLineCode},
        {QStringLiteral("fromStationCode"), g.fromStationCode},
        {QStringLiteral("toLineCode"), g.toLineCode},
        {QStringLiteral("toStationCode"), g.toStationCode},
        {QStringLiteral("purchaseTime"), timeToJson(g.purchaseTime)},
        {QStringLiteral("price"), g.price},
        {QStringLiteral("touchLineCode"), g.touchLineCode},
        {QStringLiteral("touchStationCode"), g.touchStationCode},
        {QStringLiteral("touchTime"), timeToJson(g.touchTime)},
        {QStringLiteral("fromStationName"), g.fromStationName},
        {QStringLiteral("toStationName"), g.toStationName},
        {QStringLiteral("touchStationName"), g.touchStationName},
    };
}

} // namespace

int runConvert(const CommandArguments &args)
{
    const auto historyFile = args.value(QStringLiteral("history"));
    const auto green = args.value(QStringLiteral("green"));
    const auto idmText = args.value(QStringLiteral("idm"));
    const auto pmmText = args.value(QStringLiteral("pmm"));
    const auto claimIn = args.value(QStringLiteral("claim"));
    const auto out = args.value(QStringLiteral("out"));
    const auto db = args.value(QStringLiteral("db"));
    if (!args.positional.isEmpty() || !historyFile || !out) {
        printError(kUsage);
        return 2;
    }

    CardBlocks blocks;
    const auto idm = parseIdm(idmText);
    const auto pmm = parseIdm(pmmText);
    const auto greenBlock = parseGreen(green);
    if (!idm || !pmm || !greenBlock) {
        printError(QStringLiteral("--idm and --pmm take 16 hex digits, --green one block of 32"));
        return 2;
    }
    blocks.idm = *idm;
    blocks.pmm = *pmm;
    blocks.greenTicket = *greenBlock;

    const std::optional<HexBlocks> parsed = readHexBlockInput(*historyFile);
    if (!parsed)
        return 1;
    for (const HistoryRecord &record : historyUntilEmpty(parsed->blocks))
        blocks.history.append(record.bytes());

    ClaimData claim;
    if (claimIn) {
        if (const ClaimFileResult result = loadClaimFile(claim, *claimIn); !result) {
            printError(QStringLiteral("cannot read %1: %2").arg(*claimIn, result.error));
            return 1;
        }
    }

    AppSettings settings = loadSettings();
    // A database that cannot be opened or queried is warned about, but the entries are still
    // converted and written: the exit status stays 0.
    // Blocks of a known card are a read like any other and join the journal; without the IDm
    // they belong to no card.
    const std::unique_ptr<CardJournal> journal = idmText ? journalCardRead(settings, blocks) : nullptr;
    StderrNotifier notifier;
    const CardReadOutcome outcome = MergeCardRead(
        claim, blocks, db.value_or(settings.ConnectStringMdb), settings.dbPassword,
        [&settings](const QString &station) { return settings.LookupVisitDestination(station); }, notifier,
        ReadJournalContext{journal.get(), JournalClaimKey(claimIn.value_or(*out)), {}});
    reportJournalMerge(outcome);

    if (const ClaimFileResult result = saveClaimFile(claim, *out); !result) {
        printError(QStringLiteral("cannot write %1: %2").arg(*out, result.error));
        return 1;
    }

    QJsonArray balances;
    for (const BalanceRecord &b : claim.balanceList) {
        balances.append(QJsonObject{
            {QStringLiteral("dateTime"), timeToJson(b.dateTime)},
            {QStringLiteral("terminalName"), b.terminalName},
            {QStringLiteral("processName"), b.processName},
            {QStringLiteral("charge"), b.charge},
            {QStringLiteral("payment"), b.payment},
            {QStringLiteral("balance"), b.balance},
        });
    }
    printJson(QJsonDocument(QJsonObject{
        {QStringLiteral("balance"), outcome.balance},
        {QStringLiteral("added"), outcome.added},
        {QStringLiteral("balanceRecords"), balances},
        {QStringLiteral("greenTicket"), greenTicketToJson(claim.greenTicket)},
    }));
    return 0;
}

} // namespace kesora::cli
