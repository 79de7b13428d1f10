#include "core/claim/ArrivalJournal.h"

#include "core/base/Clock.h"
#include "core/card/CardReadTask.h"
#include "core/card/ReaderAccess.h"
#include "core/claim/MergeCardRead.h"
#include "core/document/AppSettings.h"
#include "core/journal/UserJournal.h"

namespace kesora {

ArrivalReadOutcome JournalArrivedCard(PcscApi &pcsc, const AppSettings &settings, const QString &journalPath,
                                      const std::function<bool()> &goOn)
{
    ArrivalReadOutcome outcome;
    const ReaderAccessLock turn;
    if (goOn && !goOn())
        return outcome;
    CardReadTask task(pcsc, settings.FelicaLibraryPath);
    if (task.readCard(0) != CardAccessResult::Ok)
        return outcome; // the card left, or it is not one we read: nothing to say
    outcome.read = true;

    const CardReadResult &read = task.result();
    const CardBlocks blocks{
        .idm = read.header.idm, .pmm = read.header.pmm, .history = read.history, .greenTicket = read.greenTicket};
    const UserJournal user = OpenUserJournal(settings, journalPath);
    if (!user.journal) {
        if (!user.error.isEmpty())
            outcome.statusText = journalFailedText(user.error);
        return outcome;
    }
    outcome.newRecords = user.journal->recordRead(JournalReadOf(blocks, currentTime()));
    outcome.statusText
        = outcome.newRecords < 0 ? journalFailedText(user.journal->lastError()) : journalSavedText(outcome.newRecords);
    if (!user.keptAsideMessage.isEmpty())
        outcome.statusText = user.keptAsideMessage + u' ' + outcome.statusText;
    return outcome;
}

} // namespace kesora
