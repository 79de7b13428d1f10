/*
 * Finds card trips among entries and matches them against the card journal's print times. It can
 * mark each trip's printedAt, untick newly added trips already printed, or list ticked trips that
 * were printed.
 */
#include "core/claim/PrintedTrips.h"

#include "core/journal/CardJournal.h"

namespace kesora {

namespace {

QList<TripKey> cardTrips(const EntryList &entries, bool claimedOnly)
{
    QList<TripKey> trips;
    for (const EntryPtr &entry : entries) {
        // claimedOnly keeps only ticked trips; entries that are not card trips are always skipped.
        if (IsCardTrip(*entry) && (!claimedOnly || entry->claim != 0))
            trips.append(TripKeyOf(*entry));
    }
    return trips;
}

} // namespace

QList<TripKey> ClaimedCardTrips(const ClaimData &claim)
{
    return cardTrips(claim.entries, true);
}

int MarkPrintedTrips(const EntryList &entries, CardJournal &journal)
{
    // Only card trips are looked up, in one query for all of them.
    const QHash<TripKey, qint64> printed = journal.printedAt(cardTrips(entries, false));
    int count = 0;
    for (const EntryPtr &entry : entries) {
        const auto it = IsCardTrip(*entry) ? printed.constFind(TripKeyOf(*entry)) : printed.constEnd();
        // Every entry is rewritten, so a trip no longer printed, or not a card trip, loses a stale
        // printedAt.
        entry->printedAt = it != printed.constEnd() ? std::optional<qint64>(*it) : std::nullopt;
        count += entry->printedAt ? 1 : 0;
    }
    return count;
}

int UntickPrintedTrips(const EntryList &added, CardJournal &journal)
{
    const int count = MarkPrintedTrips(added, journal);
    for (const EntryPtr &entry : added) {
        // Only entries with a print time are unticked; the others keep their mark.
        if (entry->printedAt)
            entry->claim = 0;
    }
    return count;
}

EntryList TickedPrintedTrips(const ClaimData &claim, CardJournal &journal)
{
    EntryList ticked;
    for (const EntryPtr &entry : claim.entries) {
        if (IsCardTrip(*entry) && entry->claim != 0)
            ticked.append(entry);
    }
    MarkPrintedTrips(ticked, journal);
    // Marking first, then dropping those without a print time, leaves the ticked card trips
    // printed before.
    ticked.removeIf([](const EntryPtr &entry) { return !entry->printedAt; });
    return ticked;
}

} // namespace kesora
