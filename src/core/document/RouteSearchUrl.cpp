#include "core/document/RouteSearchUrl.h"

#include "core/base/DataText.h"
#include "core/document/CsvTextEncoder.h"

namespace kesora {

namespace {

/// The service is told the charset of the query by its "ie" parameter; Shift-JIS is the one
/// besides UTF-8 that route-search addresses ask for.
bool asksForShiftJis(const QString &address)
{
    const qsizetype queryAt = address.indexOf(u'?');
    if (queryAt < 0)
        return false;
    const QStringView query = QStringView(address).mid(queryAt + 1).split(u'#').front();
    for (const QStringView item : query.split(u'&')) {
        if (!item.startsWith(u"ie=", Qt::CaseInsensitive))
            continue;
        const QStringView charset = item.mid(3);
        if (charset.compare(u"Shift-JIS", Qt::CaseInsensitive) == 0
            || charset.compare(u"Shift_JIS", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

QString encodeValue(const QString &text, bool shiftJis)
{
    const QByteArray bytes = shiftJis ? CsvTextEncoder(CsvEncoding::Cp932).encode(text) : text.toUtf8();
    QString encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (isAsciiLetterOrDigit(c))
            encoded += QLatin1Char(c);
        else if (c == ' ')
            encoded += u'+';
        else
            encoded += QString::asprintf("%%%02X", unsigned(static_cast<unsigned char>(c)));
    }
    return encoded;
}

} // namespace

QString RouteSearchUrl(const QString &address, const QString &entryStation, const QString &exitStation,
                       const QDateTime &trip)
{
    const bool shiftJis = asksForShiftJis(address);
    // A trip with no time of day would otherwise be searched for at midnight.
    const QString time = trip.time() == QTime(0, 0) ? QString() : trip.toString(QStringLiteral("HH:mm"));
    // The values come out as ASCII, so one cannot bring a placeholder into the next replacement.
    QString url = address;
    url.replace(QStringLiteral(DATA_TEXT("入場駅")), encodeValue(entryStation, shiftJis));
    url.replace(QStringLiteral(DATA_TEXT("出場駅")), encodeValue(exitStation, shiftJis));
    url.replace(QStringLiteral(DATA_TEXT("日付")), encodeValue(trip.toString(QStringLiteral("MM/dd")), shiftJis));
    url.replace(QStringLiteral(DATA_TEXT("時刻")), encodeValue(time, shiftJis));
    return url;
}

} // namespace kesora
