/*
 * Runs CListCtrlEx over an EntryListModel built from eight entries whose remarks are their indexes
 * "0" to "7", so order() spells the model's row order as a string such as "01234567". The tests
 * cover the drop rules, how partial or overlapping selections reduce to whole rows, dragging and
 * autoscrolling with the mouse, header sort clicks, row colouring by the delegate, and stretching
 * of the last column. The fixture members are declared in the order data, claim, model, list, and
 * each is built from the one before. C++ initialises members in declaration order, so that order
 * must be kept.
 */
#include "gui/controls/CListCtrlEx.h"
#include "gui/controls/ListRowDelegate.h"
#include "core/document/ClaimData.h"
#include "core/claim/ClaimEntries.h"
#include "gui/form/EntryListModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

class ListCtrlExTest : public testing::Test
{
protected:
    ListCtrlExTest()
    {
        for (int n = 0; n < 8; ++n) {
            EntryPtr e = CreateEntry();
            e->remarks = QString::number(n);
            // Odd entries cost 900 and even ones 1000, so sorting by fare ascending gives
            // "13570246".
            e->fare = (n % 2) ? 900 : 1000;
            // Entries 0 to 3 are ticked and 4 to 7 are not. The colour and check-box tests rely on
            // this split.
            e->claim = std::uint8_t(n < 4);
            entries.append(e);
        }
        claim.replaceAll(entries);
        list.setModel(&model);
        list.resize(600, 200);
    }

    // Concatenation reads back as the order only because each remark is a single digit.
    QString order() const
    {
        QString text;
        for (const EntryPtr &e : model.rows())
            text += e->remarks;
        return text;
    }

    // The click point is the middle of the section, in the header viewport's coordinates, so it
    // works for any column width.
    void clickHeader(int column)
    {
        QHeaderView *header = list.horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    EntryList entries;
    ClaimData data;
    ClaimEntries claim{data};
    EntryListModel model{claim};
    CListCtrlEx list;
};

TEST_F(ListCtrlExTest, DropRules)
{
    struct Case
    {
        QList<int> dragged;
        int dropRow;
        const char *order;
    };
    // With one dragged row above the drop row and one below, as in {0, 7} onto 3, both rows land
    // below row 3 in their own order.
    const Case cases[] = {
        {{3, 4}, 1, "03412567"},                        // above row 1, in their order
        {{3, 4}, 7, "01256734"},                        // onto the last row: appended
        {{1, 2}, 5, "03451267"},                        // downwards: below the drop row
        {{3, 4}, 4, "01234567"},                        // onto one of themselves: nothing moves
        {{0, 7}, 3, "12307456"}, {{2}, -1, "01234567"}, // released before a row was marked
    };
    for (const Case &c : cases) {
        // Each case reloads the original order, because dropRows reorders the claim in place.
        claim.replaceAll(entries);
        list.dropRows(c.dragged, c.dropRow);
        EXPECT_EQ(order(), QString::fromLatin1(c.order)) << c.dropRow;
    }
    // Check boxes travel with their rows.
    claim.replaceAll(entries);
    list.dropRows({3, 4}, 7);
    // After moving 3 and 4 to the end ("01256734"), row 6 holds entry 3, which is ticked, and row
    // 7 holds entry 4, which is not.
    EXPECT_EQ(model.data(model.index(6, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(model.data(model.index(7, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
}

// The rows Delete and the moves act on: whole rows only, each once, however the selection was
// made up.
TEST_F(ListCtrlExTest, SelectedRowsAreTheWholeRowsSelected)
{
    // The index of the last column. Selecting columns 0 to last covers a whole row.
    const int last = model.columnCount() - 1;
    const auto cells = [&](int top, int left, int bottom, int right) {
        return QItemSelection(model.index(top, left), model.index(bottom, right));
    };
    using Flag = QItemSelectionModel::SelectionFlag;
    struct Step
    {
        QItemSelection cells;
        QItemSelectionModel::SelectionFlags flags;
    };
    struct Case
    {
        const char *name;
        QList<Step> steps;
        QList<int> rows;
    };
    // In the last case, every row is selected, rows 2 and 3 are deselected, and toggling with the
    // Rows flag removes the whole of row 6, leaving 0, 1, 4, 5 and 7.
    const Case cases[] = {
        {"scattered rows",
         {{cells(1, 0, 1, last), Flag::Select},
          {cells(5, 0, 5, last), Flag::Select},
          {cells(3, 0, 3, last), Flag::Select}},
         {1, 3, 5}},
        {"overlapping ranges",
         {{cells(1, 0, 4, last), Flag::Select}, {cells(3, 0, 6, last), Flag::Select}},
         {1, 2, 3, 4, 5, 6}},
        {"one cell is no row", {{cells(2, 3, 2, 3), Flag::Select}}, {}},
        {"a row made whole by two ranges",
         {{cells(2, 0, 4, 5), Flag::Select}, {cells(2, 6, 2, last), Flag::Select}},
         {2}},
        {"all but the rows taken out again",
         {{cells(0, 0, 7, last), Flag::Select},
          {cells(2, 0, 3, last), Flag::Deselect},
          {cells(6, 0, 6, 0), Flag::Toggle | Flag::Rows}},
         {0, 1, 4, 5, 7}},
    };
    for (const Case &c : cases) {
        list.clearSelection();
        for (const Step &step : c.steps)
            list.selectionModel()->select(step.cells, step.flags);
        // The expected lists are ascending and free of duplicates, whatever order the rows were
        // selected in.
        EXPECT_EQ(list.selectedRowList(), c.rows) << c.name;
    }
}

TEST_F(ListCtrlExTest, DraggingWithTheMouse)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Sorting by the one-digit remarks keeps the order 0 to 7, so view rows and model rows match
    // before the drag.
    clickHeader(EntryListModel::ColRemarks); // sorted as they are: 0 to 7
    ASSERT_EQ(list.sortColumn(), EntryListModel::ColRemarks);
    QSignalSpy dropped(&list, &CListCtrlEx::rowsDropped);
    list.selectionModel()->select(model.index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list.selectionModel()->select(model.index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QWidget *viewport = list.viewport();
    // The press is in column 4 of row 3. The moves go up in 4-pixel steps, so the drag starts and
    // the drop row follows the pointer up to row 1.
    const QPoint from(list.columnViewportPosition(4) + 5, list.rowViewportPosition(3) + 3);
    const QPoint to(from.x(), list.rowViewportPosition(1) + 3);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int y = from.y(); y >= to.y(); y -= 4)
        QTest::mouseMove(viewport, QPoint(from.x(), y));
    QTest::mouseMove(viewport, to);
    EXPECT_TRUE(list.isDragging());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    EXPECT_FALSE(list.isDragging());
    EXPECT_EQ(dropped.count(), 1);
    // The same result as the first drop rule: rows 3 and 4 end up above row 1.
    EXPECT_EQ(order(), u"03412567");
    EXPECT_EQ(list.selectedRowList(), (QList<int>{1, 2})); // the moved rows stay selected
    // Moved by hand, the rows are in no column's order any more.
    EXPECT_EQ(list.sortColumn(), -1);
    EXPECT_EQ(list.horizontalHeader()->sortIndicatorSection(), -1);
}

TEST_F(ListCtrlExTest, DraggingBelowTheListScrollsIt)
{
    // One hundred rows in a 150-pixel-high list, so there is room to scroll down.
    EntryList many;
    for (int n = 0; n < 100; ++n) {
        EntryPtr e = CreateEntry();
        e->remarks = QString::number(n);
        many.append(e);
    }
    claim.replaceAll(many);
    list.resize(400, 150);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.selectRow(0);
    QWidget *viewport = list.viewport();
    const QPoint from(40, list.rowViewportPosition(0) + 3);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // Moves in 5-pixel steps to just above the bottom edge, to start the drag while still inside
    // the viewport.
    for (int y = from.y(); y < viewport->height() - 2; y += 5)
        QTest::mouseMove(viewport, QPoint(40, y));
    ASSERT_TRUE(list.isDragging());
    // Holding the pointer 20 pixels below the viewport keeps the scroll timer running.
    const QPoint below(40, viewport->height() + 20);
    QTest::mouseMove(viewport, below);
    // The scroll timer moves the list and the drop row a line at a time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.verticalScrollBar()->value() >= 5; }, 5000));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
    // Finds where entry "0" ended after the drop.
    const int moved = int(model.rows().indexOf(many.first()));
    EXPECT_GT(moved, list.rowAt(viewport->height() - 2) - 2); // dropped near the new bottom
    EXPECT_EQ(model.rowCount(), 100);
}

TEST_F(ListCtrlExTest, HeaderClicks)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicked(&list, &CListCtrlEx::columnClicked);
    // Ascending by fare, the 900 rows (1, 3, 5, 7) come first. Equal fares keep their previous
    // order.
    clickHeader(EntryListModel::ColFare);
    EXPECT_EQ(order(), u"13570246");
    clickHeader(EntryListModel::ColFare);
    EXPECT_EQ(order(), u"02461357"); // the same column again: reversed
    EXPECT_EQ(list.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Column 0 still emits columnClicked, with its flag alternating, but the row order is left
    // unchanged.
    clickHeader(0);
    clickHeader(0);
    EXPECT_EQ(order(), u"02461357"); // column 0 never sorts
    ASSERT_EQ(clicked.count(), 4);
    EXPECT_EQ(clicked.at(0), (QVariantList{EntryListModel::ColFare, true}));
    EXPECT_EQ(clicked.at(1), (QVariantList{EntryListModel::ColFare, false}));
    EXPECT_EQ(clicked.at(2), (QVariantList{0, true}));
    EXPECT_EQ(clicked.at(3), (QVariantList{0, false}));
    // The sort indicator stays on the fare column after the clicks on column 0.
    EXPECT_EQ(list.horizontalHeader()->sortIndicatorSection(), EntryListModel::ColFare);
}

TEST_F(ListCtrlExTest, ZebraAndGreyRows)
{
    auto *delegate = qobject_cast<ListRowDelegate *>(list.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QColor zebra = ListRowDelegate::zebraColor(list.palette());
    // Builds the option the way painting would, through the delegate's initStyleOption, so colours
    // can be checked without drawing.
    auto style = [&](int row, int column) {
        QStyleOptionViewItem option;
        option.palette = list.palette();
        delegate->initStyleOption(&option, model.index(row, column));
        return option;
    };
    for (bool stripes : {false, true}) {
        list.setAlternatingRowColors(stripes);
        for (int row = 0; row < 8; ++row) {
            const QStyleOptionViewItem option = style(row, EntryListModel::ColRemarks);
            // A row counts as striped only if its background brush is set and carries the zebra
            // colour.
            const bool striped
                = option.backgroundBrush.style() != Qt::NoBrush && option.backgroundBrush.color() == zebra;
            // Only odd rows are striped, and only while alternating colours are on.
            EXPECT_EQ(striped, stripes && row % 2 == 1) << row;
            // Rows 4 to 7 are unticked: grey whatever the stripes.
            EXPECT_EQ(option.palette.color(QPalette::Text) == ListRowDelegate::kUntickedText, row >= 4) << row;
        }
    }
}

TEST_F(ListCtrlExTest, TheLastColumnTakesTheRestOfAWideList)
{
    const int last = EntryListModel::ColumnCount - 1;
    // Every column is narrowed to 40, so a wide list leaves a remainder for the last column to
    // take.
    for (int c = 0; c < EntryListModel::ColumnCount; ++c)
        list.setColumnWidth(c, 40);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const auto others = [this, last] {
        int sum = 0;
        for (int c = 0; c < last; ++c)
            sum += list.columnWidth(c);
        return sum;
    };

    list.resize(1400, 300); // a maximised window
    // Lets the resize be handled before the widths are measured.
    QApplication::processEvents();
    EXPECT_EQ(list.columnWidth(last), list.viewport()->width() - others());
    // The displayed width is stretched, but the width that was set stays at 40.
    EXPECT_EQ(list.givenColumnWidth(last), 40); // what the settings keep

    list.setColumnWidth(0, 140); // a column widened by hand leaves less to fill
    // Widening column 0 shrinks the last column straight away, with no event processing.
    EXPECT_EQ(list.columnWidth(last), list.viewport()->width() - others());

    list.resize(300, 300); // too narrow: the last column keeps its own width
    QApplication::processEvents();
    // When the other columns already fill the viewport, nothing is left over, so the last column
    // falls back to its set width.
    EXPECT_EQ(list.columnWidth(last), 40);
}

} // namespace
