#pragma once

#include "core/claim/CNorvaneDoc.h"

#include <QList>
#include <QWidget>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace kesora {

class CImprintCtrlEx;
class CListCtrlEx;
class EntryListModel;

/// The main window's client area: profile, application date, seal imprint and the entry list
/// with the claimed total. The list shows the claim's own entries; the form edits them through
/// the document (CNorvaneDoc::entries) and hears the rest through its update hints.
class CNorvaneForm : public QWidget
{
    Q_OBJECT

public:
    explicit CNorvaneForm(CNorvaneDoc &doc, QWidget *parent = nullptr);
    ~CNorvaneForm() override;

    EntryListModel &model() { return *m_model; }
    CListCtrlEx &listView() { return *m_list; }
    CImprintCtrlEx &imprint() { return *m_imprint; }
    int rowCount() const;
    int tickedCount() const;
    /// The text of the total label ("%d円").
    QString totalText() const;

    bool moveSelectedUp();
    bool moveSelectedDown();
    bool deleteSelected();
    bool editSelected();
    bool addEntry();
    /// The header rule of column 0: ticks or unticks rows (see EntryListModel::setClaimFlags).
    void setClaimFlags(bool value);
    /// Rows selected, ascending.
    QList<int> selectedRows() const;
    /// Writes the profile texts and column widths into the settings (also at close).
    void storeSettings();
    /// Widths of the twelve columns from a ListControlWidth text: missing or empty numbers
    /// give the column's default, a non-number gives 0.
    static QList<int> parseColumnWidths(const QString &text);

    /// Asks for an image file (PNG, JPEG, BMP, SVG) and makes it the seal imprint; a file that
    /// gives no picture is reported and the imprint stays as it was.
    bool loadImprintFromFile();
    /// The command "ファイルから読み込み..." of the imprint's context menu.
    QAction *loadImprintAction() const { return m_loadImprint; }

    /// Commands of the context menus "リスト編集" and "印影" (the frame owns them); the imprint
    /// menu gets the form's own file command after the first of them (paste).
    void setListContextActions(const QList<QAction *> &actions);
    void setImprintContextActions(const QList<QAction *> &actions);

signals:
    /// Row count, ticked count, total or imprint changed: the frame re-evaluates its commands.
    void listStateChanged();

private:
    void onUpdate(CNorvaneDoc::Hint hint);
    /// The claim's entries were replaced as a whole: no sort mark, the first row selected.
    void onEntriesReplaced();
    void pushControls();
    void updateTotal();
    void applyColumnWidths();
    void selectRow(int row);
    void onColumnClicked(int column, bool flag);
    void onDoubleClicked(int row);

    CNorvaneDoc &m_doc;
    EntryListModel *m_model;
    QLineEdit *m_department;
    QLineEdit *m_employeeNumber;
    QLineEdit *m_name;
    CImprintCtrlEx *m_imprint;
    QDateEdit *m_date;
    CListCtrlEx *m_list;
    QLabel *m_total;
    QAction *m_loadImprint;
};

} // namespace kesora
