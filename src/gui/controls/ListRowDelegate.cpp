#include "gui/controls/ListRowDelegate.h"

#include <QAbstractItemView>

namespace kesora {

const QColor ListRowDelegate::kUntickedText(128, 128, 128);

ListRowDelegate::ListRowDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{ }

void ListRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Rows are selected whole: no focus frame around a single cell.
    option->state &= ~QStyle::State_HasFocus;
    if (m_view->alternatingRowColors() && index.row() % 2 == 1)
        option->backgroundBrush = zebraColor(m_view->palette());
    const QVariant check = index.siblingAtColumn(0).data(Qt::CheckStateRole);
    if (check.isValid() && check.value<Qt::CheckState>() == Qt::Unchecked)
        option->palette.setColor(QPalette::Text, kUntickedText);
}

} // namespace kesora
