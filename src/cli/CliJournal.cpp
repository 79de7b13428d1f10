#include "cli/CliJournal.h"

#include "cli/CliIo.h"
#include "core/claim/MergeCardRead.h"
#include "core/journal/UserJournal.h"

#include <QDateTime>

namespace kesora::cli {

std::unique_ptr<CardJournal> journalCardRead(const AppSettings &settings, const CardBlocks &blocks)
{
    UserJournal user = OpenUserJournal(settings);
    if (!user.keptAsideMessage.isEmpty())
        printError(user.keptAsideMessage);
    if (!user.error.isEmpty())
        printError(journalFailedText(user.error));
    if (!user.journal)
        return nullptr;
    const int added = user.journal->recordRead(JournalReadOf(blocks, QDateTime::currentSecsSinceEpoch()));
    printError(added < 0 ? journalFailedText(user.journal->lastError()) : journalSavedText(added));
    return std::move(user.journal);
}

void reportJournalMerge(const CardReadOutcome &outcome)
{
    if (outcome.skippedDeleted > 0 || outcome.addedPrinted > 0)
        printError(cardReadResultText(outcome));
}

} // namespace kesora::cli
