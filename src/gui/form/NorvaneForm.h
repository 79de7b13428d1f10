#pragma once

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace kesora {

class CNorvaneDoc;
class EntryListModel;

/// The main window's client area: profile, application date, seal imprint and the entry list
/// with the claimed total. Talks to the document through its update hints.
class CNorvaneForm : public QWidget
{
    Q_OBJECT

public:
    explicit CNorvaneForm(CNorvaneDoc &doc, QWidget *parent = nullptr);
    ~CNorvaneForm() override;

    EntryListModel &model() { return *m_model; }
    QTableView &listView() { return *m_list; }
    int rowCount() const;
    int tickedCount() const;

    /// Rebuilds every row from the document's entries.
    void RebuildList();
    /// Rebuilds the document's entries from the rows, in row order.
    void SyncDocument();
    bool MoveSelectedUp();
    bool MoveSelectedDown();
    bool DeleteSelected();
    bool EditSelected();
    bool AddEntry();
    /// Rows selected, ascending.
    QList<int> GetSelectedRows() const;
    /// Writes the profile texts and column widths into the settings (also at close).
    void storeSettings();

signals:
    /// Row count, ticked count or total changed: the frame re-evaluates its commands.
    void listStateChanged();

private:
    void onUpdate(int hint);
    void pushControls();
    void UpdateTotal();
    void applyColumnWidths();

    CNorvaneDoc &m_doc;
    EntryListModel *m_model;
    QLineEdit *m_department;
    QLineEdit *m_employeeNumber;
    QLineEdit *m_name;
    QLabel *m_imprint;
    QDateEdit *m_date;
    QTableView *m_list;
    QLabel *m_total;
};

} // namespace kesora
