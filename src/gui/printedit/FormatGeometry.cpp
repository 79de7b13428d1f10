#include "FormatGeometry.h"

#include "PrintFonts.h"
#include "print/PrintTemplate.h"

#include <QFontMetricsF>

#include <cmath>

// i18n: data texts (sample values that size elements as the printed form shows them)

namespace kesora {

bool HasKindName(qint32 kind)
{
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
    case KIND_TITLE: return FormatTemplate(e.format, e.text);
    case KIND_DEPARTMENT: return ReplacePlaceholder(e.format, QStringLiteral("部署名サンプル"));
    case KIND_EMPLOYEE_NO: return ReplacePlaceholder(e.format, QStringLiteral("1234567890"));
    case KIND_NAME: return ReplacePlaceholder(e.format, QStringLiteral("名前サンプル"));
    case KIND_APPLY_DATE: return ReplacePlaceholder(e.format, QStringLiteral("9999年99月99日"));
    case KIND_PAGE: return FormatTemplate(e.format, FormatPageNumber(e.format2, 9, 9));
    case KIND_TOTAL: return ReplacePlaceholder(e.format, QStringLiteral("99,999"));
    default: return {};
    }
}

void ComputeEditRect(PrintElement &e)
{
    const PrintRect &r = e.rect;
    PrintRect &er = e.editRect;
    switch (e.kind) {
    case KIND_LINE: er = {r.left / 10, r.top / 10, r.right / 10, r.bottom / 10}; return;
    case KIND_STAMP:
    case KIND_BOX:
    case KIND_IMPRINT:
        er.left = r.left / 10;
        er.top = r.top / 10;
        er.right = er.left + (r.right - r.left) / 10;
        er.bottom = er.top + (r.bottom - r.top) / 10;
        return;
    default: break;
    }
    if (!IsTextLike(e.kind))
        return;
    // The font is sized in tenths of a millimetre, so the metrics come out in them too.
    const PrintFont font = printFont(e);
    const qreal width = QFontMetricsF(font.font).size(Qt::TextSingleLine, SampleText(e)).width();
    er.left = r.left / 10;
    er.top = r.top / 10;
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
    const qint32 rows = list.rowCount + 1 + (ShowsFareTotal(elements) ? 1 : 0);
    const PrintRect &r = list.rect;
    list.editRect
        = {r.left / 10, r.top / 10, r.left / 10 + width / 10, r.top / 10 + (rows * list.rowHeight + r.bottom) / 10};
}

void AcceptPositions(ElementList &elements)
{
    for (PrintElement &e : elements) {
        if (!HasKindName(e.kind))
            continue;
        e.rect.left = e.editRect.left * 10;
        e.rect.top = e.editRect.top * 10;
        if (e.kind == KIND_LINE || e.kind == KIND_STAMP || e.kind == KIND_BOX || e.kind == KIND_IMPRINT) {
            e.rect.right = e.editRect.right * 10;
            e.rect.bottom = e.editRect.bottom * 10;
        }
    }
}

void HoldInsidePage(PrintRect &r, int widthMm, int heightMm)
{
    if (r.left < 1)
        ShiftRect(r, 1 - r.left, 0);
    if (r.right > widthMm - 1)
        ShiftRect(r, widthMm - 1 - r.right, 0);
    if (r.top < 1)
        ShiftRect(r, 0, 1 - r.top);
    if (r.bottom > heightMm - 1)
        ShiftRect(r, 0, heightMm - 1 - r.bottom);
}

bool LiesInPage(const PrintRect &r, int widthMm, int heightMm)
{
    const auto inside = [&](int x, int y) { return x >= 0 && x < widthMm && y >= 0 && y < heightMm; };
    return inside(r.left, r.top) && inside(r.right, r.bottom);
}

bool ContainsPoint(const PrintRect &r, QPoint point)
{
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
