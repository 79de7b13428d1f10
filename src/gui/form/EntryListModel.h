#pragma once

#include "core/document/Entry.h"

#include <QAbstractTableModel>

namespace kesora {

class ClaimEntries;

/// The rows of the main list: the claim's own entries, in the claim's order, with no copy.
/// Every change goes through the claim (ClaimEntries), whose announcements become the model's
/// row inserts, removals, moves and data changes; the check box of column 0 is each entry's
/// `claim`; a trip printed before shows a mark there and the date of the print as its tip.
class EntryListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        ColClaim,
        ColDate,
        ColEntryCompany,
        ColEntryLine,
        ColEntryStation,
        ColExitCompany,
        ColExitLine,
        ColExitStation,
        ColFare,
        ColBalance,
        ColVisit,
        ColRemarks,
        ColumnCount
    };
    /// Header text and default width (-1 = collapsed) of each column.
    static QString headerText(int column);
    static int defaultWidth(int column);
    /// "印刷済み (yyyy/MM/dd)": the tip of a trip printed before, at printedAt.
    static QString printedText(qint64 printedAt);

    explicit EntryListModel(ClaimEntries &entries, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    /// Moves rows in the claim as the list's drag reordering asks.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                  int destinationChild) override;
    /// Reorders the claim by a column: dates with the serial number as the second key, fare and
    /// balance by value, other columns by their text compared code unit by code unit.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    const EntryList &rows() const;
    EntryPtr entryAt(int row) const;

    /// The text the sort compares for a row and column.
    QString sortKey(int row, int column) const;
    /// Where an entry goes so that rows sorted by column in order stay sorted: after the rows
    /// that sort before or level with it.
    int sortedInsertRow(const Entry &entry, int column, Qt::SortOrder order) const;

    int tickedCount() const;
    qint64 claimTotal() const;

signals:
    /// The user ticked or unticked rows: the claim is modified.
    void claimEdited();
    /// Ticked count or total may have changed.
    void totalsChanged();

private:
    void followReorder(const QList<int> &newRowOf);

    ClaimEntries &m_entries;
};

} // namespace kesora
