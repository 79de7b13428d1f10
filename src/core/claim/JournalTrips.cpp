/*
 * Rebuilds trips from card journal records by feeding each card's records through the same history
 * conversion a card read uses. The resulting trips can then be appended to a claim without
 * duplicates.
 */
#include "core/claim/JournalTrips.h"

#include "core/claim/MergeCardRead.h"
#include "core/claim/PrintedTrips.h"
#include "core/journal/CardJournal.h"

#include <algorithm>

namespace kesora {

EntryList JournalTrips(CardJournal &journal, const JournalFilter &filter, const QString &connectString,
                       const QString &password, const VisitLookup &visits, Notifier &notifier)
{
    const QList<JournalRecord> records = journal.records(filter);
    EntryList trips;
    if (records.isEmpty())
        return trips;
    WithStationLookup(connectString, password, notifier, [&](StationLookup *lookup) {
        // Records come card by card, oldest first; a card's records become the blocks of one
        // read, newest first, each priced against the balance the journal saw before it.
        for (qsizetype first = 0; first < records.size();) {
            qsizetype end = first;
            // Grouping needs each card's records to be adjacent; a card whose records are split
            // starts a second group.
            while (end < records.size() && records[end].idm == records[first].idm)
                ++end;
            QList<Block> blocks;
            QList<qint32> older;
            // Walking backwards puts the newest record first, the block order a card read
            // delivers.
            for (qsizetype i = end - 1; i >= first; --i) {
                blocks.append(records[i].bytes);
                // -1 marks a record for which the journal saw no earlier balance.
                older.append(records[i].olderBalance.value_or(-1));
            }
            // A fresh ClaimData per card keeps each conversion to that card's own blocks and
            // header.
            ClaimData card;
            card.cardHeader.idm = records[first].idm;
            CCardHistory history(card);
            history.SetBlocks(blocks, Block{}, older);
            history.ConvertHistory(lookup, visits);
            trips.append(card.entries);
            first = end;
        }
    });
    UntickPrintedTrips(trips, journal);
    return trips;
}

int AddJournalTrips(ClaimData &claim, const EntryList &trips)
{
    int added = 0;
    for (const EntryPtr &trip : trips) {
        const bool held = std::any_of(claim.entries.cbegin(), claim.entries.cend(),
                                      [&](const EntryPtr &e) { return IsSameCardTrip(*e, *trip); });
        if (held)
            continue;
        // Each added trip is a new Entry copy, so the claim does not share objects with the trips
        // list.
        claim.entries.append(std::make_shared<Entry>(*trip));
        ++added;
    }
    return added;
}

} // namespace kesora
