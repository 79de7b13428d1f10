#include "EntryListModel.h"

#include "base/LocalTime.h"
#include "document/ClaimData.h"

#include <numeric>

namespace kesora {

namespace {

constexpr int kMaxRemovalRuns = 64;

struct ColumnInfo
{
    const char16_t *header;
    Qt::Alignment alignment;
    int width;
};

const ColumnInfo kColumns[EntryListModel::ColumnCount] = {
    {u"申請", Qt::AlignCenter, 40},
    {u"日付", Qt::AlignCenter, 80},
    {u"入場会社名", Qt::AlignLeft | Qt::AlignVCenter, -1},
    {u"入場路線名", Qt::AlignLeft | Qt::AlignVCenter, -1},
    {u"入場駅名", Qt::AlignLeft | Qt::AlignVCenter, 120},
    {u"出場会社名", Qt::AlignLeft | Qt::AlignVCenter, -1},
    {u"出場路線名", Qt::AlignLeft | Qt::AlignVCenter, -1},
    {u"出場駅名", Qt::AlignLeft | Qt::AlignVCenter, 120},
    {u"運賃", Qt::AlignRight | Qt::AlignVCenter, 60},
    {u"残高", Qt::AlignRight | Qt::AlignVCenter, -1},
    {u"訪問先", Qt::AlignLeft | Qt::AlignVCenter, 120},
    {u"備考", Qt::AlignLeft | Qt::AlignVCenter, 120},
};

QString cellText(const Entry &e, int column)
{
    switch (column) {
    case EntryListModel::ColDate: return formatLocalTime(e.dateTime, "%Y/%m/%d");
    case EntryListModel::ColEntryCompany: return e.entryStation.companyName;
    case EntryListModel::ColEntryLine: return e.entryStation.lineName;
    case EntryListModel::ColEntryStation: return e.entryStation.stationName;
    case EntryListModel::ColExitCompany: return e.exitStation.companyName;
    case EntryListModel::ColExitLine: return e.exitStation.lineName;
    case EntryListModel::ColExitStation: return e.exitStation.stationName;
    case EntryListModel::ColFare: return QString::number(e.fare);
    case EntryListModel::ColBalance: return QString::number(e.balance);
    case EntryListModel::ColVisit: return e.visitDestination;
    case EntryListModel::ColRemarks: return e.remarks;
    default: return QString();
    }
}

} // namespace

QString EntryListModel::headerText(int column)
{
    return QString::fromUtf16(kColumns[column].header);
}

int EntryListModel::defaultWidth(int column)
{
    return kColumns[column].width;
}

EntryListModel::EntryListModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

int EntryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EntryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EntryListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &e = *m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cellText(e, index.column());
    case Qt::CheckStateRole:
        if (index.column() == ColClaim)
            return e.claim ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(kColumns[index.column()].alignment);
    default:
        return {};
    }
}

QVariant EntryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return headerText(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(kColumns[section].alignment);
    return {};
}

bool EntryListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != ColClaim
        || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const std::uint8_t claimed = value.value<Qt::CheckState>() == Qt::Checked ? 1 : 0;
    Entry &e = *m_rows.at(index.row());
    if (e.claim == claimed)
        return true;
    e.claim = claimed; // the check mark reaches the entry at once
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(ColumnCount - 1));
    emit claimEdited();
    emit totalsChanged();
    return true;
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid())
        f |= Qt::ItemIsDragEnabled; // rows are reordered by dragging
    if (index.isValid() && index.column() == ColClaim)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void EntryListModel::setRows(const EntryList &entries)
{
    beginResetModel();
    m_rows = entries;
    endResetModel();
    emit totalsChanged();
}

void EntryListModel::insertEntry(int row, const EntryPtr &entry)
{
    row = std::clamp(row, 0, int(m_rows.size()));
    beginInsertRows({}, row, row);
    m_rows.insert(row, entry);
    endInsertRows();
    emit totalsChanged();
}

void EntryListModel::removeRowsAt(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= m_rows.size(); }),
               rows.end());
    int runs = 0;
    for (int i = 0; i < rows.size(); ++i)
        runs += (i == 0 || rows.at(i - 1) != rows.at(i) - 1) ? 1 : 0;
    if (runs > kMaxRemovalRuns) {
        // Many scattered rows: one pass and one reset is far cheaper than a removal per run.
        beginResetModel();
        EntryList kept;
        kept.reserve(m_rows.size() - rows.size());
        for (int r = 0, next = 0; r < m_rows.size(); ++r) {
            if (next < rows.size() && rows.at(next) == r)
                ++next;
            else
                kept.append(m_rows.at(r));
        }
        m_rows = std::move(kept);
        endResetModel();
        emit totalsChanged();
        return;
    }
    // From the bottom, one contiguous run at a time: deleting every row is one removal.
    int end = int(rows.size());
    while (end > 0) {
        int begin = end - 1;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
            --begin;
        const int first = rows.at(begin);
        const int last = rows.at(end - 1);
        beginRemoveRows({}, first, last);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        end = begin;
    }
    emit totalsChanged();
}

bool EntryListModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                              const QModelIndex &destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0
        || sourceRow + count > m_rows.size() || destinationChild < 0 || destinationChild > m_rows.size())
        return false;
    if (!beginMoveRows({}, sourceRow, sourceRow + count - 1, {}, destinationChild))
        return false;
    const EntryList moved = m_rows.mid(sourceRow, count);
    m_rows.remove(sourceRow, count);
    const int insertAt = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    for (int i = 0; i < count; ++i)
        m_rows.insert(insertAt + i, moved.at(i));
    endMoveRows();
    return true;
}

void EntryListModel::gatherRows(const QList<int> &rows, int start)
{
    QList<int> rest;
    QList<bool> chosen(m_rows.size(), false);
    for (int row : rows)
        chosen[row] = true;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (!chosen.at(r))
            rest.append(r);
    }
    start = std::clamp(start, 0, int(rest.size()));
    QList<int> order = rest.mid(0, start);
    order.append(rows);
    order.append(rest.mid(start));
    applyOrder(order);
}

void EntryListModel::applyOrder(const QList<int> &newOrder)
{
    Q_ASSERT(newOrder.size() == m_rows.size());
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> newRowOf(m_rows.size());
    EntryList reordered;
    reordered.reserve(m_rows.size());
    for (int i = 0; i < newOrder.size(); ++i) {
        newRowOf[newOrder.at(i)] = i;
        reordered.append(m_rows.at(newOrder.at(i)));
    }
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from)
        to.append(index.isValid() ? createIndex(newRowOf.at(index.row()), index.column()) : QModelIndex());
    changePersistentIndexList(from, to);
    m_rows = std::move(reordered);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString EntryListModel::sortKey(int row, int column) const
{
    const Entry &e = *m_rows.at(row);
    if (column == ColDate)
        return cellText(e, column) + QString::asprintf("%06d", e.serial);
    return cellText(e, column);
}

void EntryListModel::sort(int column, Qt::SortOrder order)
{
    if (column <= ColClaim || column >= ColumnCount || m_rows.size() < 2)
        return;
    const bool numeric = column == ColFare || column == ColBalance;
    QList<QString> keys;
    QList<qint32> values;
    if (numeric) {
        values.reserve(m_rows.size());
        for (const EntryPtr &e : m_rows)
            values.append(column == ColFare ? e->fare : e->balance);
    } else {
        keys.reserve(m_rows.size());
        for (int r = 0; r < m_rows.size(); ++r)
            keys.append(sortKey(r, column));
    }
    // -1, 0 or 1 as the ascending order has it; descending reverses it.
    const auto compare = [&](int a, int b) {
        if (numeric)
            return values.at(a) < values.at(b) ? -1 : (values.at(a) > values.at(b) ? 1 : 0);
        const int c = QString::compare(keys.at(a), keys.at(b), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
    QList<int> newOrder(m_rows.size());
    std::iota(newOrder.begin(), newOrder.end(), 0);
    std::stable_sort(newOrder.begin(), newOrder.end(), [&](int a, int b) {
        const int c = compare(a, b);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    applyOrder(newOrder);
}

void EntryListModel::entryChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit totalsChanged();
}

void EntryListModel::setClaimed(const QList<int> &rows, bool claimed)
{
    const QList<int> targets = [&] {
        if (!rows.isEmpty())
            return rows;
        QList<int> all;
        for (int r = 0; r < m_rows.size(); ++r)
            all.append(r);
        return all;
    }();
    bool changed = false;
    for (int row : targets) {
        Entry &e = *m_rows.at(row);
        changed = changed || e.claim != std::uint8_t(claimed);
        e.claim = claimed ? 1 : 0;
    }
    if (!changed)
        return;
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
    emit claimEdited();
    emit totalsChanged();
}

void EntryListModel::setClaimFlags(const QList<int> &selectedRows, bool value)
{
    QList<bool> selected(m_rows.size(), false);
    const bool several = selectedRows.size() > 1;
    for (int row : selectedRows)
        selected[row] = true;
    bool changed = false;
    for (int r = 0; r < m_rows.size(); ++r) {
        const bool claimed = several ? (selected.at(r) ? value : !value) : value;
        Entry &e = *m_rows.at(r);
        if (e.claim != std::uint8_t(claimed)) {
            e.claim = claimed ? 1 : 0;
            changed = true;
        }
    }
    if (!changed)
        return;
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
    emit claimEdited();
    emit totalsChanged();
}

int EntryListModel::tickedCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const EntryPtr &e) { return e->claim == 1; }));
}

qint64 EntryListModel::claimTotal() const
{
    return SumClaimedFares(m_rows);
}

} // namespace kesora
