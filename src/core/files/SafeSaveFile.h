#pragma once

#include <QTemporaryFile>

namespace kesora {

/// Writes a file through a temporary file beside it that replaces the target only when every
/// byte was written. The temporary is named "<target>.kesora-save-XXXXXX"; one left behind by a
/// process that was killed mid-save is removed by the next save into the same folder (a
/// temporary another running save still holds is left alone).
class SafeSaveFile
{
public:
    explicit SafeSaveFile(const QString &path);
    SafeSaveFile(const SafeSaveFile &) = delete;
    SafeSaveFile &operator=(const SafeSaveFile &) = delete;
    ~SafeSaveFile(); ///< discards the temporary unless committed

    /// Removes stale temporaries beside the target and opens a new one for writing.
    bool open();
    QIODevice &device() { return m_temp; }
    /// Flushes, checks every write, syncs the temporary to the disk and puts it in the target's
    /// place (keeping the target's permissions), then syncs the folder so the new name lasts
    /// through a power cut. False before the rename leaves the target as it was and the
    /// temporary removed; false from the folder's sync leaves the new file in place.
    bool commit();
    QString errorString() const { return m_error; }

    /// The suffix before the six random characters of every temporary of ours.
    static const QString kTemporaryMark;

private:
    void fail(const QString &reason);

    QString m_target;
    QTemporaryFile m_temp;
    QString m_error;
};

/// Puts a file another writer has just replaced (QSettings' own file) and its folder's entry on
/// the disk. Does nothing on Windows, where such writers go through the registry.
bool SyncToDisk(const QString &path);

} // namespace kesora
