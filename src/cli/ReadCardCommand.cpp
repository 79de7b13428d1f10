#include "CliCommand.h"
#include "CliIo.h"
#include "card/CPasoriMod.h"
#include "card/CardReadObserver.h"
#include "card/CardReadTask.h"
#include "document/ClaimData.h"

#include <QElapsedTimer>
#include <QSaveFile>

#include <optional>

namespace kesora::cli {

namespace {

const char kUsage[] = "usage: kesora-cli read-card [--seconds N] [--dump FILE] [--out OUT.ent] "
                      "[--claim IN.ent] [--db CONNSTR] [--felica-library PATH]";
constexpr int kDefaultSeconds = 5; // the PollingTime default

struct Options
{
    int seconds = kDefaultSeconds;
    QString dumpPath;
    QString outPath;
    QString claimPath;
    QString connectString;
    QString libraryPath = defaultFelicaLibraryPath();
};

std::optional<Options> parse(const QStringList &args)
{
    Options options;
    for (int i = 0; i < args.size(); ++i) {
        const QString &name = args[i];
        if (i + 1 >= args.size())
            return std::nullopt;
        const QString value = args[++i];
        if (name == u"--seconds") {
            bool ok = false;
            options.seconds = value.toInt(&ok);
            if (!ok || options.seconds < 0)
                return std::nullopt;
        } else if (name == u"--dump") {
            options.dumpPath = value;
        } else if (name == u"--out") {
            options.outPath = value;
        } else if (name == u"--claim") {
            options.claimPath = value;
        } else if (name == u"--db") {
            options.connectString = value;
        } else if (name == u"--felica-library") {
            options.libraryPath = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

/// Tells the person at the terminal when to lay the card down.
class ProgressOnStderr final : public CardReadObserver
{
public:
    void readerShown(const QString &readerName) override
    {
        printError(QStringLiteral("reader: %1").arg(readerName));
    }
    void detectionStarted(int ticks) override
    {
        printError(QStringLiteral("カード検出中… (%1 s)").arg(ticks / 2));
    }
    void cardFound() override
    {
        if (!m_sinceCard.isValid())
            m_sinceCard.start();
        printError(QStringLiteral("カード読込中…"));
    }
    /// Milliseconds from the first answer of the card until now.
    qint64 sinceCard() const { return m_sinceCard.isValid() ? m_sinceCard.elapsed() : -1; }

private:
    QElapsedTimer m_sinceCard;
};

QByteArray dumpText(const CardReadResult &read)
{
    auto hex = [](const auto &bytes) {
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())).toHex(' ').toUpper();
    };
    QByteArray text;
    text += "# IDm " + hex(read.header.idm) + "\n";
    text += "# PMm " + hex(read.header.pmm) + "\n";
    text += "# system code " + QByteArray::number(read.systemCode, 16).rightJustified(4, '0').toUpper() + "\n";
    text += "# green ticket " + hex(read.greenTicket) + "\n";
    for (const Block &block : read.history)
        text += hex(block) + "\n";
    return text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        printError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

/// Turns the blocks read into entries of the claim and returns how many were added.
/// The history conversion is not part of this build yet; this is where it is called.
std::optional<int> convert(const CardReadResult &read, ClaimData &claim, const QString &connectString,
                           QString *error)
{
    Q_UNUSED(read);
    Q_UNUSED(claim);
    Q_UNUSED(connectString);
    *error = QStringLiteral("--out needs the history conversion, which this build does not have yet");
    return std::nullopt;
}

} // namespace

int runReadCard(const QStringList &args)
{
    const std::optional<Options> options = parse(args);
    if (!options) {
        printError(QString::fromLatin1(kUsage));
        return 2;
    }

    ProgressOnStderr progress;
    CardReadTask task(systemPcscApi(), options->libraryPath);
    task.setObserver(&progress);
    const int code = task.ReadCard(options->seconds);
    if (code != CardAccessOk) {
        printError(task.result().timedOut ? cardReadFailureMessage() : cardAccessMessage(code));
        return 1;
    }
    const CardReadResult &read = task.result();
    printError(QStringLiteral("read %1 history blocks in %2 ms").arg(read.history.size()).arg(progress.sinceCard()));
    QString text = QStringLiteral("IDm: %1\n").arg(hexUpper(read.header.idm.data(), 8));
    text += read.history.isEmpty() ? QStringLiteral("balance: none\n")
                                   : QStringLiteral("balance: %1\n").arg(HistoryRecord(read.history.first()).balance());
    printOut(text);

    if (!options->dumpPath.isEmpty() && !writeFile(options->dumpPath, dumpText(read)))
        return 1;
    if (options->outPath.isEmpty())
        return 0;

    ClaimData claim;
    QString error;
    const std::optional<int> added = convert(read, claim, options->connectString, &error);
    if (!added) {
        printError(error);
        return 1;
    }
    printOut(QStringLiteral("entries added: %1\n").arg(*added));
    return 0;
}

} // namespace kesora::cli
