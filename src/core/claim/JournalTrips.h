#pragma once

#include "core/document/ClaimData.h"
#include "core/history/CCardHistory.h"
#include "core/journal/JournalTypes.h"

namespace kesora {

class CardJournal;
class Notifier;

/// The trips of the journal's records in the filter, card by card: the entries a read of a
/// card holding exactly those records gives (the same conversion), with each fare the journal
/// knows, also for the oldest record of the period. Trips printed before come unticked with
/// their print time.
EntryList JournalTrips(CardJournal &journal, const JournalFilter &filter, const QString &connectString,
                       const QString &password, const VisitLookup &visits, Notifier &notifier);

/// Appends the trips the claim does not hold yet, in their order; returns how many. The trips
/// are the user's choice, so a trip deleted from this claim before comes back.
int AddJournalTrips(ClaimData &claim, const EntryList &trips);

} // namespace kesora
