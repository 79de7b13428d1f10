#pragma once

#include "core/journal/CardJournal.h"

#include <memory>

namespace kesora {
class AppSettings;
struct CardBlocks;
struct CardReadOutcome;
} // namespace kesora

namespace kesora::cli {

/// Keeps a successful card read in the user's journal, as every read does, and says on stderr
/// what it kept or why it could not: the read goes on either way. Returns the journal for the
/// merge that follows; null when the setting Journal is off or the journal could not be had.
std::unique_ptr<CardJournal> journalCardRead(const AppSettings &settings, const CardBlocks &blocks);

/// The merge's words on stderr when the journal changed what the read added (trips deleted
/// from this claim, trips printed before); nothing otherwise.
void reportJournalMerge(const CardReadOutcome &outcome);

} // namespace kesora::cli
