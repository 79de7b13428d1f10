// The card journal after years of use: 100,000 records of 5 cards, kept as a commuter's reads
// keep them (20 records a read, 15 of them new). Measured: keeping one more read, with and
// without opening the journal first as each kesora-cli run does; and a month's trips as claim
// entries (the "カード履歴" dialog's list) and what `journal claim` does with them, named from
// the build's sample station database.
#include "HistoryBlocks.h"
#include "PrivateHome.h"
#include "core/base/Notifier.h"
#include "core/claim/JournalTrips.h"
#include "core/document/ClaimFile.h"
#include "core/journal/CardJournal.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace kesora;

namespace {

constexpr int kCards = 5;
constexpr int kRecordsPerCard = 20000;
constexpr int kReadSize = 20;
constexpr int kNewPerRead = 15;
const QDate kFirstDay(2004, 1, 1); // three records a day from here
const QDate kMonthFrom(2022, 1, 1);
const QDate kMonthTo(2022, 1, 31);

class QuietNotifier final : public Notifier
{
public:
    void warning(const QString &) override { }
};

Idm cardIdm(int card)
{
    return Idm{0x01, 0x01, 0x12, 0x12, 0x00, 0x00, 0x00, std::uint8_t(card + 1)};
}

// Record `serial` of a card: a trip between two stations of the sample database.
Block record(int serial)
{
    const QDate day = kFirstDay.addDays(serial / 3);
    const bool out = serial % 2 == 0;
    return test::makeBlock({.p6 = 1,
                            .p7 = out ? 1 : 7,
                            .p8 = 1,
                            .p9 = out ? 7 : 1,
                            .balance = 50000 - serial % 250 * 170,
                            .serial = serial,
                            .date = ((day.year() - 2000) << 9) | (day.month() << 5) | day.day()});
}

// The read that ends with `last`: records last - 19 .. last, newest first.
JournalRead readUpTo(int card, int last)
{
    JournalRead read;
    read.idm = cardIdm(card);
    read.readAt = 1700000000 + last;
    for (int serial = last; serial > last - kReadSize; --serial)
        read.history.append(record(serial));
    return read;
}

struct Fixture
{
    QString path;
    QString stations;
    std::unique_ptr<CardJournal> journal = std::make_unique<CardJournal>();
    int nextLast = kRecordsPerCard; // the last serial of card 0 so far

    explicit Fixture(const QString &folder)
        : path(folder + QStringLiteral("/Journal.sqlite"))
        , stations(QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;")
                       .arg(QStringLiteral(KESORA_BUILD_DATA_DIR "/KesoraStn.db")))
    {
        QElapsedTimer timer;
        timer.start();
        if (!journal->open(path)) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
            std::exit(1);
        }
        for (int card = 0; card < kCards; ++card) {
            for (int last = kReadSize; last <= kRecordsPerCard; last += kNewPerRead)
                journal->recordRead(readUpTo(card, last));
        }
        std::fprintf(stderr, "journal of %d records built in %lld ms\n", int(journal->records({}).size()),
                     qint64(timer.elapsed()));
    }
};

Fixture *g_fixture = nullptr;

void BM_KeepARead(benchmark::State &state)
{
    Fixture &f = *g_fixture;
    for (auto _ : state) {
        f.nextLast += kNewPerRead;
        benchmark::DoNotOptimize(f.journal->recordRead(readUpTo(0, f.nextLast)));
    }
}

// What a kesora-cli read does: open the journal (checking its tables), then keep the read.
void BM_OpenAndKeepARead(benchmark::State &state)
{
    Fixture &f = *g_fixture;
    for (auto _ : state) {
        CardJournal journal;
        journal.open(f.path);
        f.nextLast += kNewPerRead;
        benchmark::DoNotOptimize(journal.recordRead(readUpTo(0, f.nextLast)));
    }
}

// A month's trips as claim entries: of every card (0) or of one card (1).
void BM_MonthTrips(benchmark::State &state)
{
    Fixture &f = *g_fixture;
    JournalFilter filter{.from = kMonthFrom, .to = kMonthTo};
    if (state.range(0) == 1)
        filter.idm = cardIdm(2);
    QuietNotifier notifier;
    qsizetype trips = 0;
    for (auto _ : state)
        trips = JournalTrips(*f.journal, filter, f.stations, QString(), {}, notifier).size();
    state.counters["trips"] = double(trips);
}

// `journal claim` after its start: open the journal, the month's trips of every card into a new
// claim, the claim saved.
void BM_JournalClaim(benchmark::State &state)
{
    Fixture &f = *g_fixture;
    const QString out = QFileInfo(f.path).dir().filePath(QStringLiteral("claim.ent"));
    QuietNotifier notifier;
    for (auto _ : state) {
        CardJournal journal;
        journal.open(f.path);
        ClaimData claim;
        AddJournalTrips(
            claim, JournalTrips(journal, {.from = kMonthFrom, .to = kMonthTo}, f.stations, QString(), {}, notifier));
        saveClaimFile(claim, out);
    }
}

} // namespace

BENCHMARK(BM_KeepARead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndKeepARead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthTrips)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalClaim)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    const bench::PrivateHome home;
    if (!home.isValid())
        return 1;
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Asia/Tokyo");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture fixture(home.folder(QStringLiteral("journal")));
    g_fixture = &fixture;
    benchmark::RunSpecifiedBenchmarks();
    g_fixture = nullptr;
    return 0;
}
