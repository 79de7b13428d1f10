/*
 * Exercises CardJournal, the SQLite store of card reads: a read adds only records not yet stored
 * for that card, records come back oldest first filtered by card and period, and fares are known
 * only where some read saw a record next to its older neighbour. It also covers printed and
 * deleted trips kept by TripKey, reopening, owner-only file permissions, setting aside a damaged
 * file, an unusable folder, and OpenUserJournal learning trips printed before the journal existed.
 */
#include "HistoryBlocks.h"
#include "core/document/AppSettings.h"
#include "core/document/ApplyCopy.h"
#include "core/document/ApplyHistoryFile.h"
#include "core/document/ClaimData.h"
#include "core/journal/CardJournal.h"
#include "core/journal/UserJournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;
using test::makeBlock;

namespace {

// Two IDs sharing their first four bytes, so records must be told apart by the whole ID.
const Idm kCardA = {0x01, 0x01, 0x12, 0x12, 0x34, 0x56, 0x78, 0x9A};
const Idm kCardB = {0x01, 0x01, 0x12, 0x12, 0xAB, 0xCD, 0xEF, 0x01};

// A card's history with serials first..last, newest first; each trip costs 100 yen from 5000.
QList<Block> trips(int first, int last, int date = 0x2C8F)
{
    // The same serial and date give identical bytes on every call, so overlapping reads repeat
    // records exactly. Older serials have higher balances: trips(1, 3) gives serials 3, 2, 1 at
    // 4700, 4800, 4900, each step from older to newer costing 100.
    QList<Block> blocks;
    for (int serial = last; serial >= first; --serial)
        blocks.append(makeBlock({.p6 = 37,
                                 .p7 = 244,
                                 .p8 = 37,
                                 .p9 = 255,
                                 .balance = 5000 - 100 * serial,
                                 .serial = serial,
                                 .date = date}));
    return blocks;
}

JournalRead readOf(const Idm &idm, QList<Block> history, qint64 at = 1700000000)
{
    return JournalRead{.idm = idm, .pmm = {}, .history = std::move(history), .greenTicket = {}, .readAt = at};
}

class CardJournalTest : public ::testing::Test
{
protected:
    // An ASSERT failing in SetUp stops the test before its body, so no test runs against an
    // unopened journal.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(journal.open(path()));
    }
    QString path() const { return dir.filePath(QStringLiteral("Journal.sqlite")); }
    // Keeps the order records() returns, which the tests expect to be oldest first.
    QList<qint32> serialsOf(const Idm &idm)
    {
        QList<qint32> serials;
        for (const JournalRecord &r : journal.records({.idm = idm}))
            serials.append(r.serial);
        return serials;
    }

    QTemporaryDir dir;
    CardJournal journal;
};

TEST_F(CardJournalTest, KeepsEachRecordOnceAcrossOverlappingReadsAndCards)
{
    // recordRead returns how many records were new: the second read covers 11-30, of which 11-20
    // are stored already, and card B counts its own 5-9 though card A holds the same numbers.
    EXPECT_EQ(journal.recordRead(readOf(kCardA, trips(1, 20))), 20);
    EXPECT_EQ(journal.recordRead(readOf(kCardA, trips(11, 30))), 10); // ten overlap
    EXPECT_EQ(journal.recordRead(readOf(kCardA, trips(11, 30))), 0);  // the same read again
    EXPECT_EQ(journal.recordRead(readOf(kCardB, trips(5, 9))), 5);    // another card, same serials

    QList<qint32> all;
    for (int s = 1; s <= 30; ++s)
        all.append(s);
    EXPECT_EQ(serialsOf(kCardA), all);
    EXPECT_EQ(serialsOf(kCardB), (QList<qint32>{5, 6, 7, 8, 9}));

    // Card A comes first; its summary counts all 30 records, takes its first date from the block
    // date and its last balance from serial 30, 5000 - 3000 = 2000.
    const QList<JournalCard> cards = journal.cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0].idm, kCardA);
    EXPECT_EQ(cards[0].recordCount, 30);
    EXPECT_EQ(cards[0].firstDate, QDate(2022, 4, 15));
    EXPECT_EQ(cards[0].lastBalance, 5000 - 100 * 30);
    EXPECT_EQ(cards[1].recordCount, 5);
}

TEST_F(CardJournalTest, ARepeatedSerialWithOtherBytesIsANewRecordKeptInDateOrder)
{
    // The serial wrapped: the same number comes back on a later day with other bytes.
    ASSERT_EQ(journal.recordRead(readOf(kCardA, trips(7, 8, 0x2C8F))), 2);
    EXPECT_EQ(journal.recordRead(readOf(kCardA, trips(7, 8, 0x2C90))), 2);
    const QList<JournalRecord> records = journal.records({.idm = kCardA});
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[0].dateTime, records[1].dateTime);
    EXPECT_LT(*records[1].dateTime, *records[2].dateTime);
}

TEST_F(CardJournalTest, AFareIsKnownWhenSomeReadSawTheRecordBefore)
{
    ASSERT_EQ(journal.recordRead(readOf(kCardA, trips(1, 20))), 20);
    // The oldest record of the first read has nothing before it.
    EXPECT_EQ(journal.olderBalance(kCardA, trips(1, 1).first()), std::nullopt);
    // olderBalance gives the balance of the record just older than the given one, as a stored read
    // saw it: serial 2's neighbour is serial 1 at 4900.
    EXPECT_EQ(journal.olderBalance(kCardA, trips(2, 2).first()), 5000 - 100);
    // A later read whose oldest record the first read saw with its neighbour.
    ASSERT_EQ(journal.recordRead(readOf(kCardA, trips(15, 34))), 14);
    // Serial 15 is the oldest of this read, but the first read held 14 next to it, so its older
    // balance is 5000 - 1400 = 3600. Only 21-34 of these 20 records are new.
    EXPECT_EQ(journal.olderBalance(kCardA, trips(15, 15).first()), 5000 - 1400);
    // Records the card forgot before a read are a gap: nothing is guessed across it.
    ASSERT_EQ(journal.recordRead(readOf(kCardA, trips(40, 59))), 20);
    // Serial 39 was never read, so serial 40 has no known older balance.
    EXPECT_EQ(journal.olderBalance(kCardA, trips(40, 40).first()), std::nullopt);

    const QList<JournalRecord> records = journal.records({.idm = kCardA, .from = QDate(2022, 4, 15)});
    // 20 + 14 + 20 = 54 records. Serials 1-34 fill indices 0-33, so index 34 is serial 40; record
    // 1's fare is 4900 - 4800 = 100, while serials 1 and 40 have none.
    ASSERT_EQ(records.size(), 54);
    EXPECT_EQ(records[0].fare(), std::nullopt);
    EXPECT_EQ(records[1].fare(), 100);
    EXPECT_EQ(records[34].serial, 40);
    EXPECT_EQ(records[34].fare(), std::nullopt);
}

TEST_F(CardJournalTest, ListsThePeriodBothEndsIncluded)
{
    journal.recordRead(readOf(kCardA, trips(1, 1, 0x2C8E))); // 2022-04-14
    journal.recordRead(readOf(kCardA, trips(2, 2, 0x2C8F))); // 2022-04-15
    journal.recordRead(readOf(kCardA, trips(3, 3, 0x2C90))); // 2022-04-16
    journal.recordRead(readOf(kCardB, trips(1, 1, 0x2C8F)));
    const QList<JournalRecord> one
        = journal.records({.idm = kCardA, .from = QDate(2022, 4, 15), .to = QDate(2022, 4, 16)});
    ASSERT_EQ(one.size(), 2);
    EXPECT_EQ(one[0].serial, 2);
    // Without an idm the filter covers every card: on 15 April, card A's serial 2 and card B's
    // serial 1.
    EXPECT_EQ(journal.records({.from = QDate(2022, 4, 15), .to = QDate(2022, 4, 15)}).size(), 2);
}

TEST_F(CardJournalTest, PrintedTripsKeepTheirFirstPrintTime)
{
    const TripKey trip{kCardA, 7, 1650000000};
    const TripKey other{kCardA, 8, 1650000000};
    ASSERT_TRUE(journal.markPrinted({trip}, 100));
    // The second call leaves trip at its first time, 100, and gives other, new here, 200.
    ASSERT_TRUE(journal.markPrinted({trip, other}, 200));
    const QHash<TripKey, qint64> printed = journal.printedAt({trip, other, TripKey{kCardB, 7, 1650000000}});
    // Only marked trips appear, so card B's key adds no entry.
    EXPECT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.value(trip), 100);
    EXPECT_EQ(printed.value(other), 200);
}

TEST_F(CardJournalTest, DeletedTripsAreRememberedPerClaimFile)
{
    const TripKey trip{kCardA, 7, 1650000000};
    // Deleted trips are kept per claim file path: the same trip under another path is not
    // reported.
    ASSERT_TRUE(journal.rememberDeleted(QStringLiteral("/claims/a.ent"), {trip}, 1));
    EXPECT_EQ(journal.deletedFrom(QStringLiteral("/claims/a.ent")), QSet<TripKey>{trip});
    EXPECT_TRUE(journal.deletedFrom(QStringLiteral("/claims/b.ent")).isEmpty());
    ASSERT_TRUE(journal.forgetDeleted(QStringLiteral("/claims/a.ent"), {trip}));
    EXPECT_TRUE(journal.deletedFrom(QStringLiteral("/claims/a.ent")).isEmpty());
}

TEST_F(CardJournalTest, KeepsEveryReadAcrossReopeningAndOnlyItsOwnerMayReadTheFile)
{
    journal.recordRead(readOf(kCardA, trips(1, 5)));
    // A second CardJournal opens the same file while the first is still open and sees the five
    // stored records.
    CardJournal again;
    const CardJournal::OpenResult opened = again.open(path());
    EXPECT_EQ(opened.state, CardJournal::OpenState::Opened);
    EXPECT_EQ(again.records({}).size(), 5);
#ifndef Q_OS_WIN
    // Neither the group nor others: the journal is the owner's travel history.
    EXPECT_EQ(QFile::permissions(path()) & 0x00FF, QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(path()).testFlags(QFile::ReadOwner | QFile::WriteOwner));
#endif
}

TEST(CardJournalFile, ADamagedJournalIsKeptAsideAndANewOneStarts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Journal.sqlite"));
    const struct
    {
        const char *name;
        QByteArray bytes;
    } damaged[] = {
        {"not a database", QByteArray(4096, 'x')},
        {"a database of another make",
         QByteArray()}, // filled below: a SQLite file whose records table lacks the journal's columns
    };
    // Each case starts from an emptied folder, so the previous case's journal and set-aside file
    // cannot affect it. Empty bytes choose the SQLite branch, which writes a records table with
    // the wrong columns.
    for (const auto &c : damaged) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        if (c.bytes.isEmpty()) {
            SqliteConnection other;
            ASSERT_TRUE(other.open(path));
            ASSERT_TRUE(other.exec("CREATE TABLE records(x INTEGER); INSERT INTO records VALUES(1);"));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        CardJournal journal;
        const CardJournal::OpenResult opened = journal.open(path);
        // The unusable file is renamed with a .damaged ending and kept on disk, and a fresh
        // journal at the path accepts new records.
        ASSERT_EQ(opened.state, CardJournal::OpenState::KeptAside) << opened.error.toStdString();
        EXPECT_TRUE(opened.keptAsidePath.endsWith(QStringLiteral(".damaged")));
        EXPECT_TRUE(QFile::exists(opened.keptAsidePath));
        EXPECT_EQ(journal.recordRead(readOf(kCardA, trips(1, 3))), 3);
    }
}

TEST(CardJournalFile, AFolderThatCannotHoldTheJournalFailsWithAReason)
{
    CardJournal journal;
    // Folders that do not exist give Failed with a message to show.
    const CardJournal::OpenResult opened = journal.open(QStringLiteral("/nonexistent-folder/x/Journal.sqlite"));
    EXPECT_EQ(opened.state, CardJournal::OpenState::Failed);
    EXPECT_FALSE(opened.error.isEmpty());
}

TEST(UserJournal, ANewJournalLearnsTheTripsPrintedBeforeItAndTheSettingTurnsItOff)
{
    QTemporaryDir dir;
    AppSettings settings;
    settings.DefaultPath = dir.path();
    ClaimData claim;
    // The card entry carries terminal kind, IDm, serial and time, so TripKeyOf can key it; the
    // hand entry has only a fare. The saves below write the apply copy and its history into
    // DefaultPath before any journal exists.
    auto card = std::make_shared<Entry>();
    card->terminalKind = 22;
    card->cardIdm = kCardA;
    card->serial = 9;
    card->dateTime = 1650000000;
    card->fare = 200;
    auto hand = std::make_shared<Entry>();
    hand->fare = 300;
    claim.entries = {card, hand};
    ApplyHistoryList history;
    ASSERT_TRUE(SaveApplyCopy(claim, claim.ClaimTotal(), history, settings));
    ASSERT_TRUE(SaveApplyHistory(history, settings));

    const QString path = dir.filePath(QStringLiteral("Journal.sqlite"));
    // With the setting off, OpenUserJournal returns no journal and creates no file.
    settings.Journal = 0;
    EXPECT_EQ(OpenUserJournal(settings, path).journal, nullptr);
    EXPECT_FALSE(QFile::exists(path));

    settings.Journal = 1;
    UserJournal user = OpenUserJournal(settings, path);
    ASSERT_NE(user.journal, nullptr) << user.error.toStdString();
    // The new journal has already taken in the saved print history, so it needs no further scan
    // and knows the card trip as printed.
    EXPECT_FALSE(user.journal->needsPrintHistoryScan());
    const QHash<TripKey, qint64> printed = user.journal->printedAt({TripKeyOf(*card)});
    EXPECT_EQ(printed.size(), 1);
}

} // namespace
