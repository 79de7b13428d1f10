#pragma once

#include "core/journal/CardJournal.h"

#include <memory>

namespace kesora {

class AppSettings;

/// "Journal.sqlite" in the user's application-data folder.
QString UserJournalPath();

/// The user's journal, ready for use, or why there is none.
struct UserJournal
{
    std::unique_ptr<CardJournal> journal; ///< null when off or when it cannot be had
    /// A damaged journal was kept aside and a new one started: the user is told this once.
    QString keptAsideMessage;
    /// The journal is on but could not be opened: said where the read reports (never a box).
    QString error;
};

/// Opens the user's journal when the setting Journal is on. A new journal first learns which
/// trips were printed before it existed, from the print history's kept copies.
UserJournal OpenUserJournal(const AppSettings &settings, const QString &path = UserJournalPath());

/// "カード履歴を保存できませんでした: …", the words for a journal that failed.
QString journalFailedText(const QString &why);
/// "履歴 n件を保存しました": what a read added to the journal.
QString journalSavedText(int newRecords);

} // namespace kesora
