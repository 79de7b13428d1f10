#include "KeptImprint.h"

#include "controls/CImprintCtrlEx.h"
#include "document/Paths.h"

#include <QFile>
#include <QSaveFile>

namespace kesora::KeptImprint {

bool restore(CImprintCtrlEx &imprint)
{
    for (bool vector : {true, false}) {
        const QString path = GetImprintPath(vector);
        if (QFile::exists(path) && imprint.loadFile(path))
            return true;
    }
    return false;
}

bool keep(const CImprintCtrlEx &imprint)
{
    const bool vector = imprint.kind() == CImprintCtrlEx::Kind::Vector;
    // One picture at a time: the other kind's file goes.
    QFile::remove(GetImprintPath(!vector));
    if (!imprint.HasImprint()) {
        QFile::remove(GetImprintPath(vector));
        return true;
    }
    QSaveFile file(GetImprintPath(vector));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(imprint.pictureData());
    return file.commit();
}

} // namespace kesora::KeptImprint
