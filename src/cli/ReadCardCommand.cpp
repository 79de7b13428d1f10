/*
 * Reads one card, reports its IDm and balance, and journals every successful read. The steps run
 * in order: parse options over settings defaults, load --claim if given, run CardReadTask with a
 * stderr progress observer, journal the blocks, and write --dump. When --out is given, the blocks
 * are then merged into the claim with MergeCardRead and the claim is saved to --out. Without
 * --claim, the merge starts from an empty ClaimData. Usage errors exit with 2, failures with 1,
 * and success with 0.
 */
#include "cli/CliCommand.h"
#include "cli/CliIo.h"
#include "cli/CliJournal.h"
#include "cli/CliSettings.h"
#include "core/base/Notifier.h"
#include "core/card/CardReadObserver.h"
#include "core/card/CardReadTask.h"
#include "core/document/ClaimFile.h"
#include "core/files/SafeSaveFile.h"
#include "core/claim/MergeCardRead.h"
#include "core/history/HexBlocks.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <optional>

namespace kesora::cli {

namespace {

const char kUsage[] = "usage: kesora-cli read-card [--seconds N] [--dump FILE] [--out OUT.ent] "
                      "[--claim IN.ent] [--db CONNSTR] [--felica-library PATH]";

struct Options
{
    // This is the detection time handed to readCard. It starts from the settings' PollingTime and
    // is overridden by --seconds; 0 is accepted.
    int seconds = 0;
    std::optional<QString> dumpPath;
    std::optional<QString> outPath;
    std::optional<QString> claimPath;
    std::optional<QString> connectString;
    QString libraryPath;
};

/// The options given, with the settings' detection time and FeliCa library path for those
/// left out.
std::optional<Options> parse(const CommandArguments &args, const AppSettings &settings)
{
    // The command takes no positional arguments, so any positional is a usage error.
    if (!args.positional.isEmpty())
        return std::nullopt;
    Options options;
    const std::optional<QString> seconds = args.value(QStringLiteral("seconds"));
    options.dumpPath = args.value(QStringLiteral("dump"));
    options.outPath = args.value(QStringLiteral("out"));
    options.claimPath = args.value(QStringLiteral("claim"));
    options.connectString = args.value(QStringLiteral("db"));
    options.libraryPath = args.value(QStringLiteral("felica-library")).value_or(settings.FelicaLibraryPath);
    options.seconds = settings.PollingTime;
    if (seconds) {
        bool ok = false;
        // A non-number such as "abc", or a negative value such as "-3", makes the whole parse fail
        // and leads to usage.
        options.seconds = seconds->toInt(&ok);
        if (!ok || options.seconds < 0)
            return std::nullopt;
    }
    return options;
}

/// Tells the person at the terminal when to lay the card down.
class ProgressOnStderr final : public CardReadObserver
{
public:
    void readerShown(const QString &readerName) override { printError(QStringLiteral("reader: %1").arg(readerName)); }
    void detectionStarted(int ticks) override
    {
        // The ticks are halved for the seconds shown, using integer division, so 20 or 21 ticks
        // both show "10 s".
        printError(QCoreApplication::translate("kesora::cli::ReadCard", "カード検出中… (%1 s)").arg(ticks / 2));
    }
    void cardFound() override
    {
        // The timer starts only on the first cardFound, so later calls do not reset it. Until
        // then, sinceCard returns -1.
        if (!m_sinceCard.isValid())
            m_sinceCard.start();
        printError(QCoreApplication::translate("kesora::cli::ReadCard", "カード読込中…"));
    }
    /// Milliseconds from the first answer of the card until now.
    qint64 sinceCard() const { return m_sinceCard.isValid() ? m_sinceCard.elapsed() : -1; }

private:
    QElapsedTimer m_sinceCard;
};

QByteArray dumpText(const CardReadResult &read)
{
    // Writes the bytes as uppercase hex pairs separated by spaces, e.g. "01 2A FF".
    auto hex = [](const auto &bytes) {
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())).toHex(' ').toUpper();
    };
    QByteArray text;
    text += "# IDm " + hex(read.header.idm) + "\n";
    text += "# PMm " + hex(read.header.pmm) + "\n";
    // The system code is written as four uppercase hex digits, so 0x3 becomes "0003".
    text += "# system code " + QByteArray::number(read.systemCode, 16).rightJustified(4, '0').toUpper() + "\n";
    text += "# green ticket " + hex(read.greenTicket) + "\n";
    for (const Block &block : read.history)
        text += hex(block) + "\n";
    return text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    SafeSaveFile file(path);
    // A failure at any of the three steps counts: open, writing every byte (a short write fails),
    // and commit.
    if (!file.open() || file.device().write(bytes) != bytes.size() || !file.commit()) {
        printError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

CardBlocks cardBlocks(const CardReadResult &read)
{
    CardBlocks blocks;
    blocks.idm = read.header.idm;
    blocks.pmm = read.header.pmm;
    // Only the records that historyUntilEmpty yields are kept, so blocks.history may hold fewer
    // entries than read.history.
    for (const HistoryRecord &record : historyUntilEmpty(read.history))
        blocks.history.append(record.bytes());
    blocks.greenTicket = read.greenTicket;
    return blocks;
}

} // namespace

int runReadCard(const CommandArguments &args)
{
    AppSettings settings = loadSettings();
    const std::optional<Options> options = parse(args, settings);
    if (!options) {
        printError(QString::fromLatin1(kUsage));
        return 2;
    }

    // Read the claim first: a file that cannot be read should not cost a card read.
    ClaimData claim;
    if (options->claimPath) {
        if (const ClaimFileResult result = loadClaimFile(claim, *options->claimPath); !result) {
            printError(QStringLiteral("cannot read %1: %2").arg(*options->claimPath, result.error));
            return 1;
        }
    }

    ProgressOnStderr progress;
    CardReadTask task(systemPcscApi(), options->libraryPath);
    task.setObserver(&progress);
    const CardAccessResult code = task.readCard(options->seconds);
    if (code != CardAccessResult::Ok) {
        // A timed-out read gets the card-read failure message instead of the message for the
        // access code.
        printError(task.result().timedOut ? cardReadFailureMessage() : cardAccessMessage(code));
        return 1;
    }
    const CardReadResult &read = task.result();
    // The time shown is -1 if the observer never saw the card answer.
    printError(QStringLiteral("read %1 history blocks in %2 ms").arg(read.history.size()).arg(progress.sinceCard()));
    QString text = QStringLiteral("IDm: %1\n").arg(hexUpper(read.header.idm.data(), 8));
    // The balance comes from the first history block; a card with no history prints "none".
    text += read.history.isEmpty() ? QStringLiteral("balance: none\n")
                                   : QStringLiteral("balance: %1\n").arg(HistoryRecord(read.history.first()).balance());
    printOut(text);

    // Every successful read is journalled, also one that goes into no claim.
    const CardBlocks blocks = cardBlocks(read);
    // Journalling comes before the dump and the merge, so a failed dump or an absent --out still
    // leaves the read journalled.
    const std::unique_ptr<CardJournal> journal = journalCardRead(settings, blocks);
    if (options->dumpPath && !writeFile(*options->dumpPath, dumpText(read)))
        return 1;
    if (!options->outPath)
        return 0;

    StderrNotifier notifier;
    // The connection string is --db or the settings' own. The journal key is the --claim path, or
    // the --out path when no claim was given: "--out new.ent" alone keys on new.ent.
    const CardReadOutcome outcome = MergeCardRead(
        claim, blocks, options->connectString.value_or(settings.ConnectStringMdb), settings.dbPassword,
        [&settings](const QString &station) { return settings.LookupVisitDestination(station); }, notifier,
        ReadJournalContext{journal.get(), JournalClaimKey(options->claimPath.value_or(*options->outPath)), {}});
    reportJournalMerge(outcome);
    // The claim is written only after the merge and journal report, and the entries-added count is
    // printed only after saving succeeds.
    if (const ClaimFileResult result = saveClaimFile(claim, *options->outPath); !result) {
        printError(QStringLiteral("cannot write %1: %2").arg(*options->outPath, result.error));
        return 1;
    }
    printError(QStringLiteral("claim written %1 ms after the card answered").arg(progress.sinceCard()));
    printOut(QStringLiteral("entries added: %1\n").arg(outcome.added));
    return 0;
}

} // namespace kesora::cli
