#pragma once

#include "core/document/ApplyHistoryRecord.h"
#include "core/journal/JournalTypes.h"
#include "core/journal/SqliteConnection.h"

#include <QHash>
#include <QSet>

namespace kesora {

/// The per-user card journal: every history record a read saw, once, with the reads
/// themselves, the trips already printed and the trips deleted from a claim. One SQLite file in
/// WAL mode; each write is one transaction, so a writer killed half-way loses only the write it
/// was in, and the window and the command line may write at the same time.
class CardJournal
{
public:
    enum class OpenState {
        Opened,    ///< an existing journal
        Created,   ///< a new, empty journal
        KeptAside, ///< the file did not open as a journal: kept aside, a new one started
        Failed,    ///< no journal can be had (folder not writable, locked for too long)
    };
    struct OpenResult
    {
        OpenState state = OpenState::Failed;
        QString keptAsidePath; ///< KeptAside: where the damaged file now is
        QString error;         ///< Failed: why
        explicit operator bool() const { return state != OpenState::Failed; }
    };

    /// How long a writer waits for another one before the write fails.
    static constexpr int kBusyTimeoutMs = 10000;

    CardJournal() = default;

    /// Opens the journal at path, creating it (mode 0600) with its tables when missing.
    OpenResult open(const QString &path);
    bool isOpen() const { return m_db.isOpen(); }
    QString path() const { return m_path; }
    QString lastError() const { return m_db.lastError(); }

    /// Keeps a read: the read itself and each record not kept before; links each record to
    /// the older one the same read saw, so fares can be worked out later across reads. The
    /// number of records new to the journal, or -1 when the write failed (nothing kept).
    int recordRead(const JournalRead &read);

    /// The balance of the record before this one on the card, when some read saw both.
    std::optional<qint32> olderBalance(const Idm &idm, const Block &record);

    QList<JournalCard> cards();
    /// The records of the filter, each card in record order (date, then serial), oldest first.
    QList<JournalRecord> records(const JournalFilter &filter);

    /// Marks trips as printed at a time; a trip printed before keeps its first time.
    bool markPrinted(const QList<TripKey> &trips, qint64 printedAt);
    /// When each of these trips was first printed (only those printed are in the answer).
    QHash<TripKey, qint64> printedAt(const QList<TripKey> &trips);

    /// Trips the user deleted from the claim file at claimPath, so a read does not add them
    /// back; forgetDeleted lets "add from the journal" bring them back.
    bool rememberDeleted(const QString &claimPath, const QList<TripKey> &trips, qint64 deletedAt);
    bool forgetDeleted(const QString &claimPath, const QList<TripKey> &trips);
    QSet<TripKey> deletedFrom(const QString &claimPath);

    /// True until the print history's copies were scanned for printed trips (once per journal).
    bool needsPrintHistoryScan();
    /// Marks the claimed card trips of every kept copy as printed at the time the copy was made.
    bool scanPrintHistory(const ApplyHistoryList &history);

private:
    bool createTables();

    SqliteConnection m_db;
    QString m_path;
};

/// A claim file as the journal names it: its absolute path with links resolved when it exists.
QString JournalClaimKey(const QString &claimPath);

} // namespace kesora
