#pragma once

#include "core/claim/MergeCardRead.h"
#include "core/document/Entry.h"
#include "core/journal/JournalTypes.h"

#include <QSet>
#include <QString>

namespace kesora {

class AppSettings;
struct UserJournal;

/// The card trips the user deleted from the claim, so a later read does not add them back.
/// A claim with a file keeps them in the card journal under the file's path; an untitled one
/// holds them here until it is first saved, when they go to the journal under its new path.
class DeletedTrips
{
public:
    /// journalPath: the journal to use (empty: the user's own).
    explicit DeletedTrips(const AppSettings &settings, QString journalPath = QString());

    /// A new or opened claim: nothing deleted yet, under its path (empty while untitled).
    void startClaim(const QString &claimPath);
    /// The claim was saved to claimPath: what was deleted from it so far is kept under the new
    /// path too. Returns what the user should hear about the journal (empty: nothing).
    QString claimSaved(const QString &claimPath);

    /// Remembers the card trips among removed entries (hand-made lines are not read again).
    QString remember(const EntryList &removed);
    /// The user brought these trips back ("add from the journal"): a read may add them again.
    QString forget(const EntryList &trips);

    /// Trips held here: deleted while untitled, or while the journal could not be written.
    const QSet<TripKey> &held() const { return m_held; }
    /// What a card read needs to skip the deleted trips.
    ReadJournalContext readContext(CardJournal *journal) const;

private:
    UserJournal openJournal() const;

    QString m_claimPath;
    QSet<TripKey> m_held;
    const AppSettings &m_settings;
    QString m_journalPath;
};

} // namespace kesora
