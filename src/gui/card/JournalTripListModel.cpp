#include "gui/card/JournalTripListModel.h"

#include "gui/form/EntryListModel.h"
#include "core/base/LocalTime.h"

#include <QCoreApplication>
#include <QIcon>

namespace kesora {

namespace {

const char *const kHeaders[JournalTripListModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("kesora::JournalTripListModel", "追加"),
    QT_TRANSLATE_NOOP("kesora::JournalTripListModel", "日付"),
    QT_TRANSLATE_NOOP("kesora::JournalTripListModel", "入場駅名"),
    QT_TRANSLATE_NOOP("kesora::JournalTripListModel", "出場駅名"),
    QT_TRANSLATE_NOOP("kesora::JournalTripListModel", "運賃"),
    QT_TRANSLATE_NOOP("kesora::JournalTripListModel", "印刷済み"),
};

QString fareText(const Entry &trip)
{
    return trip.fareUnknown ? QCoreApplication::translate("kesora::JournalTripListModel", "不明")
                            : QString::number(trip.fare);
}

} // namespace

JournalTripListModel::JournalTripListModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void JournalTripListModel::setTrips(EntryList trips)
{
    beginResetModel();
    m_trips = std::move(trips);
    m_chosen.clear();
    m_chosen.reserve(m_trips.size());
    for (const EntryPtr &trip : std::as_const(m_trips))
        m_chosen.append(!trip->printedAt); // printed ones are claimed again only on purpose
    endResetModel();
    emit choiceChanged();
}

EntryList JournalTripListModel::chosenTrips() const
{
    EntryList chosen;
    for (qsizetype row = 0; row < m_trips.size(); ++row) {
        if (m_chosen.at(row))
            chosen.append(m_trips.at(row));
    }
    return chosen;
}

int JournalTripListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_trips.size());
}

int JournalTripListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JournalTripListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &trip = *m_trips.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColDate: return formatLocalTime(trip.dateTime, "%Y/%m/%d");
        case ColEntryStation: return trip.entryStation.stationName;
        case ColExitStation: return trip.exitStation.stationName;
        case ColFare: return fareText(trip);
        default: return {};
        }
    case Qt::CheckStateRole:
        if (index.column() == ColChoose)
            return m_chosen.at(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (index.column() == ColPrinted && trip.printedAt) {
            static const QIcon printed(QStringLiteral(":/icons/printed.svg"));
            return printed;
        }
        return {};
    case Qt::ToolTipRole: return trip.printedAt ? EntryListModel::printedText(*trip.printedAt) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == ColFare ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant JournalTripListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return QCoreApplication::translate("kesora::JournalTripListModel", kHeaders[section]);
}

bool JournalTripListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != ColChoose || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    m_chosen[index.row()] = value.value<Qt::CheckState>() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit choiceChanged();
    return true;
}

Qt::ItemFlags JournalTripListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == ColChoose)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

} // namespace kesora
