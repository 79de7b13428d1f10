#include "document/ClaimFile.h"

#include "document/ArchiveReader.h"
#include "document/ArchiveWriter.h"
#include "document/SafeSaveFile.h"

#include <QFile>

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
    SafeSaveFile file(path);
    if (!file.open())
        throw ArchiveException(ArchiveCause::FileError, file.errorString());
    ArchiveWriter writer(file.device());
    claim.Write(writer, historyCopy); // on a throw the temporary file is discarded
    if (!file.commit())
        throw ArchiveException(ArchiveCause::FileError, file.errorString());
}

} // namespace kesora
