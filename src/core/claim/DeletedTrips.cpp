#include "core/claim/DeletedTrips.h"

#include "core/base/Clock.h"
#include "core/journal/UserJournal.h"

namespace kesora {

namespace {

QList<TripKey> cardTripKeys(const EntryList &entries)
{
    QList<TripKey> keys;
    for (const EntryPtr &entry : entries) {
        if (IsCardTrip(*entry))
            keys.append(TripKeyOf(*entry));
    }
    return keys;
}

/// What the user hears about a journal that was opened (kept aside) or could not be.
QString noteOf(const UserJournal &user)
{
    if (!user.keptAsideMessage.isEmpty())
        return user.keptAsideMessage;
    return user.error.isEmpty() ? QString() : journalFailedText(user.error);
}

} // namespace

DeletedTrips::DeletedTrips(const AppSettings &settings, QString journalPath)
    : m_settings(settings)
    , m_journalPath(std::move(journalPath))
{ }

UserJournal DeletedTrips::openJournal() const
{
    // Opened for each change and closed again: the command line writes the same file.
    return m_journalPath.isEmpty() ? OpenUserJournal(m_settings) : OpenUserJournal(m_settings, m_journalPath);
}

void DeletedTrips::startClaim(const QString &claimPath)
{
    m_claimPath = claimPath;
    m_held.clear();
}

QString DeletedTrips::claimSaved(const QString &claimPath)
{
    const QString before = m_claimPath;
    m_claimPath = claimPath;
    const bool sameFile = !before.isEmpty() && JournalClaimKey(before) == JournalClaimKey(claimPath);
    if (m_held.isEmpty() && (before.isEmpty() || sameFile))
        return QString();
    UserJournal user = openJournal();
    if (!user.journal)
        return noteOf(user); // kept here, for this claim as long as it is open
    // Saved under another name: the copy was deleted from as much as the file it came from.
    QSet<TripKey> deleted = m_held;
    if (!before.isEmpty() && !sameFile)
        deleted.unite(user.journal->deletedFrom(JournalClaimKey(before)));
    if (!deleted.isEmpty()
        && !user.journal->rememberDeleted(JournalClaimKey(claimPath), deleted.values(), currentTime()))
        return journalFailedText(user.journal->lastError());
    m_held.clear();
    return noteOf(user);
}

QString DeletedTrips::remember(const EntryList &removed)
{
    const QList<TripKey> keys = cardTripKeys(removed);
    if (keys.isEmpty())
        return QString();
    if (m_claimPath.isEmpty()) {
        m_held.unite(QSet<TripKey>(keys.cbegin(), keys.cend()));
        return QString();
    }
    UserJournal user = openJournal();
    if (user.journal && user.journal->rememberDeleted(JournalClaimKey(m_claimPath), keys, currentTime()))
        return noteOf(user);
    // Without the journal the claim still keeps them out while it is open.
    m_held.unite(QSet<TripKey>(keys.cbegin(), keys.cend()));
    return user.journal ? journalFailedText(user.journal->lastError()) : noteOf(user);
}

QString DeletedTrips::forget(const EntryList &trips)
{
    const QList<TripKey> keys = cardTripKeys(trips);
    for (const TripKey &key : keys)
        m_held.remove(key);
    if (keys.isEmpty() || m_claimPath.isEmpty())
        return QString();
    UserJournal user = openJournal();
    if (user.journal && !user.journal->forgetDeleted(JournalClaimKey(m_claimPath), keys))
        return journalFailedText(user.journal->lastError());
    return noteOf(user);
}

ReadJournalContext DeletedTrips::readContext(CardJournal *journal) const
{
    return ReadJournalContext{.journal = journal,
                              .claimKey = m_claimPath.isEmpty() ? QString() : JournalClaimKey(m_claimPath),
                              .deletedHere = m_held};
}

} // namespace kesora
