// The card journal through the real kesora-cli: the journal commands on what reads kept, reads
// from two processes at once, a writer killed half-way, a damaged journal. Each test has its own
// HOME, so its own journal.
#include "HistoryBlocks.h"
#include "TestFiles.h"
#include "core/base/LocalTime.h"
#include "core/document/ClaimFile.h"
#include "core/document/SystemSettingsStore.h"
#include "core/journal/CardJournal.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

using namespace kesora;

namespace {

// The IDm in the sixteen hex digits `--idm` takes; the first test asks `journal list --card` for
// it in lower case and still expects it back in this upper-case form.
const QString kCardA = QStringLiteral("010112123456789A");
const QString kCardB = QStringLiteral("0101121290000002"); // listed after card A
constexpr int kWaitMs = 60000;                             // generous: a loaded machine

// What one CLI run left behind: its exit status and everything it wrote to standard output and
// standard error, collected once the process has been waited for.
struct Result
{
    int status; // -1 when it crashed or hung
    // A JSON array or a table for `journal` commands, a JSON object with `added` for `convert`;
    // each test parses it as the command it ran dictates.
    QByteArray out;
    // Holds the Japanese progress messages that tests search for, such as how many records the
    // journal kept.
    QByteArray err;
};

// Trips from 新宿 to 代々木 with serials first..last as a card gives them (newest first); trip n
// is on n April 2022 (or on 15 April from serial 31 on) and leaves 5000 - 10 n on the card.
QByteArray historyText(int first, int last)
{
    QByteArray text;
    // Counting down from last puts the newest trip on the first line, the order a card gives;
    // historyText(1, 3) yields the lines for serials 3, 2 and 1.
    for (int serial = last; serial >= first; --serial) {
        // The p6..p9 bytes are the line and station-order codes of the two rows of stations.csv
        // written in SetUp, so the database names both ends; each serial lowers the balance by 10,
        // which is where the fare of 10 in later checks comes from.
        const Block block = test::makeBlock({.p6 = 0x25,
                                             .p7 = 0x0A,
                                             .p8 = 0x25,
                                             .p9 = 0x0B,
                                             .balance = 5000 - 10 * serial,
                                             .serial = serial,
                                             .date = serial <= 30 ? 0x2C80 + serial : 0x2C8F});
        // Each block goes out as one line of lowercase hex, the form `convert --history -` reads
        // from standard input.
        text += QByteArray(reinterpret_cast<const char *>(block.data()), int(block.size())).toHex() + '\n';
    }
    return text;
}

// Waits for the process and collects its output; an exit by signal or crash is reported as status
// -1 so tests can tell it from any exit code the CLI returns.
Result finished(QProcess &process)
{
    process.waitForFinished(kWaitMs);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// Every test starts from a fresh temporary HOME with the XDG data and config directories inside
// it, a settings file naming that HOME as DefaultPath, and a station database built by the CLI
// itself; all runs go through start() so they share this environment and these settings.
class JournalCli : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The CLI derives the journal location from these variables, so pointing them into the
        // temporary HOME keeps each test's journal apart and makes journalPath() predictable.
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(".local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(".config"));
        // Flushed before the first run, because start() hands this file to every CLI invocation
        // with `--settings`.
        SystemSettingsStore store(path("settings.ini"));
        store.writeText(QStringLiteral("DefaultPath"), home.path());
        ASSERT_TRUE(store.flush());

        test::writeAll(path("stations.csv"),
                       "地区コード(16進),線区コード(16進),駅順コード(16進),会社名,線区名,駅名\n"
                       "0,25,A,東日本旅客鉄道,山手線,新宿\n"
                       "0,25,B,東日本旅客鉄道,山手線,代々木\n");
        // Building the database is itself a CLI run, so a failure here aborts the test before any
        // journal command is tried.
        const Result built = run({QStringLiteral("stationdb"), QStringLiteral("build"), QStringLiteral("--out"),
                                  path("stations.db"), QStringLiteral("--stations"), path("stations.csv")});
        ASSERT_EQ(built.status, 0) << built.err.constData();
    }

    QString path(const char *name) const { return home.filePath(QString::fromUtf8(name)); }
    // Where the CLI is expected to put the journal under XDG_DATA_HOME; tests check that it is
    // absent, corrupt it, or open it directly with CardJournal.
    QString journalPath() const { return path(".local/share/Halvex/ケソラ/Stanvel/Journal.sqlite"); }
    QString stations() const
    {
        // Passed as `--db`: a connection string to the stations.db built in SetUp rather than a
        // bare path.
        return QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(path("stations.db"));
    }

    // Every run gets `--settings`, the test environment and HOME as working directory; an empty
    // settings argument means the shared settings.ini, while a test can pass another file to
    // switch the journal off.
    void start(QProcess &process, QStringList args, const QByteArray &input = {},
               const QString &settings = QString()) const
    {
        args << QStringLiteral("--settings") << (settings.isEmpty() ? path("settings.ini") : settings);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.start(QStringLiteral(KESORA_CLI_PATH), args);
        // Closing the write channel after the input gives the CLI end of file on standard input,
        // so a read from `-` ends instead of waiting for more.
        process.write(input);
        process.closeWriteChannel();
    }

    // Starts and waits in one call; the concurrent test calls start() and finished() separately
    // instead so two processes can overlap.
    Result run(const QStringList &args, const QByteArray &input = {}, const QString &settings = QString()) const
    {
        QProcess process;
        start(process, args, input, settings);
        return finished(process);
    }

    // A read of the card holding the trips first..last, as `convert` of its blocks with its IDm.
    QStringList readArgs(const QString &card, const QString &out, const QString &claim = QString()) const
    {
        // `--history -` makes convert take the blocks from standard input, where read() pipes
        // historyText; `--out` is the claim file written.
        QStringList args{QStringLiteral("convert"),
                         QStringLiteral("--history"),
                         QStringLiteral("-"),
                         QStringLiteral("--idm"),
                         card,
                         QStringLiteral("--out"),
                         out,
                         QStringLiteral("--db"),
                         stations()};
        // With a claim the read goes into that existing file; passing the same path as out and
        // claim updates it in place.
        if (!claim.isEmpty())
            args << QStringLiteral("--claim") << claim;
        return args;
    }
    Result read(const QString &card, int first, int last, const QString &out, const QString &claim = QString()) const
    {
        return run(readArgs(card, out, claim), historyText(first, last));
    }

    // Failures are EXPECT rather than ASSERT so the caller gets an empty array back and carries
    // on; QJsonDocument::array() is empty when the output is not an array.
    QJsonArray json(const QStringList &args) const
    {
        const Result r = run(args);
        EXPECT_EQ(r.status, 0) << r.err.constData();
        const QJsonDocument document = QJsonDocument::fromJson(r.out);
        EXPECT_TRUE(document.isArray()) << r.out.constData();
        return document.array();
    }

    // Returns whatever was loaded even when loading fails, after recording the failure with the
    // file name.
    static ClaimData load(const QString &file)
    {
        ClaimData claim;
        EXPECT_TRUE(loadClaimFile(claim, file)) << file.toStdString();
        return claim;
    }

    // Removed with everything in it, journal included, when the fixture is destroyed at the end of
    // the test.
    QTemporaryDir home;
    QProcessEnvironment environment;
};

TEST_F(JournalCli, CardsAndRecordsOfWhatReadsKeptByCardAndPeriod)
{
    // Nothing read yet: no cards, and looking makes no journal.
    EXPECT_TRUE(json({QStringLiteral("journal"), QStringLiteral("cards"), QStringLiteral("--json")}).isEmpty());
    // Listing cards must not create the journal file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(journalPath()));

    // before and after bracket the three reads, so every lastReadAt and readAt must fall between
    // them.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const Result first = read(kCardA, 1, 10, path("a.ent"));
    ASSERT_EQ(first.status, 0) << first.err.constData();
    EXPECT_TRUE(QString::fromUtf8(first.err).contains(u"履歴 10件を保存しました")) << first.err.constData();
    // Serials 6 to 10 are already in the journal from the first read, so only 11 to 15 are new:
    // five records.
    const Result overlapping = read(kCardA, 6, 15, path("a.ent"));
    EXPECT_TRUE(QString::fromUtf8(overlapping.err).contains(u"履歴 5件を保存しました")) << overlapping.err.constData();
    ASSERT_EQ(read(kCardB, 1, 3, path("b.ent")).status, 0);
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    const QJsonArray cards = json({QStringLiteral("journal"), QStringLiteral("cards"), QStringLiteral("--json")});
    // Card A comes first; its 15 records are the union of 1..10 and 6..15, and its last balance is
    // that of serial 15, 5000 - 150.
    ASSERT_EQ(cards.size(), 2);
    const QJsonObject a = cards[0].toObject();
    EXPECT_EQ(a[u"idm"].toString(), kCardA);
    EXPECT_EQ(a[u"recordCount"].toInt(), 15);
    EXPECT_EQ(a[u"firstDate"].toString(), u"2022-04-01");
    EXPECT_EQ(a[u"lastDate"].toString(), u"2022-04-15");
    EXPECT_EQ(a[u"lastBalance"].toInt(), 5000 - 150);
    EXPECT_GE(a[u"lastReadAt"].toInteger(), before);
    EXPECT_LE(a[u"lastReadAt"].toInteger(), after);
    EXPECT_EQ(cards[1].toObject()[u"idm"].toString(), kCardB);
    EXPECT_EQ(cards[1].toObject()[u"recordCount"].toInt(), 3);

    // One card, four days: the oldest of them priced from the record before it.
    const QJsonArray period
        = json({QStringLiteral("journal"), QStringLiteral("list"), QStringLiteral("--json"), QStringLiteral("--card"),
                kCardA.toLower(), QStringLiteral("--from"), QStringLiteral("2022-04-05"), QStringLiteral("--to"),
                QStringLiteral("2022-04-08"), QStringLiteral("--db"), stations()});
    // Serials 5 to 8 fall on 5 to 8 April, so four records; the lower-case card given to `--card`
    // still matches.
    ASSERT_EQ(period.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject r = period[i].toObject();
        const int serial = 5 + i;
        EXPECT_EQ(r[u"idm"].toString(), kCardA);
        EXPECT_EQ(r[u"serial"].toInt(), serial);
        EXPECT_EQ(r[u"dateTime"].toInteger(), *makeLocalTime(2022, 4, serial));
        EXPECT_EQ(r[u"balance"].toInt(), 5000 - 10 * serial);
        // toInt(-1) makes a null fare fail; serial 5's fare of 10 comes from serial 4 in the
        // journal, outside the period.
        EXPECT_EQ(r[u"fare"].toInt(-1), 10);
        EXPECT_EQ(r[u"layout"].toString(), u"rail");
        EXPECT_EQ(r[u"entryLineCode"].toInt(), 0x25);
        EXPECT_EQ(r[u"entryStationCode"].toInt(), 0x0A);
        EXPECT_EQ(r[u"entryStationName"].toString(), u"新宿");
        EXPECT_EQ(r[u"exitStationCode"].toInt(), 0x0B);
        EXPECT_EQ(r[u"exitStationName"].toString(), u"代々木");
        EXPECT_GE(r[u"readAt"].toInteger(), before);
        // Nothing has been printed yet, so printedAt stays null.
        EXPECT_TRUE(r[u"printedAt"].isNull());
    }

    // Every card, every day: card by card, oldest first; the first record of a card has no
    // fare, and without a database there are no names.
    const Result all = run({QStringLiteral("journal"), QStringLiteral("list"), QStringLiteral("--json"),
                            QStringLiteral("--db"), QStringLiteral("Driver=none")});
    ASSERT_EQ(all.status, 0);
    // A Driver=none database is reported on standard error once for the whole listing, not per
    // record.
    EXPECT_EQ(all.err.count('\n'), 1) << all.err.constData(); // the database, once
    const QJsonArray records = QJsonDocument::fromJson(all.out).array();
    // 15 records of card A then 3 of card B; index 10 is serial 11 and index 15 is card B's first
    // record.
    ASSERT_EQ(records.size(), 18);
    EXPECT_EQ(records[0].toObject()[u"serial"].toInt(), 1);
    // Serial 1 has no earlier record anywhere in the journal, so its fare is null rather than 0.
    EXPECT_TRUE(records[0].toObject()[u"fare"].isNull());
    EXPECT_EQ(records[10].toObject()[u"fare"].toInt(), 10); // serial 11: the second read saw 10
    EXPECT_TRUE(records[10].toObject()[u"entryStationName"].isNull());
    EXPECT_EQ(records[15].toObject()[u"idm"].toString(), kCardB);
    EXPECT_TRUE(records[15].toObject()[u"fare"].isNull());

    // The table has a line per record.
    const Result table = run({QStringLiteral("journal"), QStringLiteral("list"), QStringLiteral("--card"), kCardB,
                              QStringLiteral("--db"), stations()});
    ASSERT_EQ(table.status, 0);
    // Without `--json` the table has one line per record and no others: three lines for card B's
    // three records.
    EXPECT_EQ(table.out.count('\n'), 3) << table.out.constData();
    EXPECT_TRUE(table.out.contains("新宿 - 代々木")) << table.out.constData();
}

TEST_F(JournalCli, AClaimFromThePeriodIsWhatAReadOfItsRecordsGivesWithTheJournalsFares)
{
    // Journal afterwards: card A serials 1 to 15, card B serials 1 to 3.
    ASSERT_EQ(read(kCardA, 1, 10, path("a.ent")).status, 0);
    ASSERT_EQ(read(kCardA, 6, 15, path("a.ent")).status, 0);
    ASSERT_EQ(read(kCardB, 1, 3, path("b.ent")).status, 0);

    // A card that holds exactly the trips of 5 to 12 April, read with the journal off: its
    // oldest trip has no fare, and the journal keeps nothing of the read.
    SystemSettingsStore off(path("off.ini"));
    // Journal set to 0 in a separate settings file; reads given this file neither write the
    // journal nor price from it.
    off.writeNumber(QStringLiteral("Journal"), 0);
    ASSERT_TRUE(off.flush());
    // Serials 5 to 12 alone: serial 5 has no earlier trip in the read, so it gets fare 0 and stays
    // unticked.
    const Result byRead = run(readArgs(kCardA, path("read.ent")), historyText(5, 12), path("off.ini"));
    ASSERT_EQ(byRead.status, 0) << byRead.err.constData();
    EXPECT_FALSE(QString::fromUtf8(byRead.err).contains(u"履歴")) << byRead.err.constData();
    // A third card read with the journal off must not appear, so the card count stays at two.
    ASSERT_EQ(
        run(readArgs(QStringLiteral("0101121200000003"), path("c.ent")), historyText(1, 2), path("off.ini")).status, 0);
    EXPECT_EQ(json({QStringLiteral("journal"), QStringLiteral("cards"), QStringLiteral("--json")}).size(), 2);

    const Result claimed = run({QStringLiteral("journal"), QStringLiteral("claim"), QStringLiteral("--from"),
                                QStringLiteral("2022-04-05"), QStringLiteral("--to"), QStringLiteral("2022-04-12"),
                                QStringLiteral("--card"), kCardA, QStringLiteral("--out"), path("journal.ent"),
                                QStringLiteral("--db"), stations()});
    ASSERT_EQ(claimed.status, 0) << claimed.err.constData();
    // Serials 5 to 12 of card A: eight entries.
    EXPECT_EQ(claimed.out, "entries added: 8\n");
    const ClaimData expected = load(path("read.ent"));
    const ClaimData fromJournal = load(path("journal.ent"));
    ASSERT_EQ(fromJournal.entries.size(), 8);
    ASSERT_EQ(expected.entries.size(), 8);
    // The only difference from the plain read: the journal knows serial 4, so the oldest entry
    // gets fare 10 and is ticked.
    EXPECT_EQ(expected.entries[0]->fare, 0);
    EXPECT_EQ(expected.entries[0]->claim, 0);
    EXPECT_EQ(fromJournal.entries[0]->fare, 10);
    EXPECT_EQ(fromJournal.entries[0]->claim, 1);
    EXPECT_EQ(fromJournal.entries[0]->exitStation.stationName, u"代々木");
    // Every other entry must equal the one the plain read produced, field for field.
    for (qsizetype i = 1; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*fromJournal.entries[i], *expected.entries[i]);
    }

    // Into that claim again with the whole month and every card: only what it lacks.
    const Result more = run({QStringLiteral("journal"), QStringLiteral("claim"), QStringLiteral("--from"),
                             QStringLiteral("2022-04-01"), QStringLiteral("--to"), QStringLiteral("2022-04-30"),
                             QStringLiteral("--claim"), path("journal.ent"), QStringLiteral("--out"), path("month.ent"),
                             QStringLiteral("--db"), stations()});
    ASSERT_EQ(more.status, 0) << more.err.constData();
    EXPECT_EQ(more.out, "entries added: 10\n"); // 7 more of card A, 3 of card B
    // The 8 entries taken over from journal.ent plus the 10 added.
    EXPECT_EQ(load(path("month.ent")).entries.size(), 18);

    // A claim that cannot be read: nothing written.
    test::writeAll(path("broken.ent"), "not a claim");
    // No --db here; the unreadable claim alone must make the command fail.
    const Result refused
        = run({QStringLiteral("journal"), QStringLiteral("claim"), QStringLiteral("--from"),
               QStringLiteral("2022-04-01"), QStringLiteral("--to"), QStringLiteral("2022-04-30"),
               QStringLiteral("--claim"), path("broken.ent"), QStringLiteral("--out"), path("none.ent")});
    // Status 1 with the file named on standard error, and no output file created at all.
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("broken.ent")) << refused.err.constData();
    EXPECT_FALSE(QFileInfo::exists(path("none.ent")));
}

TEST_F(JournalCli, TripsOfAPrintedCopyComeUntickedIntoLaterClaims)
{
    // Serials 1 to 5 of card A into a fresh claim that is then recorded as printed.
    ASSERT_EQ(read(kCardA, 1, 5, path("printed.ent")).status, 0);
    // before and after bracket `history add`, which is what sets printedAt in the journal.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const Result added = run({QStringLiteral("history"), QStringLiteral("add"), path("printed.ent")});
    ASSERT_EQ(added.status, 0) << added.err.constData();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    // The printed trips are the ticked entries of the claim; serial 1 has no fare and so is not
    // among them.
    QSet<int> printed;
    for (const EntryPtr &e : load(path("printed.ent")).entries) {
        if (e->claim)
            printed.insert(e->serial);
    }
    ASSERT_FALSE(printed.isEmpty());

    // Only ticked entries of the printed claim carry a printedAt, and it lies within the bracket;
    // all others stay null.
    for (const QJsonValue value : json({QStringLiteral("journal"), QStringLiteral("list"), QStringLiteral("--json"),
                                        QStringLiteral("--db"), stations()})) {
        const QJsonObject r = value.toObject();
        SCOPED_TRACE(r[u"serial"].toInt());
        if (printed.contains(r[u"serial"].toInt())) {
            EXPECT_GE(r[u"printedAt"].toInteger(), before);
            EXPECT_LE(r[u"printedAt"].toInteger(), after);
        } else {
            EXPECT_TRUE(r[u"printedAt"].isNull());
        }
    }

    // A later read into a new claim, and a claim from the journal: printed trips unticked.
    const Result again = read(kCardA, 3, 8, path("again.ent"));
    ASSERT_EQ(again.status, 0);
    EXPECT_TRUE(QString::fromUtf8(again.err).contains(u"件は印刷済みのためチェックを外しました"))
        << again.err.constData();
    // No --card: the whole month of every card, which here is card A serials 1 to 8, hence eight
    // entries and a second line counting the printed ones.
    const Result claimed = run({QStringLiteral("journal"), QStringLiteral("claim"), QStringLiteral("--from"),
                                QStringLiteral("2022-04-01"), QStringLiteral("--to"), QStringLiteral("2022-04-30"),
                                QStringLiteral("--out"), path("journal.ent"), QStringLiteral("--db"), stations()});
    ASSERT_EQ(claimed.status, 0) << claimed.err.constData();
    EXPECT_EQ(claimed.out,
              QStringLiteral("entries added: 8\nprinted before, added unticked: %1\n").arg(printed.size()).toUtf8());
    // In both the read's claim and the journal's claim, an entry is ticked exactly when it was not
    // printed and is not serial 1.
    for (const char *file : {"again.ent", "journal.ent"}) {
        for (const EntryPtr &e : load(path(file)).entries) {
            SCOPED_TRACE(testing::Message() << file << " serial " << e->serial);
            // The card's first trip has no fare known anywhere: unticked like a fare of 0.
            EXPECT_EQ(e->claim, printed.contains(e->serial) || e->serial == 1 ? 0 : 1);
        }
    }
}

TEST_F(JournalCli, ATripDeletedFromAClaimIsNotReadBackIntoItButTheJournalBringsItBack)
{
    const QString file = path("claim.ent");
    // Five entries; the third of them is then removed from the file and remembered as deleted for
    // this claim.
    ASSERT_EQ(read(kCardA, 1, 5, file).status, 0);
    ClaimData claim = load(file);
    const EntryPtr deleted = claim.entries.takeAt(2);
    ASSERT_TRUE(saveClaimFile(claim, file));
    {
        CardJournal journal; // as the window does when the user deletes the entry
        ASSERT_TRUE(journal.open(journalPath()));
        // The CardJournal goes out of scope when this block ends, before the CLI opens the same
        // file.
        ASSERT_TRUE(journal.rememberDeleted(JournalClaimKey(file), {TripKeyOf(*deleted)}, 1));
    }

    // Serials 1 to 7 into the same file: 6 and 7 are added, the deleted trip is refused with a
    // message, leaving six entries.
    const Result reread = read(kCardA, 1, 7, file, file);
    ASSERT_EQ(reread.status, 0) << reread.err.constData();
    EXPECT_TRUE(QString::fromUtf8(reread.err).contains(u"1件は削除済みのため追加しませんでした"))
        << reread.err.constData();
    EXPECT_EQ(load(file).entries.size(), 6);
    // Another claim of the same card gets it.
    EXPECT_EQ(QJsonDocument::fromJson(read(kCardA, 1, 7, path("other.ent")).out).object()[u"added"].toInt(), 7);

    // The journal claim into the same file adds the deleted trip back: one entry, seven in all.
    const Result back = run({QStringLiteral("journal"), QStringLiteral("claim"), QStringLiteral("--from"),
                             QStringLiteral("2022-04-01"), QStringLiteral("--to"), QStringLiteral("2022-04-30"),
                             QStringLiteral("--card"), kCardA, QStringLiteral("--claim"), file, QStringLiteral("--out"),
                             file, QStringLiteral("--db"), stations()});
    ASSERT_EQ(back.status, 0) << back.err.constData();
    EXPECT_EQ(back.out, "entries added: 1\n");
    EXPECT_EQ(load(file).entries.size(), 7);
    // Wanted again: deleted once more, a read would bring it back.
    ClaimData without = load(file);
    without.entries.removeIf([&](const EntryPtr &e) { return e->serial == deleted->serial; });
    ASSERT_TRUE(saveClaimFile(without, file));
    const Result last = read(kCardA, 1, 7, file, file);
    EXPECT_FALSE(QString::fromUtf8(last.err).contains(u"削除済み")) << last.err.constData();
    EXPECT_EQ(load(file).entries.size(), 7);
}

TEST_F(JournalCli, ADamagedJournalIsKeptAsideAndSaidOnce)
{
    // The journal directory must exist before a file can be planted where the journal goes.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(journalPath()).path()));
    // 4000 bytes of repeated text in place of the journal.
    const QByteArray garbage = QByteArray("This is no journal.\n").repeated(200);
    test::writeAll(journalPath(), garbage);

    // The set-aside name carries a date; taking it before and after the read allows for the run
    // crossing midnight.
    const QDate dayBefore = QDate::currentDate();
    const Result first = read(kCardA, 1, 3, path("a.ent"));
    const QDate dayAfter = QDate::currentDate();
    ASSERT_EQ(first.status, 0) << first.err.constData();
    // The read still succeeds and still keeps its three trips in a new journal.
    EXPECT_EQ(QJsonDocument::fromJson(first.out).object()[u"added"].toInt(), 3);
    const QString told = QString::fromUtf8(first.err);
    EXPECT_EQ(told.count(u"読めなかったため"), 1) << first.err.constData();
    EXPECT_TRUE(told.contains(u"履歴 3件を保存しました")) << first.err.constData();
    const QStringList kept
        = QDir(QFileInfo(journalPath()).path()).entryList({QStringLiteral("Journal.sqlite.*.damaged")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const auto keptOn
        = [](const QDate &day) { return QStringLiteral("Journal.sqlite.%1.damaged").arg(day.toString(u"yyyyMMdd")); };
    EXPECT_TRUE(kept.first() == keptOn(dayBefore) || kept.first() == keptOn(dayAfter)) << kept.first().toStdString();
    // The damaged file is moved aside unchanged, byte for byte.
    EXPECT_EQ(test::readAll(QFileInfo(journalPath()).dir().filePath(kept.first())), garbage);

    // The new journal holds serials 1 to 3, so reading 1 to 4 keeps one record and reports no
    // damage.
    const Result second = read(kCardA, 1, 4, path("a.ent"));
    ASSERT_EQ(second.status, 0);
    EXPECT_FALSE(QString::fromUtf8(second.err).contains(u"読めなかったため")) << second.err.constData();
    EXPECT_TRUE(QString::fromUtf8(second.err).contains(u"履歴 1件を保存しました")) << second.err.constData();
    EXPECT_EQ(json({QStringLiteral("journal"), QStringLiteral("cards"), QStringLiteral("--json")})
                  .at(0)
                  .toObject()[u"recordCount"]
                  .toInt(),
              4);
}

// Two reads at a time, 50 for each of two cards, on a journal that does not exist yet: every
// read says it kept its trips, and all of them are there.
TEST_F(JournalCli, TwoProcessesReadingAtOnceLoseNothing)
{
    // 50 rounds of 5 trips give each card 250 records at the end.
    constexpr int kReads = 50;
    constexpr int kTrips = 5;
    for (int n = 0; n < kReads; ++n) {
        SCOPED_TRACE(n);
        QProcess a;
        QProcess b;
        // Serials 5 n + 1 to 5 n + 5, new in every round; both cards get the same history.
        const QByteArray history = historyText(kTrips * n + 1, kTrips * n + kTrips);
        // Both processes are started before either is waited on, so their reads overlap on the
        // same journal; the first round also races to create it.
        start(a, readArgs(kCardA, path("a.ent")), history);
        start(b, readArgs(kCardB, path("b.ent")), history);
        for (QProcess *process : {&a, &b}) {
            const Result r = finished(*process);
            ASSERT_EQ(r.status, 0) << r.err.constData();
            EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("履歴 %1件を保存しました").arg(kTrips)))
                << r.err.constData();
        }
    }
    const QJsonArray cards = json({QStringLiteral("journal"), QStringLiteral("cards"), QStringLiteral("--json")});
    ASSERT_EQ(cards.size(), 2);
    // Every one of the 250 records per card must be there, none lost to the other process.
    for (const QJsonValue card : cards)
        EXPECT_EQ(card.toObject()[u"recordCount"].toInt(), kReads * kTrips)
            << card.toObject()[u"idm"].toString().toStdString();
}

// A writer killed (SIGKILL) at random moments: every read it said it committed is in the
// journal, which opens as it is (not kept aside as damaged).
TEST(JournalKill, EveryReadReportedBeforeTheKillIsKept)
{
    constexpr int kRounds = 10;
    constexpr int kTrips = 20; // per read, as the writer keeps them
    // No fixture: the writer takes the journal path directly, so a bare temporary directory is
    // enough.
    QTemporaryDir dir;
    const QString journalPath = dir.filePath(QStringLiteral("Journal.sqlite"));
    std::random_device seeder;
    // Drawn fresh each run and put into every failure message, so a failing run's seed is known.
    const unsigned seed = seeder();
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "random seed " << seed);
    std::uniform_int_distribution<int> linesFirst(1, 5);
    std::uniform_int_distribution<int> thenMicroseconds(0, 20000);

    // Each round starts the writer at reported, so committed reads stay numbered 0, 1, 2 and so on
    // with no gap across rounds.
    int reported = 0; // reads 0 .. reported - 1 were said to be committed
    for (int round = 0; round < kRounds && !testing::Test::HasFatalFailure(); ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        writer.start(QStringLiteral(KESORA_JOURNAL_WRITER_PATH), {journalPath, QString::number(reported)});
        ASSERT_TRUE(writer.waitForStarted(kWaitMs));
        const int lines = linesFirst(random);
        // peek leaves the output unread, so the lines counted here are read again below; 1 to 5
        // committed reads must be seen before the kill.
        while (writer.peek(1 << 16).count('\n') < lines) // a few commits first, so it is under way
            ASSERT_TRUE(writer.waitForReadyRead(kWaitMs)) << writer.readAllStandardError().constData();
        // 0 to 20 ms more, so the kill lands at an unpredictable point of a later write.
        std::this_thread::sleep_for(std::chrono::microseconds(thenMicroseconds(random))); // the random moment
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(kWaitMs));
        // A crash exit shows the writer was killed, not that it stopped on an error of its own.
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().constData();
        const QByteArray out = writer.readAllStandardOutput();
        // Dropping everything after the last newline ignores a half-written number; each complete
        // line n means read n was committed, so reported becomes the largest n plus one.
        for (const QByteArray &line : out.left(out.lastIndexOf('\n')).split('\n'))
            reported = std::max(reported, line.toInt() + 1);

        CardJournal journal;
        // Opened, not moved aside: a kill in mid-write must leave a journal that opens as it is.
        const CardJournal::OpenResult opened = journal.open(journalPath);
        ASSERT_EQ(opened.state, CardJournal::OpenState::Opened) << opened.error.toStdString();
        QSet<int> serials;
        for (const JournalRecord &record : journal.records({}))
            serials.insert(record.serial);
        // Read n holds serials 20 n + 1 to 20 n + 20, so reads 0 to reported - 1 cover serials 1
        // to 20 × reported; with reported 3 that is 1 to 60.
        for (int serial = 1; serial <= kTrips * reported; ++serial)
            ASSERT_TRUE(serials.contains(serial)) << "serial " << serial << " of " << reported << " reads";
        // At most the read under way when it died was committed without being said.
        EXPECT_LE(serials.size(), kTrips * (reported + 1));
    }
}

} // namespace
