#pragma once

#include "core/document/ClaimData.h"

#include <QDialog>

#include <array>

class QTreeWidget;

namespace kesora {

/// "残高情報": every use of the card in the last read, oldest first, with charge, payment and
/// balance. A click on a heading sorts by that column, descending first, then ascending.
class CBalanceInfoDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CBalanceInfoDlg(const QList<BalanceRecord> &balances, QWidget *parent = nullptr);

    /// Sorts by a column as a click on its heading does.
    void sortByColumn(int column);
    /// The list positions of the rows, top to bottom (0 = the oldest record read).
    QList<int> rowOrder() const;
    QTreeWidget &list() { return *m_list; }

private:
    QString sortKey(int position, int column) const;
    void fill();

    const QList<BalanceRecord> &m_balances;
    QTreeWidget *m_list;
    QList<int> m_order;
    std::array<bool, 6> m_descendingNext{true, true, true, true, true, true};
};

} // namespace kesora
