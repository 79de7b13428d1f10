/*
 * Drives PageRenderer through paginate and printPage onto a RecordingDevice and checks what was
 * drawn: which texts land where, which lines rule the cells, and where the imprint image goes.
 * Each test builds a PrintFormat with listFormat, paginates entries made by entry or entries, and
 * then renders one page through render, which clears the device first so that each page is checked
 * on its own. textsIn selects drawn texts by their baseline position, so the expectations are
 * written in the model's tenths of a millimetre, derived from kListLeft, kListTop and kRow. A
 * separate PrintFonts test checks how a named face and height become a sized font.
 */
#include "render/ImprintPicture.h"
#include "render/PageRenderer.h"
#include "render/PrintFonts.h"
#include "RecordingDevice.h"
#include "core/base/LocalTime.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

using namespace kesora;
using kesora::test::DrawnItem;
using kesora::test::RecordingDevice;

namespace {

// Model position of the list's top-left corner, the same values listFormat puts in the list's
// rect; every expected x and y below is derived from these.
constexpr qint32 kListLeft = 100;
constexpr qint32 kListTop = 200;
// Row height the tests assume for the default list, 6 mm: the header takes the band just below
// kListTop, and body row n (counting from 1) takes the band (kListTop + n*kRow, kListTop +
// (n+1)*kRow].
constexpr qint32 kRow = 60;

// Builds a list column whose left is measured from the list's left edge, as the checks read it: a
// serial column at 0 is searched from kListLeft and a fare column at 100 from kListLeft + 100. All
// other fields come from CreateElement.
PrintElement column(qint32 kind, qint32 left, qint32 condition = OUT_ALL_PAGES)
{
    PrintElement e = CreateElement(kind);
    e.rect.left = left;
    e.outputCondition = condition;
    return e;
}

// A free text element fixed at x = 500, so a test can pick out all of these texts with a one-unit
// window at that x, whatever their order on the page.
PrintElement textElement(const QString &text, qint32 condition = OUT_ALL_PAGES)
{
    PrintElement e = CreateElement(KIND_TEXT);
    e.text = text;
    e.outputCondition = condition;
    e.rect = {500, 100, 0, 0};
    return e;
}

/// A list of 20 rows at (10 mm, 20 mm) with the given columns, then the other elements.
PrintFormat listFormat(std::vector<PrintElement> columns, std::vector<PrintElement> others = {}, bool fixedRows = false)
{
    // The list element goes first, so a test can reach it as elements[0], as the rowCount change
    // in NoClaimedEntry does.
    PrintFormat format;
    PrintElement list = CreateDefaultList();
    list.rect = {kListLeft, kListTop, 0, 0};
    // fixedRows sets LIST_FIXED_ROWS as the list's whole outputCondition; otherwise the condition
    // is cleared to 0.
    list.outputCondition = fixedRows ? LIST_FIXED_ROWS : 0;
    format.elements.push_back(list);
    for (PrintElement &c : columns)
        format.elements.push_back(std::move(c));
    for (PrintElement &o : others)
        format.elements.push_back(std::move(o));
    return format;
}

// One claimable entry with a fixed date and entry station. Unless handTyped is set, terminalKind
// and processKind are filled in; the HandTyped test shows that an entry without them has its fare
// marked with an asterisk.
EntryPtr entry(qint32 fare, bool handTyped = false, const QString &visit = QString())
{
    EntryPtr e = CreateEntry();
    e->fare = fare;
    e->dateTime = *makeLocalTime(2024, 4, 5, 9, 0);
    if (!handTyped) {
        e->terminalKind = 0x16;
        e->processKind = 0x01;
    }
    e->visitDestination = visit;
    e->entryStation.stationName = QStringLiteral("東京");
    return e;
}

// count entries with the same fare, so the claim total is count * fare; for example 41 * 100 =
// 4100.
EntryList entries(int count, qint32 fare = 100)
{
    EntryList list;
    for (int i = 0; i < count; ++i)
        list.append(entry(fare));
    return list;
}

// Clearing first lets one device be reused across pages, keeping only this page's items. The
// painter ends when it goes out of scope, before the caller reads the device.
void render(const PageRenderer &renderer, int page, RecordingDevice &device)
{
    device.clear();
    QPainter painter(&device);
    renderer.printPage(painter, page);
}

/// Texts whose baseline starts within [left, right) and, if given, whose baseline lies in the
/// row band (top, top + kRow].
QStringList textsIn(const RecordingDevice &device, qreal left, qreal right, qreal top = -1e9, qreal bottom = 1e9)
{
    QStringList out;
    for (const DrawnItem &t : device.texts()) {
        // Texts are trimmed, so the expectations need not account for any spaces drawn around a
        // figure.
        if (t.point.x() >= left && t.point.x() < right && t.point.y() > top && t.point.y() <= bottom)
            out.append(t.text.trimmed());
    }
    return out;
}

// Decimal strings from from to to inclusive; numbers(41, 41) is the single string "41".
QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QString::number(i));
    return out;
}

TEST(PageRenderer, FortyOneEntriesOnThreePagesWithAndWithoutFixedRows)
{
    // The same 41 entries are paginated with and without LIST_FIXED_ROWS. At 20 rows a page they
    // split 20, 20 and 1, giving 3 pages either way.
    for (const bool fixed : {false, true}) {
        PrintElement fare = column(KIND_COL_FARE, 100);
        fare.format2 = QStringLiteral("%s");
        PageRenderer renderer(listFormat({column(KIND_COL_SERIAL, 0), fare}, {}, fixed), nullptr, false);
        // paginate returns the page count. The three empty strings and the 0 are the department,
        // employee number, name and apply date, as the PageTexts test passes them.
        ASSERT_EQ(renderer.paginate(entries(41), {}, {}, {}, 0), 3);
        EXPECT_EQ(renderer.claimTotal(), 4100);

        RecordingDevice device;
        const qreal serialLeft = kListLeft;
        const qreal fareLeft = kListLeft + 100;
        const qreal bodyTop = kListTop + kRow;
        render(renderer, 1, device);
        EXPECT_EQ(textsIn(device, serialLeft, fareLeft, bodyTop), numbers(1, 20));
        render(renderer, 2, device);
        EXPECT_EQ(textsIn(device, serialLeft, fareLeft, bodyTop), numbers(21, 40));
        // Page 2 is not the last page, so the 4,100 total must not appear in the fare column
        // there.
        EXPECT_FALSE(textsIn(device, fareLeft, fareLeft + 150).contains(u"4,100"));

        render(renderer, 3, device);
        // With fixed rows, the serial numbers go on counting through the 19 blank rows, up to 60;
        // without them, only 41 is drawn.
        EXPECT_EQ(textsIn(device, serialLeft, fareLeft, bodyTop), fixed ? numbers(41, 60) : numbers(41, 41))
            << "fixed " << fixed;
        // The total sits directly under the last row drawn: the blank ones count with fixed rows.
        const int rowsDrawn = fixed ? 20 : 1;
        // Worked: unfixed, one row puts the total's band at 200 + 2*60 = 320, and the lines are
        // 4*((1+1)*2+1) = 20, that is, header and body rows in two columns plus the one total
        // cell. Fixed, 20 rows put the band at 200 + 21*60 = 1460.
        const qreal totalTop = kListTop + (rowsDrawn + 1) * kRow;
        EXPECT_EQ(textsIn(device, fareLeft, fareLeft + 150, totalTop, totalTop + kRow),
                  QStringList{QStringLiteral("4,100")})
            << "fixed " << fixed;
        // Every drawn row and the total row is ruled: 4 edges per cell, header included.
        EXPECT_EQ(device.lines().size(), std::size_t(4 * ((rowsDrawn + 1) * 2 + 1))) << "fixed " << fixed;
    }
}

// Every group gets its separator, and a total past 32 bits is printed as it is.
TEST(PageRenderer, LargeAmountsPrintWithEverySeparatorAndUnclamped)
{
    PrintElement fare = column(KIND_COL_FARE, 100);
    fare.format2 = QStringLiteral("%s");
    fare.columnWidth = 400; // wide enough for thirteen characters
    PageRenderer renderer(listFormat({column(KIND_COL_SERIAL, 0), fare}), nullptr, false);
    ASSERT_EQ(renderer.paginate(entries(3, 1000000000), {}, {}, {}, 0), 1);
    // Three fares of 1,000,000,000 sum to 3,000,000,000, which is above the largest qint32,
    // 2,147,483,647; the claimTotal check shows the sum is kept without wrapping.
    EXPECT_EQ(renderer.claimTotal(), 3000000000);

    RecordingDevice device;
    render(renderer, 1, device);
    const qreal fareLeft = kListLeft + 100;
    // The band of the first body row, (260, 320], holds a single fare with all three separators.
    EXPECT_EQ(textsIn(device, fareLeft, fareLeft + 400, kListTop + kRow, kListTop + 2 * kRow),
              QStringList{QStringLiteral("1,000,000,000")});
    // Three body rows below the header put the total's band at 200 + 4*60 = 440.
    const qreal totalTop = kListTop + 4 * kRow;
    EXPECT_EQ(textsIn(device, fareLeft, fareLeft + 400, totalTop, totalTop + kRow),
              QStringList{QStringLiteral("3,000,000,000")});
}

TEST(PageRenderer, OutputConditionsOnOneAndTwoPages)
{
    struct Case
    {
        int entries;
        int page;
        QStringList expected;
    };
    // Five entries fit on one page, which is then both first and last. 25 entries take two pages,
    // so OUT_MULTI_PAGE texts appear on both pages, while OUT_FIRST_PAGE and OUT_LAST_PAGE texts
    // split between them.
    const Case cases[] = {
        {5, 1, {QStringLiteral("all"), QStringLiteral("first"), QStringLiteral("last"), QStringLiteral("1")}},
        {25, 1, {QStringLiteral("all"), QStringLiteral("first"), QStringLiteral("multi"), QStringLiteral("1")}},
        {25, 2, {QStringLiteral("all"), QStringLiteral("last"), QStringLiteral("multi")}},
    };
    for (const Case &c : cases) {
        PageRenderer renderer(listFormat({column(KIND_COL_SERIAL, 0, OUT_FIRST_PAGE)},
                                         {textElement(QStringLiteral("all"), OUT_ALL_PAGES),
                                          textElement(QStringLiteral("first"), OUT_FIRST_PAGE),
                                          textElement(QStringLiteral("last"), OUT_LAST_PAGE),
                                          textElement(QStringLiteral("multi"), OUT_MULTI_PAGE)}),
                              nullptr, false);
        renderer.paginate(entries(c.entries), {}, {}, {}, 0);
        RecordingDevice device;
        render(renderer, c.page, device);
        // All four text elements share x = 500, so this window collects whichever were drawn, in
        // element order.
        QStringList seen = textsIn(device, 500, 501);
        // The serial column is printed on the first page only: its first number stands for it.
        if (textsIn(device, kListLeft, kListLeft + 100, kListTop + kRow).value(0) == u"1")
            seen.append(QStringLiteral("1"));
        EXPECT_EQ(seen, c.expected) << c.entries << " entries, page " << c.page;
    }
}

TEST(PageRenderer, MarginsShiftEverythingButTheImprint)
{
    // A 10x10 image serves as the imprint. Its pixel size differs from the element's 120x120 rect,
    // and the check below shows the drawn rect follows the element.
    QImage seal(10, 10, QImage::Format_ARGB32);
    seal.fill(Qt::red);
    const ImageImprint imprint(seal);
    PrintElement stamp = CreateElement(KIND_STAMP);
    stamp.rect = {1500, 100, 1700, 300};
    PrintElement imprintElement = CreateElement(KIND_IMPRINT);
    imprintElement.rect = {1000, 400, 1120, 520};
    PrintElement line = CreateElement(KIND_LINE);
    line.rect = {100, 150, 900, 150};
    PrintElement box = CreateElement(KIND_BOX);
    box.rect = {100, 600, 400, 700};
    const std::vector<PrintElement> others{stamp, imprintElement, line, box, textElement(QStringLiteral("text"))};

    PrintFormat plain = listFormat({column(KIND_COL_SERIAL, 0), column(KIND_COL_VISIT, 100)}, others);
    // The two formats differ only in their margins, 5 mm left and 3 mm top, so every item except
    // the imprint should move by (50, 30).
    PrintFormat shifted = plain;
    shifted.leftMargin = 50;
    shifted.topMargin = 30;
    RecordingDevice a;
    RecordingDevice b;
    PageRenderer plainRenderer(plain, &imprint, false);
    PageRenderer shiftedRenderer(shifted, &imprint, false);
    plainRenderer.paginate(entries(3), {}, {}, {}, 0);
    shiftedRenderer.paginate(entries(3), {}, {}, {}, 0);
    render(plainRenderer, 1, a);
    render(shiftedRenderer, 1, b);

    // Items are compared pairwise by index, which relies on both renders drawing the same items in
    // the same order.
    ASSERT_EQ(a.items().size(), b.items().size());
    int images = 0;
    const QPointF shift(50, 30);
    for (std::size_t i = 0; i < a.items().size(); ++i) {
        const DrawnItem &x = a.items()[i];
        const DrawnItem &y = b.items()[i];
        switch (x.kind) {
        case DrawnItem::Kind::Line:
            EXPECT_LT(QLineF(x.line.p1() + shift, y.line.p1()).length(), 0.01) << i;
            EXPECT_LT(QLineF(x.line.p2() + shift, y.line.p2()).length(), 0.01) << i;
            break;
        case DrawnItem::Kind::Text: EXPECT_LT(QLineF(x.point + shift, y.point).length(), 0.01) << i; break;
        case DrawnItem::Kind::Image:
            ++images;
            // The imprint is drawn at its element rect, (1000,400)-(1120,520), and the margins do
            // not move it.
            EXPECT_EQ(x.rect, QRectF(1000, 400, 120, 120));
            EXPECT_EQ(y.rect, x.rect);
            break;
        }
    }
    // Only the imprint is an image; the stamp, line and box all draw as lines.
    EXPECT_EQ(images, 1);
}

TEST(PageRenderer, HandTypedFareCarriesAMarkBesideItsAmountWhileFaresCannotBeEdited)
{
    constexpr quint32 kLeft = 0x8024, kCentre = 0x8025, kRight = 0x8026;
    // Every alignment is tried with itemModify both off and on; the flag is passed as the
    // renderer's third constructor argument.
    for (const quint32 flags : {kLeft, kCentre, kRight}) {
        for (const bool itemModify : {false, true}) {
            PrintElement fare = column(KIND_COL_FARE, 0);
            fare.textFlags = flags;
            PageRenderer renderer(listFormat({fare}), nullptr, itemModify);
            // The second entry is hand-typed, so it has no terminal or process kind.
            renderer.paginate({entry(200), entry(300, true)}, {}, {}, {}, 0);
            RecordingDevice device;
            render(renderer, 1, device);
            const std::string what = "flags " + std::to_string(flags) + " itemModify " + std::to_string(itemModify);
            // The cells of the two rows, each a text of its own at the cell's size.
            std::vector<DrawnItem> cells;
            for (const DrawnItem &t : device.texts()) {
                if (t.point.y() > kListTop + kRow)
                    cells.push_back(t);
            }
            ASSERT_EQ(cells.size(), 2u) << what;
            EXPECT_EQ(cells[0].text.trimmed(), u"200") << what;
            // The asterisk is added only while itemModify is false; with it true, the hand-typed
            // fare prints exactly like the other one.
            EXPECT_EQ(cells[1].text.trimmed(), itemModify ? u"300" : u"*300") << what;
            EXPECT_EQ(cells[1].font.pixelSize(), cells[0].font.pixelSize()) << what;
            EXPECT_EQ(cells[1].point.y() - cells[0].point.y(), kRow) << what; // on the amount's own line
            // The figures stay where an unmarked amount has them.
            const QFontMetricsF metrics(cells[0].font);
            // Each end is the pen x plus the text's advance. Under right alignment the two ends
            // must match, so the asterisk grows leftwards and leaves the figures where they are.
            const qreal end0 = cells[0].point.x() + metrics.horizontalAdvance(cells[0].text);
            const qreal end1 = cells[1].point.x() + metrics.horizontalAdvance(cells[1].text);
            if (flags == kRight) {
                EXPECT_NEAR(end1, end0, 0.01) << what;
            }
            // Across every text on the page, an asterisk appears once when marks are on and never
            // when they are off.
            EXPECT_EQ(device.textList().filter(QStringLiteral("*")).size(), itemModify ? 0 : 1) << what;
        }
    }
}

TEST(PageRenderer, ACellDrawsOnlyWhatFitsOfALongText)
{
    // A remark far longer than any cell: what is drawn is cut to the cell before it is laid
    // out, whether the cell elides, clips or wraps.
    const QString remark = QStringLiteral("備考").repeated(200000) + QStringLiteral("END");
    struct Case
    {
        const char *name;
        quint32 flags;
        bool ellipsis;
    };
    // The flag values are identified only by their case names; just the first case expects an
    // ellipsis at the end.
    const Case cases[] = {
        {"one line with an ellipsis", 0x8024, true},
        {"one line without", 0x24, false},
        {"wrapping lines", 0x10, false},
        {"lines as they are", 0x0, false},
    };
    for (const Case &c : cases) {
        PrintElement remarks = column(KIND_COL_REMARKS, 0);
        remarks.textFlags = c.flags;
        PageRenderer renderer(listFormat({remarks}), nullptr, false);
        EntryPtr e = entry(100);
        e->remarks = remark;
        renderer.paginate({e}, {}, {}, {}, 0);
        RecordingDevice device;
        render(renderer, 1, device);
        qsizetype drawn = 0;
        QString cell;
        for (const DrawnItem &t : device.texts()) {
            if (t.point.y() > kListTop + kRow) {
                // Characters are summed over every text below the header, because the wrapping
                // modes may draw several texts for one cell.
                drawn += t.text.size();
                cell = t.text;
            }
        }
        // 30 mm of characters no narrower than a sixteenth of the 4 mm em, on what the 6 mm row
        // holds of 4 mm lines and one line more: far below the remark's 400,003.
        EXPECT_GT(drawn, 0) << c.name;
        // Worked: 300 / (40 / 16) = 120 characters a line, plus 2 gives 122, and three such lines
        // give at most 366.
        EXPECT_LE(drawn, 3 * (300 / (40 / 16.0) + 2)) << c.name;
        EXPECT_FALSE(cell.contains(u"END")) << c.name;
        if (c.ellipsis) {
            // U+2026 is the single horizontal-ellipsis character.
            EXPECT_TRUE(cell.endsWith(QChar(0x2026))) << c.name;
        }
    }
}

TEST(PageRenderer, EmptyVisitDestinationIsARuledEmptyCell)
{
    PageRenderer renderer(listFormat({column(KIND_COL_VISIT, 0)}), nullptr, false);
    renderer.paginate({entry(100, false, QString())}, {}, {}, {}, 0);
    RecordingDevice device;
    render(renderer, 1, device);
    // One text item is still drawn in the first body row's band, even though visitDestination is
    // empty.
    EXPECT_EQ(textsIn(device, kListLeft, kListLeft + 300, kListTop + kRow, kListTop + 2 * kRow).size(), 1);
    const qreal top = kListTop + kRow;
    const qreal bottom = top + kRow;
    // The visit column runs from x 100 to 400, so its default width is 300. The body cell's edges
    // come in the order top, bottom, left, right.
    const QLineF expected[]
        = {{100, top, 400, top}, {100, bottom, 400, bottom}, {100, top, 100, bottom}, {400, top, 400, bottom}};
    const std::vector<DrawnItem> lines = device.lines();
    // There are eight lines: the header cell's four come first, then the body cell's four,
    // compared from index 4.
    ASSERT_EQ(lines.size(), 8u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[std::size_t(4 + i)].line, expected[i]) << i;
}

TEST(PageRenderer, PageTextsWithProfileEraDateTotalAndYenSign)
{
    std::vector<PrintElement> others;
    for (const qint32 kind : {KIND_DEPARTMENT, KIND_EMPLOYEE_NO, KIND_NAME, KIND_APPLY_DATE, KIND_PAGE, KIND_TOTAL})
        others.push_back(CreateElement(kind));
    // others[3] is the KIND_APPLY_DATE element. %E prints the era year and %#m and %#d drop
    // leading zeros, as the expected text in the check below shows.
    others[3].format2 = QStringLiteral("%E年%#m月%#d日");
    others.push_back(textElement(QString()));
    PageRenderer renderer(listFormat({column(KIND_COL_FARE, 0)}, others), nullptr, false);
    renderer.paginate({entry(12000), entry(345)}, QStringLiteral("営業部"), QStringLiteral("A-7"),
                      QStringLiteral("山田 太郎"), *makeLocalTime(2019, 6, 1));
    RecordingDevice device;
    render(renderer, 1, device);
    const QString all = device.textList().join(u'|');
    // (1/1) is the page element of a one-page document. ¥12,345- is the total of 12000 and 345,
    // with a yen sign in front and a dash after.
    for (const char16_t *expected : {u"営業部", u"A-7", u"山田 太郎", u"令和元年6月1日", u"(1/1)", u"¥12,345-"})
        EXPECT_TRUE(all.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString();
    // No backslash appears anywhere, so the yen sign reaches the device as U+00A5 itself.
    EXPECT_FALSE(all.contains(u'\\'));
    EXPECT_TRUE(device.textList().contains(QStringLiteral(" "))) << "an empty text is drawn as one space";
}

TEST(PageRenderer, NoClaimedEntryGivesNoPageAndListlessFormatsOnePage)
{
    EntryList none = entries(2);
    for (const EntryPtr &e : none)
        e->claim = 0;
    PageRenderer withList(listFormat({column(KIND_COL_SERIAL, 0)}), nullptr, false);
    EXPECT_EQ(withList.paginate(none, {}, {}, {}, 0), 0);
    RecordingDevice device;
    // Rendering page 1 of a document with no pages draws nothing at all.
    render(withList, 1, device);
    EXPECT_TRUE(device.items().empty());

    PrintFormat zeroRows = listFormat({column(KIND_COL_SERIAL, 0)});
    // With rowCount 0, the list behaves as if it held one row per page, so 3 entries make 3 pages.
    zeroRows.elements[0].rowCount = 0;
    PageRenderer oneRowEach(zeroRows, nullptr, false);
    EXPECT_EQ(oneRowEach.paginate(entries(3), {}, {}, {}, 0), 3);

    PrintFormat listless;
    listless.elements.push_back(textElement(QStringLiteral("only")));
    PageRenderer noList(listless, nullptr, false);
    // A format with no list always gets one page, even when no entry is claimed.
    EXPECT_EQ(noList.paginate(none, {}, {}, {}, 0), 1);
    render(noList, 1, device);
    EXPECT_EQ(device.textList(), QStringList{QStringLiteral("only")});
}

TEST(PageRenderer, StampTitleIsCentredInItsOwnRow)
{
    PrintElement stamp = CreateElement(KIND_STAMP);
    stamp.rect = {1500, 100, 1700, 300};
    PrintFormat format;
    format.elements.push_back(stamp);
    PageRenderer renderer(format, nullptr, false);
    renderer.paginate({}, {}, {}, {}, 0);
    RecordingDevice device;
    render(renderer, 1, device);

    const std::vector<DrawnItem> texts = device.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("承認印"));
    const PrintFont font = printFont(stamp);
    // The title's centre, its pen x plus half its advance, sits at the stamp's centre, (1500 +
    // 1700) / 2 = 1600.
    EXPECT_NEAR(texts[0].point.x() + QFontMetricsF(font.font).horizontalAdvance(texts[0].text) / 2, 1600, 1);
    const qint32 cy = qint32(std::lround(font.cellHeight));
    EXPECT_EQ(cy, 30); // the title row is as tall as designed, whichever font draws it
    // The title row is cy plus a sixth of cy above and below: 30 + 2*5 = 40, so the rule under the
    // title lies at y 140.
    const qint32 h = cy + 2 * (cy / 6);
    // The lines come in drawing order: top edge, title rule, bottom edge, left edge, right edge.
    const QLineF expected[] = {{1500, 100, 1700, 100},
                               {1500, 100.0 + h, 1700, 100.0 + h},
                               {1500, 300, 1700, 300},
                               {1500, 100, 1500, 300},
                               {1700, 100, 1700, 300}};
    const std::vector<DrawnItem> lines = device.lines();
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(lines[i].line, expected[i]) << i;
    EXPECT_EQ(lines[0].pen.widthF(), 1.0); // a solid line of the element's width, 0.1 mm
}

/// Where the ink of a drawn text lies, in model units.
QRectF inkOf(const DrawnItem &text)
{
    // tightBoundingRect is measured from the baseline origin, so moving it by the pen point gives
    // the ink in page coordinates.
    return QFontMetricsF(text.font).tightBoundingRect(text.text).translated(text.point);
}

TEST(PrintFonts, FontHeightIsTheCharacterHeightOfTheNamedFace)
{
    // The Windows faces formats name have no internal leading: the font standing in for them
    // gets its em from the height, not its line height (which made characters 0.69 as tall).
    for (const char16_t *face : {u"", u"ＭＳ ゴシック", u"ＭＳ 明朝", u"No Such Font"}) {
        for (const qint32 height : {30, 40, 100}) {
            const PrintFont font = printFont(QString::fromUtf16(face), height, 700, false, false, false);
            const std::string what = QString::fromUtf16(face).toStdString() + " " + std::to_string(height);
            EXPECT_EQ(font.font.pixelSize(), height) << what;
            EXPECT_EQ(font.cellHeight, height) << what;
            // The ascent is 220/256 of the height; for 40 that is 34.375.
            EXPECT_NEAR(font.cellAscent, height * 220.0 / 256.0, 0.01) << what;
            const qreal ink = QFontMetricsF(font.font).tightBoundingRect(QStringLiteral("国")).height();
            // The ink of 国 lies between 80% and 100% of the height, which shows that the em, not
            // the line, equals the height.
            EXPECT_GT(ink, 0.8 * height) << what;
            EXPECT_LE(ink, height) << what;
            EXPECT_EQ(font.font.weight(), QFont::Bold);
        }
    }
    // A negative height is used by its magnitude, and a height of 0 falls back to 40, that is, 4
    // mm.
    EXPECT_EQ(printFont(QStringLiteral("ＭＳ ゴシック"), -50, 400, false, false, false).font.pixelSize(), 50);
    EXPECT_EQ(printFont(QStringLiteral("ＭＳ ゴシック"), 0, 400, false, false, false).font.pixelSize(), 40);

    // A face installed under its own name is sized as Windows sizes it: its line is the height.
    const PrintFont own = printFont(QStringLiteral("Noto Sans CJK JP"), 100, 400, false, false, false);
    // Here the line height, not the em, matches the 100 asked for, within 3 units, and the ascent
    // is the font's own.
    EXPECT_NEAR(QFontMetricsF(own.font).height(), 100, 3);
    EXPECT_NEAR(own.cellHeight, 100, 3);
    EXPECT_NEAR(own.cellAscent, QFontMetricsF(own.font).ascent(), 1);

    // The two named faces and the empty name all resolve to a Noto CJK family: ゴシック to Sans, 明朝 to
    // Serif, and empty to Sans.
    EXPECT_EQ(resolveFontFamily(QStringLiteral("ＭＳ ゴシック")), u"Noto Sans CJK JP");
    EXPECT_EQ(resolveFontFamily(QStringLiteral("ＭＳ 明朝")), u"Noto Serif CJK JP");
    EXPECT_EQ(resolveFontFamily(QString()), u"Noto Sans CJK JP");
}

TEST(PageRenderer, TextsPrintAtTheirDesignedSizeInsideTheirCells)
{
    PrintElement title = CreateElement(KIND_TITLE); // 10 mm
    title.text = QStringLiteral("交通費精算書");
    title.rect = {300, 50, 0, 0};
    PrintElement stamp = CreateElement(KIND_STAMP); // 3 mm title in a 20 mm square
    stamp.rect = {1500, 50, 1700, 250};
    PageRenderer renderer(listFormat({column(KIND_COL_VISIT, 0)}, {title, stamp}), nullptr, false);
    renderer.paginate({entry(100, false, QStringLiteral("本社"))}, {}, {}, {}, 0);
    RecordingDevice device;
    render(renderer, 1, device);

    struct Expected
    {
        const char16_t *text;
        qreal height;  // designed character height
        qreal cellTop; // the designed cell the characters fill
    };
    // Worked cell tops: the stamp title's is 50 + 30/6 = 55; the body row's is 260 + (60 - 40)/2 =
    // 270; the header's is 200 + 10 = 210.
    const Expected cases[] = {
        {u"交通費精算書", 100, 50},
        {u"承認印", 30, 50 + 30 / 6},
        {u"本社", 40, kListTop + kRow + (kRow - 40) / 2.0}, // centred in the row
        {u"訪問先", 40, kListTop + (kRow - 40) / 2.0},      // the header row
    };
    const std::vector<DrawnItem> texts = device.texts();
    for (const Expected &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto found
            = std::find_if(texts.begin(), texts.end(), [&text](const DrawnItem &t) { return t.text == text; });
        ASSERT_NE(found, texts.end()) << text.toStdString();
        EXPECT_EQ(found->font.pixelSize(), c.height) << text.toStdString();
        const QRectF ink = inkOf(*found);
        EXPECT_GT(ink.height(), 0.8 * c.height) << text.toStdString();
        // The ink may overhang the designed cell by 5% of the height at the top or the bottom.
        EXPECT_GE(ink.top(), c.cellTop - 0.05 * c.height) << text.toStdString();
        EXPECT_LE(ink.bottom(), c.cellTop + 1.05 * c.height) << text.toStdString();
    }
}

TEST(PageRenderer, RightAlignedFiguresKeepClearOfTheNextColumn)
{
    constexpr quint32 kLeft = 0x8024, kCentre = 0x8025, kRight = 0x8026;
    struct Case
    {
        quint32 flags;
        qreal textStart; // where the fare's text may start, from the cell's left edge
        qreal textEnd;   // where it must end at the latest
    };
    // Right-aligned figures must end 10 units, 1 mm, short of the border at 150. Left and centred
    // figures only have to stay inside the cell, starting at least 6 units in.
    const Case cases[] = {
        {kRight, 6, 150 - 10}, // 1 mm short of the border
        {kLeft, 6, 150},
        {kCentre, 6, 150},
    };
    for (const Case &c : cases) {
        PrintElement fare = column(KIND_COL_FARE, 0);
        fare.textFlags = c.flags;
        PrintElement visit = column(KIND_COL_VISIT, 150);
        visit.textFlags = kLeft;
        PageRenderer renderer(listFormat({fare, visit}), nullptr, false);
        renderer.paginate({entry(200, false, QStringLiteral("本社"))}, {}, {}, {}, 0);
        RecordingDevice device;
        render(renderer, 1, device);
        const qreal rowTop = kListTop + kRow;
        std::optional<QRectF> fareInk;
        std::optional<QRectF> visitInk;
        for (const DrawnItem &t : device.texts()) {
            if (t.point.y() <= rowTop || t.point.y() > rowTop + kRow)
                continue;
            const QRectF ink = inkOf(t);
            if (t.text.trimmed() == u"200")
                fareInk = ink;
            else if (t.text == u"本社")
                visitInk = ink;
        }
        ASSERT_TRUE(fareInk && visitInk) << c.flags;
        EXPECT_GE(fareInk->left(), kListLeft + c.textStart) << c.flags;
        // Half a unit of slack allows for rounding in the ink box.
        EXPECT_LE(fareInk->right(), kListLeft + c.textEnd + 0.5) << c.flags;
        if (c.flags == kRight) {
            EXPECT_GT(fareInk->right(), kListLeft + c.textEnd - 5) << "right-aligned, not moved further";
            EXPECT_GE(visitInk->left() - fareInk->right(), 15) << "1.5 mm between 200 and 本社";
        }
    }
}

} // namespace
