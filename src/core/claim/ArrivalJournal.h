#pragma once

#include <QString>

#include <functional>

namespace kesora {

class AppSettings;
class PcscApi;

/// What reading a card laid on the reader left in the journal.
struct ArrivalReadOutcome
{
    bool read = false;   ///< the card was read
    int newRecords = -1; ///< records new to the journal; -1 when the journal kept nothing
    QString statusText;  ///< what the status bar says; empty when there is nothing to say
};

/// Reads the card on the reader once, without waiting for one, and keeps the read in the
/// user's journal at journalPath: nothing goes into a claim, nothing is written to the card.
/// The read and its write are one turn at the reader (ReaderAccessLock), so a read command given
/// meanwhile waits for both; goOn, asked once the turn has come, may call the read off.
ArrivalReadOutcome JournalArrivedCard(PcscApi &pcsc, const AppSettings &settings, const QString &journalPath,
                                      const std::function<bool()> &goOn = {});

} // namespace kesora
