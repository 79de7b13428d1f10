#pragma once

#include "document/Entry.h"

#include <QAbstractTableModel>

namespace kesora {

/// The rows of the main list: the form's own ordered list of the claim's entries (the rows
/// decide order and membership while the claim is shown), with the check box of column 0
/// mirroring each entry's `claim`.
class EntryListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        ColClaim, ColDate, ColEntryCompany, ColEntryLine, ColEntryStation, ColExitCompany,
        ColExitLine, ColExitStation, ColFare, ColBalance, ColVisit, ColRemarks, ColumnCount
    };
    /// Header text and default width (-1 = collapsed) of each column.
    static QString headerText(int column);
    static int defaultWidth(int column);

    explicit EntryListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    /// Moves rows as the list's drag reordering asks (the rows are the claim's order).
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;
    /// Reorders the rows by a column: dates with the serial number as the second key, fare and
    /// balance by value, other columns by their text compared code unit by code unit.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    const EntryList &rows() const { return m_rows; }
    EntryPtr entryAt(int row) const { return m_rows.value(row); }

    /// Replaces every row (a rebuild never counts as a user change).
    void setRows(const EntryList &entries);
    void insertEntry(int row, const EntryPtr &entry);
    void removeRowsAt(QList<int> rows);
    /// Gathers the given rows (ascending) into one block starting at row start, in their
    /// order; the other rows keep theirs.
    void gatherRows(const QList<int> &rows, int start);
    /// Puts the rows in a new order: newOrder[i] is the present row that becomes row i.
    void applyOrder(const QList<int> &newOrder);
    /// Tells the views an entry's fields changed.
    void entryChanged(int row);
    /// Sets `claim` of the given rows (all rows when empty) and reports one change.
    void setClaimed(const QList<int> &rows, bool claimed);
    /// The tick-all rule: with more than one row selected, the selected rows get value and the
    /// others its opposite; otherwise every row gets value.
    void setClaimFlags(const QList<int> &selectedRows, bool value);
    /// The text the sort compares for a row and column.
    QString sortKey(int row, int column) const;

    int tickedCount() const;
    qint64 claimTotal() const;

signals:
    /// The user ticked or unticked rows: the claim is modified.
    void claimEdited();
    /// Ticked count or total may have changed.
    void totalsChanged();

private:
    EntryList m_rows;
};

} // namespace kesora
