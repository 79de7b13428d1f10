#include "EntryListModel.h"

#include "base/LocalTime.h"
#include "document/ClaimData.h"

namespace kesora {

namespace {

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
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows) {
        if (row < 0 || row >= m_rows.size())
            continue;
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
    emit totalsChanged();
}

bool EntryListModel::moveRowsBy(const QList<int> &rows, int step)
{
    if (rows.isEmpty() || (step < 0 && rows.first() == 0) || (step > 0 && rows.last() >= m_rows.size() - 1))
        return false;
    // Walk in the direction of travel so each row passes over a row not yet moved.
    QList<int> order = rows;
    if (step > 0)
        std::reverse(order.begin(), order.end());
    for (int row : order) {
        const int target = row + step;
        // beginMoveRows names the destination as the row before which the moved row lands.
        beginMoveRows({}, row, row, {}, step > 0 ? target + 1 : target);
        m_rows.move(row, target);
        endMoveRows();
    }
    return true;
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
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0));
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
