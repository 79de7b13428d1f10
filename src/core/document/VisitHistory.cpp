#include "core/document/VisitHistory.h"

namespace kesora {

namespace {

constexpr qsizetype kHardLimit = 50;

} // namespace

void VisitHistory::Record(const QString &destination, const QString &station, const QStringList &remove, int maxCount)
{
    // The lists can differ in length only through values edited by hand; every removal guards
    // the station list so such values cannot break the history.
    const auto removeAt = [this](qsizetype i) {
        if (i < 0 || i >= destinations.size())
            i = destinations.size() - 1;
        if (i < 0)
            return;
        destinations.removeAt(i);
        if (i < stations.size())
            stations.removeAt(i);
    };

    for (const QString &r : remove) {
        const qsizetype i = destinations.indexOf(r);
        if (i >= 0)
            removeAt(i);
    }
    if (destination.isEmpty())
        return;

    qsizetype j = destinations.indexOf(destination);
    if (j >= 0)
        removeAt(j);
    else
        j = destinations.size();

    if (j > 0) {
        if (j >= maxCount)
            removeAt(j - 1);
        if (destinations.size() > kHardLimit)
            removeAt(j - 1);
    }
    destinations.prepend(destination);
    // Pad a short station list so the new pair lines up.
    while (stations.size() < destinations.size() - 1)
        stations.append(QString());
    stations.prepend(station);
}

QString VisitHistory::Lookup(const QString &station) const
{
    if (station.isEmpty())
        return QString();
    const qsizetype i = stations.indexOf(station);
    if (i < 0 || i >= destinations.size())
        return QString();
    return destinations[i];
}

} // namespace kesora
