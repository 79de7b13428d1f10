/*
 * Checks a print format against the ranges its editors allow and returns the first value out of
 * range as one translated sentence, or empty text when everything fits. FormatLimitProblem checks
 * the margins first, then the element count, then each element's numbers followed by its text
 * lengths. Each check is a Check: an untranslated field name, the value, an inclusive range and a
 * unit. describe turns it into the message. Rect values, sizes and widths are held in tenths of a
 * millimetre, while most range constants are scaled by tenths() before they are compared.
 */
#include "core/print/FormatLimits.h"

#include <QCoreApplication>

#include <cstdlib>
#include <optional>

namespace kesora {

namespace {

using namespace FormatLimits;

/// A text marked with QT_TRANSLATE_NOOP in this file's context, in the user's language.
QString translated(const char *text)
{
    // The text is looked up at run time. The QT_TRANSLATE_NOOP marks elsewhere in this file are
    // what let the translation tools collect these strings under this context.
    return QCoreApplication::translate("kesora::FormatLimits", text);
}

enum class Unit { Count, TenthMillimetre, Characters };

/// A value in the unit the user knows: files hold tenths, the editors show millimetres.
QString shown(qint64 value, Unit unit)
{
    if (unit == Unit::TenthMillimetre)
        return QString::number(double(value) / 10, 'f', value % 10 == 0 ? 0 : 1);
    return QString::number(value);
}

QString suffix(Unit unit)
{
    switch (unit) {
    case Unit::TenthMillimetre: return QStringLiteral(" mm");
    case Unit::Characters: return QCoreApplication::translate("kesora::FormatLimits", " 文字");
    case Unit::Count: break;
    }
    return {};
}

/// One value and the range it must keep, both in the unit of the value.
struct Check
{
    const char *field; ///< untranslated name of the value
    qint64 value;
    qint64 min;
    qint64 max;
    Unit unit;
};

// Only the first value outside its range is returned, so the order of the list decides which
// problem the user sees. Both ends of each range are allowed.
std::optional<Check> firstOutside(std::initializer_list<Check> checks)
{
    for (const Check &c : checks) {
        if (c.value < c.min || c.value > c.max)
            return c;
    }
    return std::nullopt;
}

QString describe(const QString &where, const Check &c)
{
    const QString value = shown(c.value, c.unit) + suffix(c.unit);
    // For a range of 50 to 3000 tenths this gives "5～300 mm". A count range has no suffix.
    const QString range = QCoreApplication::translate("kesora::FormatLimits", "%1～%2%3")
                              .arg(shown(c.min, c.unit), shown(c.max, c.unit), suffix(c.unit));
    return QCoreApplication::translate("kesora::FormatLimits", "%1の%2 %3 は範囲外です（%4）。")
        .arg(where, translated(c.field), value, range);
}

constexpr qint64 tenths(qint32 mm)
{
    // Widening to qint64 keeps mm × 10 from overflowing qint32.
    return qint64(mm) * 10;
}

Check position(const char *field, qint32 value)
{
    return {field, value, tenths(kPosition.min), tenths(kPosition.max), Unit::TenthMillimetre};
}

/// A character size: 0 lets the renderer take its default, a negative one is an em size.
Check fontSize(qint32 fontHeight, EditRange range)
{
    // A negative em size is checked by its magnitude. A size of 0 gets a lower bound of 0, so it
    // never fails the minimum.
    const qint64 size = std::abs(qint64(fontHeight));
    return {QT_TRANSLATE_NOOP("kesora::FormatLimits", "文字サイズ"), size, size == 0 ? 0 : tenths(range.min),
            tenths(range.max), Unit::TenthMillimetre};
}

Check lineWidth(qint32 width)
{
    // kLineWidth is compared as it stands, without tenths().
    return {QT_TRANSLATE_NOOP("kesora::FormatLimits", "線の太さ"), width, kLineWidth.min, kLineWidth.max,
            Unit::TenthMillimetre};
}

Check side(const char *field, qint32 from, qint32 to, EditRange range)
{
    // This is a signed difference, so a rectangle whose right lies left of its left has a negative
    // width. For left 100 and right 400 the width is 300 tenths, or 30 mm.
    return {field, qint64(to) - from, tenths(range.min), tenths(range.max), Unit::TenthMillimetre};
}

Check textLength(const char *field, const QString &text, int max)
{
    // QString::size counts UTF-16 code units, so a character outside the BMP counts as two.
    return {field, text.size(), 0, max, Unit::Characters};
}

std::optional<Check> textProblem(const PrintElement &e)
{
    return firstOutside({
        textLength(QT_TRANSLATE_NOOP("kesora::FormatLimits", "文字列"), e.text, kMaxTextLength),
        textLength(QT_TRANSLATE_NOOP("kesora::FormatLimits", "出力形式"), e.format, kMaxTemplateLength),
        textLength(QT_TRANSLATE_NOOP("kesora::FormatLimits", "第2の出力形式"), e.format2, kMaxTemplateLength),
        textLength(QT_TRANSLATE_NOOP("kesora::FormatLimits", "フォント名"), e.fontFace, kMaxFaceLength),
    });
}

const char *const kLeft = QT_TRANSLATE_NOOP("kesora::FormatLimits", "横位置");
const char *const kTop = QT_TRANSLATE_NOOP("kesora::FormatLimits", "縦位置");

std::optional<Check> numberProblem(const PrintElement &e)
{
    const PrintRect &r = e.rect;
    // Lines and boxes may reach as far as the whole page extent, converted to tenths.
    const qint64 page = tenths(kPageExtent);
    switch (e.kind) {
    case KIND_LIST:
        return firstOutside({
            position(kLeft, r.left),
            position(kTop, r.top),
            {QT_TRANSLATE_NOOP("kesora::FormatLimits", "行数"), e.rowCount, kListRows.min, kListRows.max, Unit::Count},
            {QT_TRANSLATE_NOOP("kesora::FormatLimits", "行高"), e.rowHeight, tenths(kRowHeight.min),
             tenths(kRowHeight.max), Unit::TenthMillimetre},
            fontSize(e.fontHeight, kListFontSize),
            lineWidth(e.lineWidth),
        });
    case KIND_LINE:
    case KIND_BOX:
        // The line dialog lets a line run up or left as far as the page reaches.
        return firstOutside({
            position(kLeft, r.left),
            position(kTop, r.top),
            {QT_TRANSLATE_NOOP("kesora::FormatLimits", "幅"), std::abs(qint64(r.right) - r.left), 0, page,
             Unit::TenthMillimetre},
            {QT_TRANSLATE_NOOP("kesora::FormatLimits", "高さ"), std::abs(qint64(r.bottom) - r.top), 0, page,
             Unit::TenthMillimetre},
            lineWidth(e.lineWidth),
        });
    case KIND_TEXT:
        return firstOutside({position(kLeft, r.left), position(kTop, r.top), fontSize(e.fontHeight, kTextFontSize)});
    case KIND_TITLE:
        return firstOutside({position(kLeft, r.left), position(kTop, r.top), fontSize(e.fontHeight, kTitleFontSize)});
    case KIND_DEPARTMENT:
    case KIND_EMPLOYEE_NO:
    case KIND_NAME:
    case KIND_APPLY_DATE:
    case KIND_PAGE:
    case KIND_TOTAL:
        return firstOutside({position(kLeft, r.left), position(kTop, r.top), fontSize(e.fontHeight, kFieldFontSize)});
    case KIND_STAMP:
        return firstOutside({
            position(kLeft, r.left),
            position(kTop, r.top),
            side(QT_TRANSLATE_NOOP("kesora::FormatLimits", "幅"), r.left, r.right, kStampSize),
            side(QT_TRANSLATE_NOOP("kesora::FormatLimits", "高さ"), r.top, r.bottom, kStampSize),
            fontSize(e.fontHeight, kFieldFontSize),
            lineWidth(e.lineWidth),
        });
    case KIND_IMPRINT:
        return firstOutside({
            position(kLeft, r.left),
            position(kTop, r.top),
            side(QT_TRANSLATE_NOOP("kesora::FormatLimits", "幅"), r.left, r.right, kStampSize),
            side(QT_TRANSLATE_NOOP("kesora::FormatLimits", "高さ"), r.top, r.bottom, kStampSize),
        });
    default: break;
    }
    // A list column's left is an offset checked against kColumnOffset, not a page position. Its
    // width comes from columnWidth rather than from the rect.
    if (IsListColumn(e.kind)) {
        return firstOutside({
            {kLeft, r.left, tenths(kColumnOffset.min), tenths(kColumnOffset.max), Unit::TenthMillimetre},
            position(kTop, r.top),
            {QT_TRANSLATE_NOOP("kesora::FormatLimits", "幅"), e.columnWidth, tenths(kColumnWidth.min),
             tenths(kColumnWidth.max), Unit::TenthMillimetre},
            fontSize(e.fontHeight, kListFontSize),
        });
    }
    return std::nullopt; // unknown kinds are never drawn
}

QString elementName(std::size_t index, qint32 kind)
{
    const QString name = ElementKindName(kind);
    // The index is shown counted from 1. A kind with no name is shown as "種類 n".
    return QCoreApplication::translate("kesora::FormatLimits", "%1 番目の要素「%2」")
        .arg(index + 1)
        .arg(name.isEmpty() ? QCoreApplication::translate("kesora::FormatLimits", "種類 %1").arg(kind) : name);
}

} // namespace

QString FormatLimitProblem(const PrintFormatHeader &header, const ElementList &elements)
{
    const QString format = QCoreApplication::translate("kesora::FormatLimits", "印刷フォーマット");
    // A bad margin is reported before anything about the elements.
    if (const auto problem = firstOutside({
            {QT_TRANSLATE_NOOP("kesora::FormatLimits", "左マージン"), header.leftMargin, tenths(kMargin.min),
             tenths(kMargin.max), Unit::TenthMillimetre},
            {QT_TRANSLATE_NOOP("kesora::FormatLimits", "上マージン"), header.topMargin, tenths(kMargin.min),
             tenths(kMargin.max), Unit::TenthMillimetre},
        }))
        return describe(format, *problem);
    // Exactly kMaxElements elements are allowed, and a larger count is reported before any single
    // element is checked.
    if (const QString count = ElementCountProblem(qint64(elements.size())); !count.isEmpty())
        return count;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const PrintElement &e = elements[i];
        std::optional<Check> problem = numberProblem(e);
        // Text lengths are checked only when all of the element's numbers fit.
        if (!problem)
            problem = textProblem(e);
        if (problem)
            return describe(elementName(i, e.kind), *problem);
    }
    return {};
}

QString ElementCountProblem(qint64 count)
{
    // For example, a count equal to kMaxElements returns empty text, while one more gives a "要素の数"
    // message with the range 0～kMaxElements.
    if (count <= kMaxElements)
        return {};
    return describe(QCoreApplication::translate("kesora::FormatLimits", "印刷フォーマット"),
                    {QT_TRANSLATE_NOOP("kesora::FormatLimits", "要素の数"), count, 0, kMaxElements, Unit::Count});
}

} // namespace kesora
