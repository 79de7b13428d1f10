// The card journal's dialog over a journal of 100,000 records on 5 cards: from opening it to its
// first paint, with the trips of the card read last in this month named from a station
// database.
#include "PrivateHome.h"
#include "gui/card/CCardJournalDlg.h"
#include "gui/common/MessageBox.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/AppSettings.h"
#include "core/journal/CardJournal.h"

#include <QApplication>
#include <QDate>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>

using namespace kesora;

namespace {

// The journal holds 5 × 20,000 = 100,000 records. makeJournal writes them one card after another.
constexpr int kCards = 5;
constexpr int kRecordsPerCard = 20'000;
constexpr int kTripsPerDay = 6; // a commuter who changes trains: the month holds about 180
// trip keeps every line number in 1..kLines and every station number in 1..kStationsPerLine. So
// each record names one of the 40 × 50 = 2,000 rows that makeStationDb writes.
constexpr int kLines = 40;
constexpr int kStationsPerLine = 50;

const char *const kSchema = "CREATE TABLE Company (Code INTEGER PRIMARY KEY, Name TEXT, Abbreviation TEXT);"
                            "CREATE TABLE StationCode (AreaCode INTEGER, LineCode INTEGER, StationCode INTEGER, "
                            "CompanyCode INTEGER, LineName TEXT, StationName TEXT, Latitude DOUBLE, Longitude DOUBLE, "
                            "Number TEXT, Note TEXT, PRIMARY KEY (AreaCode, LineCode, StationCode));"
                            "INSERT INTO Company VALUES (1, '東日本旅客鉄道', '東日本旅客鉄道');";

/// A station database of kLines lines with kStationsPerLine stations each; its connect string.
QString makeStationDb(const QString &path)
{
    const QByteArray file = path.toUtf8();
    sqlite3 *db = nullptr;
    sqlite3_open(file.constData(), &db);
    sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    // One transaction wraps all 2,000 inserts, so SQLite commits once instead of once per row.
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO StationCode VALUES (0, ?, ?, 1, '山手線', ?, 35.69, 139.70, 'JY17', NULL);", -1,
                       &insert, nullptr);
    for (int line = 1; line <= kLines; ++line) {
        for (int station = 1; station <= kStationsPerLine; ++station) {
            sqlite3_bind_int(insert, 1, line);
            sqlite3_bind_int(insert, 2, station);
            const QByteArray name = QStringLiteral("駅%1-%2").arg(line).arg(station).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, because name is destroyed at the end of
            // each pass.
            sqlite3_bind_text(insert, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // Resetting lets the prepared insert run again, and the next pass overwrites all three
            // bindings.
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(path);
}

/// A gate passage of a card: record n of it (0 the oldest), the newest ones today.
Block trip(int n)
{
    // Six records share each day, counted back from today. For example, n = 19999 to 19994 fall on
    // today, n = 19993 falls on the day before, and n = 0 lies 3,333 days back.
    const QDate date = QDate::currentDate().addDays(-((kRecordsPerCard - 1 - n) / kTripsPerDay));
    Block block{};
    block[0] = 0x16;
    block[1] = 0x01;
    // The date is packed into 16 bits: the years since 2000 from bit 9 up, the month in bits 5–8
    // and the day in bits 0–4. Bytes 4 and 5 hold it high byte first.
    const int word = ((date.year() - 2000) << 9) | (date.month() << 5) | date.day();
    block[4] = std::uint8_t(word >> 8);
    block[5] = std::uint8_t(word & 0xFF);
    block[6] = std::uint8_t(1 + n % kLines);
    block[7] = std::uint8_t(1 + n % kStationsPerLine);
    block[8] = std::uint8_t(1 + (n * 7) % kLines);
    block[9] = std::uint8_t(1 + (n * 13) % kStationsPerLine);
    // The balance runs from 20,000 down to 5,150 in steps of 150 and repeats every 100 records.
    // Bytes 10 and 11 hold it low byte first.
    const int balance = 20000 - (n % 100) * 150;
    block[10] = std::uint8_t(balance & 0xFF);
    block[11] = std::uint8_t(balance >> 8);
    // Bytes 13 and 14 hold n + 1 high byte first. Its largest value, 20,000, fits in 16 bits.
    block[13] = std::uint8_t((n + 1) >> 8);
    block[14] = std::uint8_t((n + 1) & 0xFF);
    return block;
}

/// The journal: each card read in reads of 20 records, the last card read last.
bool makeJournal(const QString &path)
{
    CardJournal journal;
    if (!journal.open(path))
        return false;
    for (int card = 0; card < kCards; ++card) {
        JournalRead read;
        read.idm = {0x01, 0x01, 0x12, 0x00, 0x00, 0x00, 0x00, std::uint8_t(card)};
        // Each card gives 1,000 reads of 20 records, and no two reads overlap.
        for (int first = 0; first < kRecordsPerCard; first += 20) {
            read.history.clear();
            for (int n = first + 19; n >= first; --n) // newest first, as a card gives them
                read.history.append(trip(n));
            // readAt grows with card and first, so card 4's reads come last. Its final read has
            // readAt = 4 × 20,000 + 19,980 = 99,980.
            read.readAt = qint64(card) * kRecordsPerCard + first;
            // A negative result from recordRead stops the build and leaves the fixture not ready.
            if (journal.recordRead(read) < 0)
                return false;
        }
    }
    return true;
}

struct Fixture
{
    // Members are built in declaration order, so settings exists before doc takes it. The body
    // then fills in the settings and builds both databases.
    Fixture(const QString &folder)
        : journalPath(folder + QStringLiteral("/Journal.sqlite"))
    {
        settings.Journal = 1;
        settings.DefaultPath = folder;
        settings.ConnectStringMdb = makeStationDb(folder + QStringLiteral("/stations.db"));
        doc.setFirstNewDocumentLoader([] {});
        doc.onNewDocument();
        ready = makeJournal(journalPath);
    }

    QString journalPath;
    AppSettings settings;
    CNorvaneDoc doc{settings};
    // ready stays false when the journal could not be opened or written, and the benchmark then
    // skips with an error.
    bool ready = false;
};

// main sets this only while the benchmarks run and clears it before the fixture is destroyed.
Fixture *g_fixture = nullptr;

void BM_CardJournalDialogFirstPaint(benchmark::State &state)
{
    Fixture &f = *g_fixture;
    if (!f.ready) {
        state.SkipWithError("the journal could not be written");
        return;
    }
    int trips = 0;
    for (auto _ : state) {
        // A fresh dialog is made each pass and destroyed at its end, so every iteration times the
        // path from opening the journal to the first paint.
        CCardJournalDlg dialog(f.doc, nullptr, f.journalPath);
        dialog.show();
        // repaint paints at once, and processEvents then handles what showing and painting queued.
        dialog.repaint();
        QApplication::processEvents();
        // Only the row count from the last pass is kept, for the counter.
        trips = dialog.tripList()->model()->rowCount();
    }
    state.counters["cards"] = kCards;
    state.counters["trips shown"] = trips;
}
BENCHMARK(BM_CardJournalDialogFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The private home is made before the application object and outlives it.
    const bench::PrivateHome home;
    if (!home.isValid())
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Every message box is answered Ok at once, so none waits for a user.
    MessageBox::setAnswerer([](const QString &, QMessageBox::Icon) { return QMessageBox::Ok; });
    {
        // The fixture lives inside this block, so its dialog's document and settings are gone
        // before app is destroyed.
        const auto fixture = std::make_unique<Fixture>(home.folder(QStringLiteral("journal")));
        g_fixture = fixture.get();
        benchmark::RunSpecifiedBenchmarks();
        g_fixture = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
