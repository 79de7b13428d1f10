/*
 * Wraps the claim's entry list so that each edit changes m_claim.entries in place between a pair
 * of signals: an "about to" signal before and a matching "after" signal once the change is done.
 * Row edits pass plain row numbers. Bulk rewrites go through resetWith, whose scope guard emits
 * wasReset even when the change throws; replaceWith adds replaced after that. Check-mark edits
 * build a full mark list for setClaimOf, which compares it with the entries and signals only if a
 * mark really differs.
 */
#include "core/claim/ClaimEntries.h"

#include "core/document/ClaimData.h"

#include <QScopeGuard>

#include <algorithm>

namespace kesora {

namespace {
// Above this many separate runs of rows, remove() rebuilds the list once under a reset instead of
// signalling each run.
constexpr int kMaxRemovalRuns = 64;
} // namespace

ClaimEntries::ClaimEntries(ClaimData &claim)
    : m_claim(claim)
{ }

const EntryList &ClaimEntries::list() const
{
    return m_claim.entries;
}

int ClaimEntries::count() const
{
    return int(m_claim.entries.size());
}

EntryPtr ClaimEntries::at(int row) const
{
    // QList::value returns a default-constructed (null) EntryPtr for a row outside the list
    // instead of failing.
    return m_claim.entries.value(row);
}

void ClaimEntries::insert(int row, const EntryPtr &entry)
{
    // Views are told the exact row, so it is clamped first: with 4 rows, insert(9, e) appends at
    // row 4.
    row = std::clamp(row, 0, count());
    emit aboutToInsert(row, row);
    m_claim.entries.insert(row, entry);
    emit inserted();
}

void ClaimEntries::remove(QList<int> rows)
{
    EntryList &entries = m_claim.entries;
    // Sorting, dropping duplicates and dropping out-of-range rows turns {5,3,3,9,4,-1} with 10
    // rows into {3,4,5,9}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= count(); }), rows.end());
    int runs = 0;
    // A run starts at the first row and wherever a row does not follow its predecessor: {3,4,5,9}
    // has 2 runs.
    for (int i = 0; i < rows.size(); ++i)
        runs += (i == 0 || rows.at(i - 1) != rows.at(i) - 1) ? 1 : 0;
    if (runs > kMaxRemovalRuns) {
        // Many scattered rows: one pass and one reset is far cheaper than a removal per run.
        resetWith([&] {
            EntryList kept;
            kept.reserve(entries.size() - rows.size());
            // rows is sorted, so next walks through it in step with r, and each row is checked in
            // one pass.
            for (int r = 0, next = 0; r < entries.size(); ++r) {
                if (next < rows.size() && rows.at(next) == r)
                    ++next;
                else
                    kept.append(entries.at(r));
            }
            entries = std::move(kept);
        });
        return;
    }
    // From the bottom, one contiguous run at a time: deleting every row is one removal.
    int end = int(rows.size());
    // Runs are removed from the highest one down, so the row numbers of the lower runs stay valid:
    // {3,4,5,9} removes 9, then 3 to 5.
    while (end > 0) {
        int begin = end - 1;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
            --begin;
        const int first = rows.at(begin);
        const int last = rows.at(end - 1);
        emit aboutToRemove(first, last);
        entries.remove(first, last - first + 1);
        emit removed();
        end = begin;
    }
}

bool ClaimEntries::move(int sourceRow, int count, int destinationRow)
{
    EntryList &entries = m_claim.entries;
    const int size = int(entries.size());
    // destinationRow may equal size, meaning after the last row.
    if (count <= 0 || sourceRow < 0 || sourceRow + count > size || destinationRow < 0 || destinationRow > size)
        return false;
    const int last = sourceRow + count - 1;
    // A destination from sourceRow to one past the last moved row leaves the order unchanged, so
    // no signals are sent.
    if (destinationRow >= sourceRow && destinationRow <= last + 1)
        return false; // onto the moved rows themselves
    emit aboutToMove(sourceRow, last, destinationRow);
    const EntryList moving = entries.mid(sourceRow, count);
    entries.remove(sourceRow, count);
    // Removing the block shifts the rows below it up by count: moving rows 2 and 3 before row 6
    // reinserts them at 4.
    const int insertAt = destinationRow > sourceRow ? destinationRow - count : destinationRow;
    for (int i = 0; i < count; ++i)
        entries.insert(insertAt + i, moving.at(i));
    emit moved();
    return true;
}

void ClaimEntries::reorder(const QList<int> &newOrder)
{
    EntryList &entries = m_claim.entries;
    // Only the size is checked; newOrder must also hold each present row exactly once, or rows are
    // lost or duplicated.
    Q_ASSERT(newOrder.size() == entries.size());
    emit aboutToReorder();
    QList<int> newRowOf(entries.size());
    EntryList reordered;
    reordered.reserve(entries.size());
    for (int i = 0; i < newOrder.size(); ++i) {
        // newRowOf is the inverse of newOrder: newOrder {2,0,1} gives newRowOf {1,2,0}.
        newRowOf[newOrder.at(i)] = i;
        reordered.append(entries.at(newOrder.at(i)));
    }
    entries = std::move(reordered);
    emit this->reordered(newRowOf);
}

void ClaimEntries::gather(const QList<int> &rows, int start)
{
    QList<int> rest;
    QList<bool> chosen(count(), false);
    for (int row : rows)
        chosen[row] = true;
    for (int r = 0; r < count(); ++r) {
        if (!chosen.at(r))
            rest.append(r);
    }
    // start counts the unchosen rows kept above the block: with 5 rows, rows {1,3} and start 1,
    // rest is {0,2,4} and the order becomes {0,1,3,2,4}.
    start = std::clamp(start, 0, int(rest.size()));
    QList<int> order = rest.mid(0, start);
    order.append(rows);
    order.append(rest.mid(start));
    reorder(order);
}

void ClaimEntries::edit(int row, const Entry &edited)
{
    if (row < 0 || row >= count())
        return;
    *m_claim.entries.at(row) = edited;
    emit changed(row, row);
}

bool ClaimEntries::setClaim(int row, bool claimed)
{
    if (row < 0 || row >= count())
        return false;
    Entry &e = *m_claim.entries.at(row);
    // An unchanged mark still returns true but emits nothing, so the claim is not marked modified.
    if (e.claim == std::uint8_t(claimed))
        return true;
    e.claim = claimed ? 1 : 0;
    emit changed(row, row);
    emit claimMarksChanged();
    return true;
}

void ClaimEntries::setClaimOf(const QList<bool> &claimed)
{
    bool anyChange = false;
    for (int r = 0; r < count(); ++r) {
        Entry &e = *m_claim.entries.at(r);
        if (e.claim != std::uint8_t(claimed.at(r))) {
            e.claim = claimed.at(r) ? 1 : 0;
            anyChange = true;
        }
    }
    if (!anyChange)
        return;
    // One changed signal covers every row, because setClaimOf does not track which rows differed.
    emit changed(0, count() - 1);
    emit claimMarksChanged();
}

void ClaimEntries::setClaimed(const QList<int> &rows, bool claimed)
{
    QList<bool> marks;
    for (const EntryPtr &e : m_claim.entries)
        marks.append(rows.isEmpty() ? claimed : e->claim == 1);
    for (int row : rows)
        marks[row] = claimed;
    setClaimOf(marks);
}

void ClaimEntries::setClaimFlags(const QList<int> &selectedRows, bool value)
{
    const bool several = selectedRows.size() > 1;
    // With rows {1,2} of 4 selected and value true, the marks become {false,true,true,false}; with
    // one or no row selected, all 4 become true.
    QList<bool> marks(count(), several ? !value : value);
    if (several) {
        for (int row : selectedRows)
            marks[row] = value;
    }
    setClaimOf(marks);
}

void ClaimEntries::replaceAll(const EntryList &entries)
{
    replaceWith([&] { m_claim.entries = entries; });
}

void ClaimEntries::resetWith(const std::function<void()> &change)
{
    emit aboutToBeReset();
    // The guard emits wasReset on leaving this scope, also when change throws.
    const auto announce = qScopeGuard([this] { emit wasReset(); });
    change();
}

void ClaimEntries::replaceWith(const std::function<void()> &change)
{
    // This guard is destroyed after the one in resetWith, so replaced always follows wasReset.
    const auto announce = qScopeGuard([this] { emit replaced(); });
    resetWith(change);
}

void ClaimEntries::announceReplaced()
{
    replaceWith([] {});
}

} // namespace kesora
