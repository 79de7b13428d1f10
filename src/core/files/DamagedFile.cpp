#include "core/files/DamagedFile.h"

#include "core/base/Clock.h"
#include "core/base/LocalTime.h"
#include "core/base/Notifier.h"
#include "core/files/SafeSaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kesora {

namespace {

// The n-th name for a damaged copy of today: "<file>.<yyyyMMdd>.damaged", then
// "<file>.<yyyyMMdd>-2.damaged", ...
QString damagedCopyName(const QString &path, const QString &day, int n)
{
    const QString counter = n > 1 ? QStringLiteral("-%1").arg(n) : QString();
    return path + u'.' + day + counter + QStringLiteral(".damaged");
}

bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!fa.atEnd()) {
        if (fa.read(kChunk) != fb.read(kChunk))
            return false;
    }
    return true;
}

struct KeptCopy
{
    QString path;    ///< where the bytes are kept; empty when they could not be
    QString problem; ///< why not
};

// Every damaged file is kept: a name already taken by other bytes is never written over. The
// same bytes kept earlier today (the same damaged file met again) are not copied twice.
KeptCopy keepCopy(const QString &path)
{
    const QString day = formatLocalTime(currentTime(), "%Y%m%d");
    for (int n = 1;; ++n) {
        const QString candidate = damagedCopyName(path, day, n);
        const QFileInfo info(candidate);
        if (info.isFile() && sameBytes(path, candidate))
            return {candidate, {}};
        if (info.exists() || info.isSymLink())
            continue;
        // Written like every other file of ours, so the kept copy outlasts a power cut as surely
        // as the new file that will replace the damaged one.
        QFile original(path);
        if (!original.open(QIODevice::ReadOnly))
            return {{}, original.errorString()};
        const QByteArray bytes = original.readAll();
        SafeSaveFile copy(candidate);
        if (!copy.open() || copy.device().write(bytes) != bytes.size() || !copy.commit())
            return {{}, copy.errorString()};
        return {candidate, {}};
    }
}

} // namespace

QString KeepDamagedFile(const QString &path, const QString &what, Notifier &notifier)
{
    const QFileInfo file(path);
    if (!file.isFile() || file.size() == 0)
        return QString();
    const KeptCopy copy = keepCopy(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (copy.path.isEmpty()) {
        notifier.warning(QCoreApplication::translate(
                             "kesora::DamagedFile",
                             "%1「%2」を読み込めませんでした。元のファイルを残すことができませんでした（%3）。"
                             "このファイルは次の保存で置き換わります。")
                             .arg(what, shown, copy.problem));
        return QString();
    }
    notifier.warning(
        QCoreApplication::translate("kesora::DamagedFile",
                                    "%1「%2」を読み込めませんでした。元のファイルは「%3」として残しました。"
                                    "このファイルは次の保存で置き換わります。")
            .arg(what, shown, QDir::toNativeSeparators(copy.path)));
    return copy.path;
}

} // namespace kesora
