#include "HistoryBlocks.h"
#include "core/base/Notifier.h"
#include "core/claim/JournalTrips.h"
#include "core/claim/MergeCardRead.h"
#include "core/claim/PrintedTrips.h"
#include "core/journal/CardJournal.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;
using test::makeBlock;

namespace {

const Idm kCard = {0x01, 0x01, 0x12, 0x12, 0x34, 0x56, 0x78, 0x9A};

class QuietNotifier : public Notifier
{
public:
    void warning(const QString &) override { }
};

// Serials first..last, newest first; trip n leaves 5000 - 100 n on the card, except that a
// charge may sit at one serial.
QList<Block> history(int first, int last, int chargeAt = 0)
{
    QList<Block> blocks;
    for (int serial = last; serial >= first; --serial) {
        const int balance = 5000 - 100 * serial + (serial >= chargeAt && chargeAt > 0 ? 1000 : 0);
        if (serial == chargeAt)
            blocks.append(makeBlock({.terminal = 8, .process = 2, .balance = balance, .serial = serial}));
        else
            blocks.append(makeBlock({.p6 = 37, .p7 = 244, .p8 = 37, .p9 = 255, .balance = balance, .serial = serial}));
    }
    return blocks;
}

class JournalReadTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(journal.open(dir.filePath(QStringLiteral("Journal.sqlite")))); }

    // What the window and the command line do: the read joins the journal, then the claim.
    CardReadOutcome read(ClaimData &claim, const QList<Block> &blocks, const QString &claimKey = QString(),
                         const QSet<TripKey> &deletedHere = {})
    {
        journal.recordRead(JournalRead{.idm = kCard, .pmm = {}, .history = blocks, .greenTicket = {}, .readAt = 1});
        CardBlocks card;
        card.idm = kCard;
        card.history = blocks;
        return MergeCardRead(claim, card, QStringLiteral("DSN=none"), QString(), {}, notifier,
                             ReadJournalContext{&journal, claimKey, deletedHere});
    }

    QTemporaryDir dir;
    CardJournal journal;
    QuietNotifier notifier;
};

TEST_F(JournalReadTest, TheOldestTripOfAReadIsPricedFromWhatAnEarlierReadSaw)
{
    ClaimData first;
    read(first, history(1, 20));
    EXPECT_TRUE(first.entries.first()->fareUnknown);

    ClaimData second; // another claim, a later read that overlaps the first
    const CardReadOutcome outcome = read(second, history(11, 30));
    ASSERT_EQ(outcome.added, 20);
    EXPECT_FALSE(second.entries.first()->fareUnknown);
    EXPECT_EQ(second.entries.first()->fare, 100);
    EXPECT_EQ(second.entries.first()->claim, 1);
    EXPECT_EQ(second.balanceList.first().payment, 100);

    ClaimData third; // the card forgot trips 31 to 39: no fare is guessed across the gap
    read(third, history(40, 59));
    EXPECT_TRUE(third.entries.first()->fareUnknown);
    EXPECT_EQ(third.entries.first()->fare, 0);
}

TEST_F(JournalReadTest, ATripPrintedBeforeComesUntickedAndTheQuestionNamesOnlyTickedOnes)
{
    ClaimData printed;
    read(printed, history(1, 5));
    ASSERT_TRUE(journal.markPrinted(ClaimedCardTrips(printed), 1700000000));

    ClaimData again;
    const CardReadOutcome outcome = read(again, history(3, 8));
    ASSERT_EQ(outcome.added, 6);
    EXPECT_EQ(outcome.addedPrinted, 3); // serials 3, 4, 5
    for (const EntryPtr &e : again.entries) {
        SCOPED_TRACE(e->serial);
        EXPECT_EQ(e->claim, e->serial <= 5 ? 0 : 1);
        EXPECT_EQ(e->printedAt.has_value(), e->serial <= 5);
    }
    EXPECT_TRUE(TickedPrintedTrips(again, journal).isEmpty());
    again.entries.first()->claim = 1; // the user ticks one anyway
    const EntryList asked = TickedPrintedTrips(again, journal);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first()->printedAt, 1700000000);
    EXPECT_NE(cardReadResultText(outcome).indexOf(u'3'), -1);
}

TEST_F(JournalReadTest, ATripDeletedFromAClaimIsNotAddedBackToThatClaim)
{
    const QString key = JournalClaimKey(dir.filePath(QStringLiteral("March.ent")));
    ClaimData claim;
    read(claim, history(1, 5), key);
    const EntryPtr gone = claim.entries.takeAt(1);
    ASSERT_TRUE(journal.rememberDeleted(key, {TripKeyOf(*gone)}, 1));
    const EntryPtr goneUntitled = claim.entries.takeAt(1); // deleted while the claim had no file yet

    const CardReadOutcome outcome = read(claim, history(1, 7), key, {TripKeyOf(*goneUntitled)});
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(outcome.skippedDeleted, 2);
    EXPECT_EQ(claim.entries.size(), 5);

    ClaimData other; // another claim takes the trip
    EXPECT_EQ(read(other, history(1, 7), JournalClaimKey(dir.filePath(QStringLiteral("April.ent")))).added, 7);

    // From the journal the user may bring it back.
    const EntryList trips = JournalTrips(journal, {.idm = kCard}, QStringLiteral("DSN=none"), QString(), {}, notifier);
    EXPECT_EQ(AddJournalTrips(claim, trips), 2);
    EXPECT_EQ(AddJournalTrips(claim, trips), 0);
}

TEST_F(JournalReadTest, JournalTripsAreWhatAReadOfThoseRecordsGivesWithTheFaresTheJournalKnows)
{
    journal.recordRead(
        JournalRead{.idm = kCard, .pmm = {}, .history = history(1, 20, 12), .greenTicket = {}, .readAt = 1});
    journal.recordRead(
        JournalRead{.idm = kCard, .pmm = {}, .history = history(15, 34, 12), .greenTicket = {}, .readAt = 2});

    ClaimData byRead;
    CardBlocks card;
    card.idm = kCard;
    card.history = history(10, 25, 12);
    MergeCardRead(byRead, card, QStringLiteral("DSN=none"), QString(), {}, notifier);

    // The same records from the journal: the same entries, except that the oldest has its fare.
    JournalFilter filter{.idm = kCard};
    EntryList fromJournal = JournalTrips(journal, filter, QStringLiteral("DSN=none"), QString(), {}, notifier);
    fromJournal.removeIf([](const EntryPtr &e) { return e->serial < 10 || e->serial > 25; });
    ASSERT_EQ(fromJournal.size(), byRead.entries.size());
    EXPECT_EQ(fromJournal.first()->fare, 100);
    EXPECT_FALSE(fromJournal.first()->fareUnknown);
    for (qsizetype i = 1; i < fromJournal.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*fromJournal[i], *byRead.entries[i]);
    }
}

} // namespace
