#include "document/ClaimFile.h"

#include "document/ArchiveReader.h"
#include "document/ArchiveWriter.h"
#include "document/SaveFileCommit.h"

#include <QFile>
#include <QSaveFile>

namespace kesora {

EntryFileInfo loadClaimFile(ClaimData &claim, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        claim.Clear();
        throw ArchiveException(ArchiveCause::FileError, file.errorString());
    }
    ArchiveReader reader(file);
    return claim.Read(reader);
}

void saveClaimFile(const ClaimData &claim, const QString &path, bool historyCopy)
{
    if (claim.entries.isEmpty())
        throw ArchiveException(ArchiveCause::None, QStringLiteral("the claim has no entries"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ArchiveException(ArchiveCause::FileError, file.errorString());
    ArchiveWriter writer(file);
    claim.Write(writer, historyCopy); // on a throw QSaveFile discards the temporary file
    if (!commitSaveFile(file))
        throw ArchiveException(ArchiveCause::FileError, file.errorString());
}

} // namespace kesora
