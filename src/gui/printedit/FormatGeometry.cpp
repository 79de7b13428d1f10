/*
 * Converts between an element's stored position in tenths of a millimetre (rect) and the
 * whole-millimetre box the editor moves (editRect), and checks boxes against the page.
 * ComputeEditRect and ComputeListBox derive editRect; the editor moves it with ShiftRect and
 * HoldInsidePage; AcceptPosition then compares editRect with WholeMmBox and moves rect by the
 * difference. Text-like boxes are measured from sample text in the element's own font. PrintedBox
 * and PrintsInPage work in tenths to tell whether an element prints on the page.
 */
#include "gui/printedit/FormatGeometry.h"

#include "render/PrintFonts.h"
#include "core/print/PrintTemplate.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

// i18n: data texts (sample values that size elements as the printed form shows them)

namespace kesora {

bool HasKindName(qint32 kind)
{
    // The list, plus every kind from KIND_LINE up to kElementKindCount, the upper bound excluded.
    return kind == KIND_LIST || (kind >= KIND_LINE && kind < kElementKindCount);
}

bool IsTextLike(qint32 kind)
{
    return (kind >= KIND_TEXT && kind <= KIND_PAGE) || kind == KIND_TOTAL;
}

QString SampleText(const PrintElement &e)
{
    switch (e.kind) {
    case KIND_TEXT:
    // Text and title fill their template with their own text; the other kinds below put a fixed
    // sample value in their placeholder.
    case KIND_TITLE: return FormatTemplate(e.format, e.text);
    case KIND_DEPARTMENT: return ReplacePlaceholder(e.format, QStringLiteral("部署名サンプル"));
    case KIND_EMPLOYEE_NO: return ReplacePlaceholder(e.format, QStringLiteral("1234567890"));
    case KIND_NAME: return ReplacePlaceholder(e.format, QStringLiteral("名前サンプル"));
    case KIND_APPLY_DATE: return ReplacePlaceholder(e.format, QStringLiteral("9999年99月99日"));
    // The page number is measured with 9 and 9 as sample values.
    case KIND_PAGE: return FormatTemplate(e.format, FormatPageNumber(e.format2, 9, 9));
    case KIND_TOTAL: return ReplacePlaceholder(e.format, QStringLiteral("99,999"));
    default: return {};
    }
}

bool HasStoredCorners(qint32 kind)
{
    return kind == KIND_LINE || kind == KIND_STAMP || kind == KIND_BOX || kind == KIND_IMPRINT;
}

PrintRect WholeMmBox(const PrintElement &e)
{
    const PrintRect &r = e.rect;
    switch (e.kind) {
    // Each corner is truncated on its own, e.g. a left of 125 tenths becomes 12 mm.
    case KIND_LINE: return {r.left / 10, r.top / 10, r.right / 10, r.bottom / 10};
    case KIND_STAMP:
    case KIND_BOX:
    case KIND_IMPRINT:
        // The size is truncated apart from the corner, so a left of 125 and a right of 401 give
        // 12..39, a width of 27 mm, where 401 / 10 alone would give 40.
        return {r.left / 10, r.top / 10, r.left / 10 + (r.right - r.left) / 10, r.top / 10 + (r.bottom - r.top) / 10};
    // Only the top-left comes from rect; right and bottom are copied from editRect, so
    // AcceptPosition sees no change there for these kinds.
    default: return {r.left / 10, r.top / 10, e.editRect.right, e.editRect.bottom};
    }
}

void ComputeEditRect(PrintElement &e)
{
    if (HasStoredCorners(e.kind)) {
        e.editRect = WholeMmBox(e);
        return;
    }
    if (!IsTextLike(e.kind))
        return;
    // The font is sized in tenths of a millimetre, so the metrics come out in them too.
    const PrintFont font = printFont(e);
    const qreal width = QFontMetricsF(font.font).size(Qt::TextSingleLine, SampleText(e)).width();
    PrintRect &er = e.editRect;
    er.left = e.rect.left / 10;
    er.top = e.rect.top / 10;
    // The width in tenths is rounded up, then truncated to mm, e.g. 234.2 becomes 235 and then 23
    // mm.
    er.right = er.left + int(std::ceil(width)) / 10;
    er.bottom = er.top + int(std::ceil(font.cellHeight)) / 10;
}

bool ShowsFareTotal(const ElementList &elements)
{
    for (const PrintElement &e : elements) {
        if (e.kind == KIND_COL_FARE && !e.format2.isEmpty())
            return true;
    }
    return false;
}

void ComputeListBox(PrintElement &list, const ElementList &elements)
{
    qint32 width = list.rect.right;
    for (const PrintElement &e : elements) {
        if (IsListColumn(e.kind))
            width += e.columnWidth;
    }
    // One row more for the heading and one more when a fare total prints, e.g. rowCount 10 with a
    // total gives 12 rows.
    const qint32 rows = list.rowCount + 1 + (ShowsFareTotal(elements) ? 1 : 0);
    const PrintRect &r = list.rect;
    list.editRect
        = {r.left / 10, r.top / 10, r.left / 10 + width / 10, r.top / 10 + (rows * list.rowHeight + r.bottom) / 10};
}

void AcceptPosition(PrintElement &e)
{
    // Columns have no kind name, so they are skipped and keep their offsets.
    if (!HasKindName(e.kind))
        return;
    const PrintRect box = WholeMmBox(e);
    // The move is the whole-mm difference times 10, so the tenths are kept, e.g. rect.left 125
    // with the box moved from 12 to 15 becomes 155.
    e.rect.left += (e.editRect.left - box.left) * 10;
    e.rect.top += (e.editRect.top - box.top) * 10;
    if (HasStoredCorners(e.kind)) {
        e.rect.right += (e.editRect.right - box.right) * 10;
        e.rect.bottom += (e.editRect.bottom - box.bottom) * 10;
    }
}

void AcceptPositions(ElementList &elements)
{
    for (PrintElement &e : elements)
        AcceptPosition(e);
}

void HoldInsidePage(PrintRect &r, int widthMm, int heightMm)
{
    // Each axis shifts toward the far edge last, so a box wider than the page less 2 mm ends with
    // its right edge at widthMm - 1 and its left edge below 1.
    if (r.left < 1)
        ShiftRect(r, 1 - r.left, 0);
    if (r.right > widthMm - 1)
        ShiftRect(r, widthMm - 1 - r.right, 0);
    if (r.top < 1)
        ShiftRect(r, 0, 1 - r.top);
    if (r.bottom > heightMm - 1)
        ShiftRect(r, 0, heightMm - 1 - r.bottom);
}

PrintRect PrintedBox(const PrintElement &e, const ElementList &elements)
{
    const PrintRect &r = e.rect;
    if (e.kind == KIND_LIST) {
        // The furthest column end and the lowest column top, both measured from the list's own
        // left and top.
        qint32 right = 0;
        qint32 top = 0;
        for (const PrintElement &c : elements) {
            if (!IsListColumn(c.kind))
                continue;
            right = std::max(right, c.rect.left + c.columnWidth);
            top = std::max(top, c.rect.top);
        }
        const qint32 rows = e.rowCount + 1 + (ShowsFareTotal(elements) ? 1 : 0);
        return {r.left, r.top, r.left + right, r.top + top + rows * e.rowHeight};
    }
    if (HasStoredCorners(e.kind))
        return r;
    const PrintRect &m = e.editRect;
    // The printed size is editRect's whole-mm size times 10, placed at rect's exact top-left
    // corner.
    return {r.left, r.top, r.left + (m.right - m.left) * 10, r.top + (m.bottom - m.top) * 10};
}

bool PrintsInPage(const PrintRect &box, qint32 leftMargin, qint32 topMargin, int widthMm, int heightMm)
{
    const auto inside = [&](qint32 x, qint32 y) {
        x += leftMargin;
        y += topMargin;
        // A page 210 mm wide allows x from 0 up to 2099 tenths.
        return x >= 0 && x < widthMm * 10 && y >= 0 && y < heightMm * 10;
    };
    return inside(box.left, box.top) && inside(box.right, box.bottom);
}

bool ContainsPoint(const PrintRect &r, QPoint point)
{
    // Half-open, so boxes that only touch at an edge never both contain the same point.
    return r.left <= point.x() && point.x() < r.right && r.top <= point.y() && point.y() < r.bottom;
}

void ShiftRect(PrintRect &r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

} // namespace kesora
