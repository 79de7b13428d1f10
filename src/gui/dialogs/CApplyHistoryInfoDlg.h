#pragma once

#include "core/document/ApplyHistoryRecord.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace kesora {

/// "印刷履歴情報": the print history, from which records are marked for deletion or a kept
/// copy is chosen for display. Nothing is deleted while the dialog is open.
class CApplyHistoryInfoDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CApplyHistoryInfoDlg(const ApplyHistoryList &history, QWidget *parent = nullptr);

    /// Records marked with "削除", in the order they were marked.
    const ApplyHistoryList &markedForDeletion() const { return m_marked; }
    /// The copy chosen with "表示" (empty path when none).
    const QString &chosenCopyPath() const { return m_copyPath; }
    qint64 chosenDate() const { return m_copyDate; }

    QTreeWidget *list() const { return m_list; }
    /// A click on a column header.
    void sortByColumn(int column);
    /// Marks the selected record for deletion after the user agreed to lose it and its copy.
    void deleteSelected();
    void showSelected();

private:
    int selectedRow() const;
    void selectRow(int row);

    ApplyHistoryList m_records; ///< the rows' records, by the index each row keeps
    ApplyHistoryList m_marked;
    QTreeWidget *m_list;
    QPushButton *m_delete;
    QPushButton *m_show;
    static constexpr int kColumns = 4;
    bool m_descending[kColumns] = {true, true, true, true};
    int m_sortColumn = 0;
    QString m_copyPath;
    qint64 m_copyDate = 0;
};

} // namespace kesora
