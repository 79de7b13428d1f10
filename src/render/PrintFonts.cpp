#include "PrintFonts.h"

#include "print/PrintElement.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>

#include <cmath>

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
    static const QString family = firstInstalled(
        {"Noto Sans CJK JP", "IPAexGothic", "IPAGothic", "VL Gothic", "TakaoGothic", "Noto Sans JP"});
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

/// Em size per unit of line height for a family, measured once.
double emPerLineHeight(const QString &family)
{
    static QMutex mutex;
    static QHash<QString, double> cache;
    const QMutexLocker lock(&mutex);
    auto it = cache.find(family);
    if (it == cache.end()) {
        QFont probe(family);
        probe.setPixelSize(1000);
        probe.setHintingPreference(QFont::PreferNoHinting);
        const double height = QFontMetricsF(probe).height();
        it = cache.insert(family, height > 0 ? 1000.0 / height : 1.0);
    }
    return *it;
}

} // namespace

QString resolveFontFamily(const QString &face)
{
    if (face.isEmpty()
        || isOneOf(face, {u"ＭＳ ゴシック", u"ＭＳ Ｐゴシック", u"MS Gothic", u"MS PGothic", u"MS UI Gothic",
                          u"メイリオ", u"Meiryo", u"游ゴシック", u"Yu Gothic"}))
        return gothicFamily();
    if (isOneOf(face, {u"ＭＳ 明朝", u"ＭＳ Ｐ明朝", u"MS Mincho", u"MS PMincho", u"游明朝", u"Yu Mincho"}))
        return minchoFamily();
    return QFontDatabase::hasFamily(face) ? face : gothicFamily();
}

QFont printFont(const QString &face, qint32 fontHeight, qint32 fontWeight, bool italic,
                bool underline, bool strikeOut)
{
    const QString family = resolveFontFamily(face);
    QFont font(family);
    font.setHintingPreference(QFont::PreferNoHinting); // the same advances on screen, PDF and paper
    double em;
    if (fontHeight > 0)
        em = fontHeight * emPerLineHeight(family);
    else if (fontHeight < 0)
        em = -double(fontHeight);
    else
        em = 40 * emPerLineHeight(family);
    font.setPixelSize(std::max(1, int(std::lround(std::min(em, 100000.0)))));
    font.setWeight(QFont::Weight(fontWeight <= 0 ? 400 : std::min(fontWeight, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

QFont printFont(const PrintElement &e)
{
    return printFont(e.fontFace, e.fontHeight, e.fontWeight, e.italic != 0, e.underline != 0,
                     e.strikeOut != 0);
}

} // namespace kesora
