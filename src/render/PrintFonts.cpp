#include "render/PrintFonts.h"

#include "core/print/PrintElement.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>

#include <cmath>

// i18n: data texts (font face names as format files store them)

namespace kesora {

namespace {

QString firstInstalled(std::initializer_list<const char *> families)
{
    for (const char *family : families) {
        const QString name = QString::fromLatin1(family);
        if (QFontDatabase::hasFamily(name))
            return name;
    }
    return {};
}

const QString &gothicFamily()
{
    static const QString family
        = firstInstalled({"Noto Sans CJK JP", "IPAexGothic", "IPAGothic", "VL Gothic", "TakaoGothic", "Noto Sans JP"});
    return family;
}

const QString &minchoFamily()
{
    static const QString family = [] {
        const QString found = firstInstalled({"Noto Serif CJK JP", "IPAexMincho", "IPAMincho", "TakaoMincho"});
        return found.isEmpty() ? gothicFamily() : found;
    }();
    return family;
}

bool isOneOf(const QString &face, std::initializer_list<const char16_t *> names)
{
    for (const char16_t *name : names) {
        if (face.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The Windows Japanese faces place the baseline 220/256 of the em below the cell's top.
constexpr double kStandInAscent = 220.0 / 256.0;

/// Ascent and descent per em of a family, measured once.
struct FamilyMetrics
{
    double ascent = 1;
    double descent = 0;
    double height() const { return ascent + descent; }
};

FamilyMetrics familyMetrics(const QString &family)
{
    static QMutex mutex;
    static QHash<QString, FamilyMetrics> cache;
    const QMutexLocker lock(&mutex);
    auto it = cache.find(family);
    if (it == cache.end()) {
        QFont probe(family);
        probe.setPixelSize(1000);
        probe.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(probe);
        FamilyMetrics measured;
        if (metrics.ascent() > 0 && metrics.descent() >= 0)
            measured = {metrics.ascent() / 1000.0, metrics.descent() / 1000.0};
        it = cache.insert(family, measured);
    }
    return *it;
}

} // namespace

QString resolveFontFamily(const QString &face)
{
    if (face.isEmpty()
        || isOneOf(face,
                   {u"ＭＳ ゴシック", u"ＭＳ Ｐゴシック", u"MS Gothic", u"MS PGothic", u"MS UI Gothic", u"メイリオ",
                    u"Meiryo", u"游ゴシック", u"Yu Gothic"}))
        return gothicFamily();
    if (isOneOf(face, {u"ＭＳ 明朝", u"ＭＳ Ｐ明朝", u"MS Mincho", u"MS PMincho", u"游明朝", u"Yu Mincho"}))
        return minchoFamily();
    return QFontDatabase::hasFamily(face) ? face : gothicFamily();
}

PrintFont printFont(const QString &face, qint32 fontHeight, qint32 fontWeight, bool italic, bool underline,
                    bool strikeOut)
{
    const QString family = resolveFontFamily(face);
    const bool standIn = face.isEmpty() || family.compare(face, Qt::CaseInsensitive) != 0;
    const double height = std::min(std::abs(double(fontHeight == 0 ? 40 : fontHeight)), 100000.0);
    PrintFont result;
    double em;
    if (standIn) {
        em = height;
        result.cellHeight = em;
        result.cellAscent = em * kStandInAscent;
    } else {
        const FamilyMetrics own = familyMetrics(family);
        em = fontHeight < 0 ? height : height / own.height();
        result.cellHeight = em * own.height();
        result.cellAscent = em * own.ascent;
    }
    result.font = QFont(family);
    QFont &font = result.font;
    font.setHintingPreference(QFont::PreferNoHinting); // the same advances on screen, PDF and paper
    font.setPixelSize(std::max(1, int(std::lround(em))));
    font.setWeight(QFont::Weight(fontWeight <= 0 ? 400 : std::min(fontWeight, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return result;
}

PrintFont printFont(const PrintElement &e)
{
    return printFont(e.fontFace, e.fontHeight, e.fontWeight, e.italic != 0, e.underline != 0, e.strikeOut != 0);
}

} // namespace kesora
