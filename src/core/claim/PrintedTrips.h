#pragma once

#include "core/document/ClaimData.h"
#include "core/journal/JournalTypes.h"

namespace kesora {

class CardJournal;

/// The claimed card trips of a claim: what a real print of it marks as printed.
QList<TripKey> ClaimedCardTrips(const ClaimData &claim);

/// Sets printedAt on each card trip of entries that the journal knows as printed (and clears
/// it on the others); returns how many were printed.
int MarkPrintedTrips(const EntryList &entries, CardJournal &journal);

/// Trips joining a claim: those printed before come unticked, with their print time. Returns
/// how many.
int UntickPrintedTrips(const EntryList &added, CardJournal &journal);

/// The ticked card trips of the claim that were printed before, for the question before a
/// print; printedAt is set on them.
EntryList TickedPrintedTrips(const ClaimData &claim, CardJournal &journal);

} // namespace kesora
