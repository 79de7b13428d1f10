#pragma once

#include <QList>
#include <QTableView>
#include <QTimer>

class QAction;

namespace kesora {

/// The entry list control: a row-selecting table with zebra stripes (alternating row colours
/// on means stripes), grey unticked rows, header-click sorting through the model's sort, a
/// tick-all click on the header of column 0 and reordering of several rows by dragging.
/// The model decides the order: sorting and dropping move the model's rows (its sort and
/// moveRows), and its items report Qt::ItemIsDragEnabled.
class CListCtrlEx : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kScrollInterval = 100; ///< ms between lines of automatic scrolling

    explicit CListCtrlEx(QWidget *parent = nullptr);

    /// Rows selected, ascending.
    QList<int> selectedRowList() const;
    /// Forgets the sorted column (no sort mark in the header).
    void clearSortMark();
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    bool isDragging() const { return m_dragging; }

    /// Moves the dragged rows (ascending) to the drop row: below it when the first dragged row
    /// lies above it, else above it; rows keep their order, check boxes and entries. A row that
    /// moved leaves the list in no column's order, so the sort mark goes. True when one moved.
    bool dropRows(QList<int> dragged, int dropRow);

    /// The width the user gave a column: the last column is widened to fill the list (it
    /// takes the rest of a wide window), but keeps and reports the width it was given.
    int givenColumnWidth(int column) const;

    /// The commands of the context menu "リスト編集" (the frame owns them).
    void setContextActions(const QList<QAction *> &actions) { m_contextActions = actions; }

signals:
    /// Rows were moved by dragging.
    void rowsDropped();
    /// A header was clicked: for column 0 the new tick-all state, else true for an ascending
    /// sort and false for a descending one (the rows are already sorted).
    void columnClicked(int column, bool flag);
    /// A double click; row -1 when it was below the rows.
    void rowDoubleClicked(int row);
    /// Insert or Delete pressed in the list.
    void keyCommand(int key);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onHeaderClicked(int column);
    void onScrollTimer();
    void markDropRow(int row);
    void restoreMarkedRow();
    void setRowSelected(int row, bool selected);
    void onSectionResized(int column, int newWidth);
    /// Widens the last column over the room the others leave, or back to its given width.
    void fillLastColumn();

    QList<int> m_dragged;
    int m_dropRow = -1;
    bool m_dragging = false;
    int m_markedRow = -1;
    bool m_markedWasSelected = false;
    bool m_singleSelection = false;
    bool m_tickAll = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    enum class ScrollDirection { None, Up, Down } m_scrollDirection = ScrollDirection::None;
    QTimer m_scrollTimer;
    QList<QAction *> m_contextActions;
    int m_lastGivenWidth = -1; ///< the last column's width before it was widened; -1 none yet
    bool m_filling = false;
};

} // namespace kesora
