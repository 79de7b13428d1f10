#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace kesora {

/// Colours of the list rows: zebra stripes in the 3-D light colour on odd rows while the view
/// shows alternating rows, and grey text for rows whose check box (column 0) is unticked.
class ListRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static const QColor kUntickedText;

    explicit ListRowDelegate(QAbstractItemView *view);

    /// The stripe colour of a palette (the 3-D light colour).
    static QColor zebraColor(const QPalette &palette) { return palette.color(QPalette::Midlight); }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QAbstractItemView *m_view;
};

} // namespace kesora
