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

    const EntryList &rows() const { return m_rows; }
    EntryPtr entryAt(int row) const { return m_rows.value(row); }

    /// Replaces every row (a rebuild never counts as a user change).
    void setRows(const EntryList &entries);
    void insertEntry(int row, const EntryPtr &entry);
    void removeRowsAt(QList<int> rows);
    /// Moves the given rows (ascending) one step; false when the first/last is already at the edge.
    bool moveRowsBy(const QList<int> &rows, int step);
    /// Tells the views an entry's fields changed.
    void entryChanged(int row);
    /// Sets `claim` of the given rows (all rows when empty) and reports one change.
    void setClaimed(const QList<int> &rows, bool claimed);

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
