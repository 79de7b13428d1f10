#pragma once

#include "core/journal/JournalTypes.h"

#include <QAbstractTableModel>

namespace kesora {

/// The cards the journal knows, one row each: IDm, first and last record date, record count.
class JournalCardListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { ColIdm, ColFirst, ColLast, ColCount, ColumnCount };

    explicit JournalCardListModel(QList<JournalCard> cards, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const JournalCard &card(int row) const { return m_cards.at(row); }
    /// The row of the card read last, -1 when there is none.
    int lastReadRow() const;

private:
    QList<JournalCard> m_cards;
};

} // namespace kesora
