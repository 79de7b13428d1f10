#include "gui/card/JournalCardListModel.h"

#include <QCoreApplication>

namespace kesora {

namespace {

const char *const kHeaders[JournalCardListModel::ColumnCount] = {
    "IDm",
    QT_TRANSLATE_NOOP("kesora::JournalCardListModel", "最初の利用"),
    QT_TRANSLATE_NOOP("kesora::JournalCardListModel", "最後の利用"),
    QT_TRANSLATE_NOOP("kesora::JournalCardListModel", "件数"),
};

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

} // namespace

JournalCardListModel::JournalCardListModel(QList<JournalCard> cards, QObject *parent)
    : QAbstractTableModel(parent)
    , m_cards(std::move(cards))
{ }

int JournalCardListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

int JournalCardListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JournalCardListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const JournalCard &c = m_cards.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(index.column() == ColCount ? Qt::AlignRight | Qt::AlignVCenter
                                                              : Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColIdm: return IdmHex(c.idm);
    case ColFirst: return dateText(c.firstDate);
    case ColLast: return dateText(c.lastDate);
    case ColCount: return c.recordCount;
    default: return {};
    }
}

QVariant JournalCardListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return section == ColIdm ? QString::fromLatin1(kHeaders[section])
                             : QCoreApplication::translate("kesora::JournalCardListModel", kHeaders[section]);
}

int JournalCardListModel::lastReadRow() const
{
    int row = -1;
    for (int r = 0; r < m_cards.size(); ++r) {
        if (row < 0 || m_cards.at(r).lastReadAt > m_cards.at(row).lastReadAt)
            row = r;
    }
    return row;
}

} // namespace kesora
