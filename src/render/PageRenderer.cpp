#include "render/PageRenderer.h"

#include "render/ImprintPicture.h"
#include "render/PrintFonts.h"
#include "core/document/ClaimData.h"
#include "core/print/EraDate.h"
#include "core/print/PrintTemplate.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kesora {

namespace {

// Windows DrawText flags kept in textFlags.
constexpr quint32 kDtCenter = 0x1;
constexpr quint32 kDtRight = 0x2;
constexpr quint32 kDtVCenter = 0x4;
constexpr quint32 kDtBottom = 0x8;
constexpr quint32 kDtWordBreak = 0x10;
constexpr quint32 kDtSingleLine = 0x20;
constexpr quint32 kDtEllipses = 0x8000 | 0x4000 | 0x40000; // end, path and word ellipsis

constexpr qint32 kCellInset = 6;       // text starts 0.6 mm inside the cell's left edge
constexpr qint32 kCellRightInset = 10; // right-aligned figures stop 1 mm short of the next column

/// Printed texts: Japanese Windows fonts draw the backslash code as a yen sign and the
/// templates ("\%1-") rely on it, so print the yen sign itself; files keep the backslash.
QString yenText(QString text)
{
    return text.replace(u'\\', QChar(0x00A5));
}

void drawTextTopLeft(QPainter &painter, const PrintFont &font, qreal x, qreal y, const QString &text)
{
    painter.setFont(font.font);
    painter.drawText(QPointF(x, y + font.cellAscent), yenText(text));
}

// No character is narrower than this part of the em (the hair space is about a tenth).
constexpr qreal kNarrowestAdvance = 1.0 / 16;

/// Cuts text to what could show in the cell, before anything lays it out: a cell then costs what
/// it shows, however long the claim's text is. One line holds at most the cell's width in the
/// narrowest characters; several lines that many per line of the cell and one more line.
/// True when something was cut off.
bool cutToCell(QString &text, const PrintFont &font, const QRectF &cell, bool singleLine)
{
    const qreal narrowest = std::max<qreal>(font.font.pixelSize(), 1) * kNarrowestAdvance;
    const qreal perLine = std::ceil(std::max<qreal>(cell.width(), 0) / narrowest) + 1;
    const qreal lines
        = singleLine ? 1 : std::ceil(std::max<qreal>(cell.height(), 0) / std::max<qreal>(font.cellHeight, 1)) + 1;
    const qsizetype most = qsizetype(std::min<qreal>(perLine * lines, qreal(text.size())));
    if (text.size() <= most)
        return false;
    qsizetype keep = most;
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep; // never half a character
    text.truncate(keep);
    return true;
}

/// DrawText into a cell: one line placed by the designed text cell, so any font that stands in
/// sits where the form's own face would; several lines (files may ask for them) wrap as Qt does,
/// with the first baseline where the cell puts it.
void drawTextInRect(QPainter &painter, const PrintFont &font, const QRectF &rect, quint32 flags, QString text)
{
    const QFontMetricsF metrics(font.font);
    const bool singleLine = flags & kDtSingleLine;
    const bool cut = cutToCell(text, font, rect, singleLine);
    text = yenText(text);
    painter.setFont(font.font);
    if (singleLine) {
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        if (cut && (flags & kDtEllipses))
            text += QChar(0x2026); // what was cut off still shows as an ellipsis
        if (flags & kDtEllipses)
            text = metrics.elidedText(text, Qt::ElideRight, std::max<qreal>(rect.width(), 0));
        const qreal width = metrics.horizontalAdvance(text);
        qreal x = rect.left();
        if (flags & kDtCenter)
            x += (rect.width() - width) / 2;
        else if (flags & kDtRight)
            x = rect.right() - width;
        qreal cellTop = rect.top();
        if (flags & kDtVCenter)
            cellTop += (rect.height() - font.cellHeight) / 2;
        else if (flags & kDtBottom)
            cellTop = rect.bottom() - font.cellHeight;
        painter.drawText(QPointF(x, cellTop + font.cellAscent), text);
        return;
    }
    int align = (flags & kDtCenter) ? Qt::AlignHCenter : (flags & kDtRight) ? Qt::AlignRight : Qt::AlignLeft;
    int mode = Qt::TextDontClip;
    if (flags & kDtWordBreak)
        mode |= Qt::TextWordWrap;
    const QRectF shifted = rect.translated(0, font.cellAscent - metrics.ascent());
    painter.drawText(shifted, align | Qt::AlignTop | mode, text);
}

/// A hand-typed fare: "*" directly before its figures, in the place of a padding blank, so it
/// prints beside the amount at the cell's own size and the figures stay where they were.
QString markedAmount(QString amount)
{
    qsizetype blanks = 0;
    while (blanks < amount.size() && amount[blanks].isSpace())
        ++blanks;
    if (blanks > 0)
        amount[blanks - 1] = u'*';
    else
        amount.prepend(u'*');
    return amount;
}

} // namespace

PageRenderer::PageRenderer(const PrintFormat &format, const ImprintPicture *imprint, bool itemModify)
    : m_format(format)
    , m_imprint(imprint)
    , m_itemModify(itemModify)
{
    for (const PrintElement &e : m_format.elements) {
        if (e.kind == KIND_LIST) {
            m_list = &e; // a later list takes the front, as the loader orders them
        } else if (IsListColumn(e.kind)) {
            m_columns.push_back(&e);
        } else if (e.kind == KIND_LINE || e.kind == KIND_BOX) {
            m_lineGroup.push_back(&e);
        } else if ((e.kind >= KIND_TEXT && e.kind <= KIND_PAGE) || e.kind == KIND_TOTAL) {
            m_textGroup.push_back(&e);
        } else if (e.kind == KIND_STAMP || e.kind == KIND_IMPRINT) {
            m_stampGroup.push_back(&e);
        } else {
            continue; // unknown codes are ignored
        }
        if (e.kind != KIND_LINE && e.kind != KIND_BOX && e.kind != KIND_IMPRINT)
            m_fonts.emplace(&e, printFont(e)); // only what draws text needs a font
    }
}

bool PageRenderer::isPrinted(qint32 condition, int page, int pageCount)
{
    return condition == OUT_ALL_PAGES || (pageCount >= 2 && condition == OUT_MULTI_PAGE)
        || (page == 1 && condition == OUT_FIRST_PAGE) || (page == pageCount && condition == OUT_LAST_PAGE);
}

int PageRenderer::paginate(const EntryList &entries, const QString &department, const QString &employeeNo,
                           const QString &name, qint64 applicationDate)
{
    m_department = department;
    m_employeeNo = employeeNo;
    m_name = name;
    m_applicationDate = applicationDate;
    m_printable.clear();
    m_claimTotal = 0;
    for (const EntryPtr &e : entries) {
        if (e && e->claim == 1) {
            m_printable.append(e);
            m_claimTotal += e->fare;
        }
    }
    m_pages = Pagination::of(m_list, m_printable.size());
    return m_pages.pageCount;
}

void PageRenderer::printPage(QPainter &painter, int page) const
{
    if (page < 1 || page > m_pages.pageCount)
        return;
    painter.save();
    const QPaintDevice *device = painter.device();
    painter.scale(device->logicalDpiX() / 254.0, device->logicalDpiY() / 254.0);
    painter.translate(m_format.leftMargin, m_format.topMargin);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrush(Qt::NoBrush);

    for (const PrintElement *e : m_stampGroup) {
        if (!isPrinted(e->outputCondition, page, m_pages.pageCount))
            continue;
        if (e->kind == KIND_STAMP)
            drawStamp(painter, *e);
        else
            drawImprintElement(painter, *e);
    }
    drawTexts(painter, page);
    for (const PrintElement *e : m_lineGroup) {
        if (!isPrinted(e->outputCondition, page, m_pages.pageCount))
            continue;
        const PrintRect &r = e->rect;
        if (e->kind == KIND_LINE) {
            drawLine(painter, r.left, r.top, r.right, r.bottom, e->lineStyle, e->lineWidth);
        } else {
            drawLine(painter, r.left, r.top, r.right, r.top, e->lineStyle, e->lineWidth);
            drawLine(painter, r.left, r.bottom, r.right, r.bottom, e->lineStyle, e->lineWidth);
            drawLine(painter, r.left, r.top, r.left, r.bottom, e->lineStyle, e->lineWidth);
            drawLine(painter, r.right, r.top, r.right, r.bottom, e->lineStyle, e->lineWidth);
        }
    }
    drawList(painter, page);
    painter.restore();
}

void PageRenderer::drawLine(QPainter &painter, qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 style,
                            qint32 width) const
{
    // Windows pen styles: 0 solid of the given width, 1..4 patterns one device pixel wide,
    // 5 no line, 6 (inside frame) solid; below 0 nothing.
    if (style < 0 || style == 5)
        return;
    QPen pen(Qt::black);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (style) {
    case 1:
        pen.setStyle(Qt::DashLine);
        pen.setWidth(0);
        break;
    case 2:
        pen.setStyle(Qt::DotLine);
        pen.setWidth(0);
        break;
    case 3:
        pen.setStyle(Qt::DashDotLine);
        pen.setWidth(0);
        break;
    case 4:
        pen.setStyle(Qt::DashDotDotLine);
        pen.setWidth(0);
        break;
    default: pen.setWidthF(std::max(width, 0)); break; // width 0 is one device pixel
    }
    painter.setPen(pen);
    painter.drawLine(QLineF(x1, y1, x2, y2));
}

void PageRenderer::drawStamp(QPainter &painter, const PrintElement &e) const
{
    const PrintFont &font = fontOf(e);
    const QString s = FormatTemplate(e.format, e.text);
    const qint32 cx = qint32(std::lround(QFontMetricsF(font.font).horizontalAdvance(yenText(s))));
    const qint32 cy = qint32(std::lround(font.cellHeight));
    const PrintRect &r = e.rect;
    const qint32 x = r.left + (r.right - r.left - cx) / 2;
    painter.setPen(Qt::black);
    drawTextTopLeft(painter, font, x, r.top + cy / 6, s);
    const qint32 h = cy + 2 * (cy / 6);
    drawLine(painter, r.left, r.top, r.right, r.top, e.lineStyle, e.lineWidth);
    drawLine(painter, r.left, r.top + h, r.right, r.top + h, e.lineStyle, e.lineWidth);
    drawLine(painter, r.left, r.bottom, r.right, r.bottom, e.lineStyle, e.lineWidth);
    drawLine(painter, r.left, r.top, r.left, r.bottom, e.lineStyle, e.lineWidth);
    drawLine(painter, r.right, r.top, r.right, r.bottom, e.lineStyle, e.lineWidth);
}

void PageRenderer::drawImprintElement(QPainter &painter, const PrintElement &e) const
{
    if (!m_imprint)
        return;
    // The imprint sits where the form says on the page, whatever the margins.
    painter.save();
    painter.translate(-m_format.leftMargin, -m_format.topMargin);
    const PrintRect &r = e.rect;
    m_imprint->paint(painter, QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized());
    painter.restore();
}

void PageRenderer::drawTexts(QPainter &painter, int page) const
{
    painter.setPen(Qt::black);
    for (const PrintElement *e : m_textGroup) {
        if (!isPrinted(e->outputCondition, page, m_pages.pageCount))
            continue;
        QString s;
        switch (e->kind) {
        case KIND_TEXT:
        case KIND_TITLE: s = e->text; break;
        case KIND_DEPARTMENT: s = ReplacePlaceholder(e->format, m_department); break;
        case KIND_EMPLOYEE_NO: s = ReplacePlaceholder(e->format, m_employeeNo); break;
        case KIND_NAME: s = ReplacePlaceholder(e->format, m_name); break;
        case KIND_APPLY_DATE: s = ReplacePlaceholder(e->format, FormatEraDate(e->format2, m_applicationDate)); break;
        case KIND_PAGE: s = FormatTemplate(e->format, FormatPageNumber(e->format2, page, m_pages.pageCount)); break;
        case KIND_TOTAL: s = ReplacePlaceholder(e->format, totalText()); break;
        default: continue;
        }
        drawTextTopLeft(painter, fontOf(*e), e->rect.left, e->rect.top, s.isEmpty() ? QStringLiteral(" ") : s);
    }
}

QString PageRenderer::totalText() const
{
    QString amount = FormatAmount(m_claimTotal);
    qsizetype blanks = 0;
    while (blanks < amount.size() && amount[blanks].isSpace())
        ++blanks;
    return amount.mid(blanks);
}

void PageRenderer::drawList(QPainter &painter, int page) const
{
    if (!m_list || m_columns.empty())
        return;
    const PrintElement &list = *m_list;
    const qint32 rowHeight = list.rowHeight;
    const int first = int(m_pages.firstOn(page));
    const int rows = m_pages.rowsOn(page);
    const int rowsDrawn = m_pages.rowsDrawn(page);
    for (const PrintElement *column : m_columns) {
        if (!isPrinted(column->outputCondition, page, m_pages.pageCount))
            continue;
        const qint32 left = list.rect.left + column->rect.left;
        const qint32 top = list.rect.top + column->rect.top;
        const qint32 right = left + column->columnWidth;
        drawCellBox(painter, column->text, list.textFlags, fontOf(list), list.lineStyle, list.lineWidth,
                    {left, top, right, top + rowHeight});
        for (int j = 0; j < rows; ++j)
            drawCell(painter, *column, m_printable[first + j].get(), j, first + j);
        for (int k = rows; k < rowsDrawn; ++k) // the blank rows of a fixed list
            drawCell(painter, *column, nullptr, k, first + k);
        if (page == m_pages.pageCount && column->kind == KIND_COL_FARE && !column->format2.isEmpty()) {
            const qint32 totalTop = top + (rowsDrawn + 1) * rowHeight;
            drawCellBox(painter, FormatTemplate(column->format2, FormatAmount(m_claimTotal)), column->textFlags,
                        fontOf(*column), list.lineStyle, list.lineWidth, {left, totalTop, right, totalTop + rowHeight});
        }
    }
}

void PageRenderer::drawCell(QPainter &painter, const PrintElement &column, const Entry *entry, int row,
                            int number) const
{
    const bool padRight = (column.textFlags & (kDtCenter | kDtRight)) == 0;
    QString text;
    if (column.kind == KIND_COL_SERIAL) {
        text = FormatTemplate(column.format, qint64(number) + 1);
    } else if (entry) {
        switch (column.kind) {
        case KIND_COL_DATE: text = FormatEraDate(column.format2, entry->dateTime); break;
        case KIND_COL_ENTRY_COMPANY: text = entry->entryStation.companyName; break;
        case KIND_COL_ENTRY_LINE: text = entry->entryStation.lineName; break;
        case KIND_COL_ENTRY_STATION: text = entry->entryStation.stationName; break;
        case KIND_COL_EXIT_COMPANY: text = entry->exitStation.companyName; break;
        case KIND_COL_EXIT_LINE: text = entry->exitStation.lineName; break;
        case KIND_COL_EXIT_STATION: text = entry->exitStation.stationName; break;
        case KIND_COL_FARE: {
            // While fares cannot be edited, a hand-typed one is marked.
            const bool mark
                = !m_itemModify && entry->terminalKind == kHandMadeKind && entry->processKind == kHandMadeKind;
            text = FormatAmount(entry->fare);
            if (mark)
                text = markedAmount(text);
            if (padRight)
                text += u' ';
            break;
        }
        case KIND_COL_BALANCE:
            text = FormatAmount(entry->balance) + (padRight ? QStringLiteral(" ") : QString());
            break;
        case KIND_COL_VISIT: text = entry->visitDestination; break;
        case KIND_COL_REMARKS: text = entry->remarks; break;
        default: return;
        }
    } else if (!IsListColumn(column.kind)) {
        return;
    }
    if (text.isEmpty())
        text = QStringLiteral(" ");
    const PrintElement &list = *m_list;
    const qint32 left = list.rect.left + column.rect.left;
    const qint32 top = list.rect.top + column.rect.top + (row + 1) * list.rowHeight;
    drawCellBox(painter, text, column.textFlags, fontOf(column), list.lineStyle, list.lineWidth,
                {left, top, left + column.columnWidth, top + list.rowHeight});
}

void PageRenderer::drawCellBox(QPainter &painter, const QString &text, quint32 flags, const PrintFont &font,
                               qint32 lineStyle, qint32 lineWidth, const CellRect &c) const
{
    drawLine(painter, c.left, c.top, c.right, c.top, lineStyle, lineWidth);
    drawLine(painter, c.left, c.bottom, c.right, c.bottom, lineStyle, lineWidth);
    drawLine(painter, c.left, c.top, c.left, c.bottom, lineStyle, lineWidth);
    drawLine(painter, c.right, c.top, c.right, c.bottom, lineStyle, lineWidth);
    const qint32 right = (flags & (kDtCenter | kDtRight)) == kDtRight ? c.right - kCellRightInset : c.right;
    const QRectF rect(QPointF(c.left + kCellInset, c.top), QPointF(right, c.bottom));
    painter.setPen(Qt::black);
    drawTextInRect(painter, font, rect, flags, text);
}

const PrintFont &PageRenderer::fontOf(const PrintElement &e) const
{
    return m_fonts.at(&e);
}

} // namespace kesora
