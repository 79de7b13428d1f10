/*
 * Builds the question asked before already printed trips are printed again. It gives the count of
 * all such trips, then one line per trip for at most the first ten, and a final ellipsis line when
 * there are more.
 */
#include "gui/print/PrintedTripsQuestion.h"

#include "core/base/LocalTime.h"

#include <QCoreApplication>
#include <QStringList>

namespace kesora {

namespace {

constexpr int kNamedTrips = 10;

QString tripLine(const Entry &trip)
{
    QStringList stations;
    // Empty station names are left out, so a trip with only an entry station shows that name
    // alone, with no arrow.
    for (const QString &name : {trip.entryStation.stationName, trip.exitStation.stationName}) {
        if (!name.isEmpty())
            stations.append(name);
    }
    const QString fare = trip.fareUnknown
        ? QCoreApplication::translate("kesora::PrintedTripsQuestion", "運賃不明")
        : QCoreApplication::translate("kesora::PrintedTripsQuestion", "%1円").arg(trip.fare);
    return QStringLiteral("%1  %2  %3")
        .arg(formatLocalTime(trip.dateTime, "%Y/%m/%d"), stations.join(QStringLiteral(" → ")), fare);
}

} // namespace

QString printedTripsQuestion(const EntryList &printed)
{
    QStringList lines;
    for (qsizetype i = 0; i < printed.size() && i < kNamedTrips; ++i)
        lines.append(tripLine(*printed.at(i)));
    // With 13 trips the text says 13, lists the first ten and ends with "…".
    if (printed.size() > kNamedTrips)
        lines.append(QStringLiteral("…"));
    return QCoreApplication::translate("kesora::PrintedTripsQuestion",
                                       "次の%1件の利用は印刷済みです。もう一度印刷しますか？")
               .arg(printed.size())
        + QStringLiteral("\n\n") + lines.join(u'\n');
}

} // namespace kesora
