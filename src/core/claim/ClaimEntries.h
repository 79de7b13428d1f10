#pragma once

#include "core/document/Entry.h"

#include <QList>
#include <QObject>

#include <functional>

namespace kesora {

class ClaimData;

/// The claim's entries as the user edits them. The claim's list is the one store: every change
/// to its order, membership, check marks or fields goes through here and is announced before
/// and after, so a view shows the list itself, in its order, without a copy.
class ClaimEntries : public QObject
{
    Q_OBJECT

public:
    explicit ClaimEntries(ClaimData &claim);

    const EntryList &list() const;
    int count() const;
    EntryPtr at(int row) const;

    /// Inserts at row (clamped to the list).
    void insert(int row, const EntryPtr &entry);
    /// Removes the given rows; rows outside the list are ignored.
    void remove(QList<int> rows);
    /// Moves count rows from sourceRow to before destinationRow (the row numbers before the
    /// move); false for a move outside the list or onto the moved rows themselves.
    bool move(int sourceRow, int count, int destinationRow);
    /// Puts the rows in a new order: newOrder[i] is the present row that becomes row i.
    void reorder(const QList<int> &newOrder);
    /// Gathers the given rows (ascending) into one block starting at row start, in their order;
    /// the other rows keep theirs.
    void gather(const QList<int> &rows, int start);
    /// Copies an edited entry into the entry of row.
    void edit(int row, const Entry &edited);

    /// Sets `claim` of one row; false when the row does not exist.
    bool setClaim(int row, bool claimed);
    /// Sets `claim` of the given rows (all rows when empty).
    void setClaimed(const QList<int> &rows, bool claimed);
    /// The tick-all rule: with more than one row selected, the selected rows get value and the
    /// others its opposite; otherwise every row gets value.
    void setClaimFlags(const QList<int> &selectedRows, bool value);

    /// Replaces every entry (a rebuild never counts as a user change).
    void replaceAll(const EntryList &entries);
    /// Runs a change that may rewrite the whole claim (clearing it, a file read into it, a card
    /// read merged into it) and announces it as one reset, also when the change throws.
    void replaceWith(const std::function<void()> &change);
    /// Announces that the claim's entries were replaced from outside.
    void announceReplaced();

signals:
    void aboutToBeReset();
    void wasReset();
    /// After a reset that put other entries in place (not one that only removed rows).
    void replaced();
    void aboutToInsert(int first, int last);
    void inserted();
    void aboutToRemove(int first, int last);
    void removed();
    void aboutToMove(int first, int last, int destinationRow);
    void moved();
    void aboutToReorder();
    /// newRowOf[r] is where the row that was r went.
    void reordered(const QList<int> &newRowOf);
    /// Fields or check marks of rows first to last changed.
    void changed(int first, int last);
    /// A check mark changed: the claim is modified.
    void claimMarksChanged();

private:
    void resetWith(const std::function<void()> &change);
    void setClaimOf(const QList<bool> &claimed);

    ClaimData &m_claim;
};

} // namespace kesora
