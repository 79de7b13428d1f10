#pragma once

#include "core/document/Entry.h"

#include <QAbstractTableModel>

namespace kesora {

/// The trips of one card and period from the journal, each with a check box that chooses it
/// for the claim; trips printed before start unchosen and carry the printed mark.
class JournalTripListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { ColChoose, ColDate, ColEntryStation, ColExitStation, ColFare, ColPrinted, ColumnCount };

    explicit JournalTripListModel(QObject *parent = nullptr);

    /// Shows other trips (a reset).
    void setTrips(EntryList trips);
    const EntryList &trips() const { return m_trips; }
    /// The trips whose box is ticked, in the list's order.
    EntryList chosenTrips() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void choiceChanged();

private:
    EntryList m_trips;
    QList<bool> m_chosen;
};

} // namespace kesora
