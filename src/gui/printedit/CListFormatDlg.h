#pragma once

#include "gui/printedit/FormatGeometry.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPainter;
class QPushButton;
class QSpinBox;

namespace kesora {

class FontControls;
class PageCanvas;
class TenthsSpin;

/// "リストフォーマット設定": the list's place, rows and ruled lines, its header font, and which
/// of the twelve columns are printed in which order. After OK, elements() holds the list
/// followed by the ticked columns.
class CListFormatDlg : public QDialog
{
    Q_OBJECT

public:
    /// Works on copies of the list and columns among elements; page in mm of the current paper.
    CListFormatDlg(const ElementList &elements, const PageMm &page, QWidget *parent = nullptr);
    ~CListFormatDlg() override;

    const ElementList &elements() const { return m_elements; }
    bool totalShown() const { return m_totalShown; }

    void accept() override;
    /// Moves a line of the column list by offset places.
    void moveColumn(int line, int offset);
    void editColumn();
    void computeColumnBoxes();

    /// The column shown on a line of the column list.
    PrintElement &lineColumn(int line);
    QListWidget *columnList() const { return m_columns; }
    PageCanvas *canvas() const { return m_canvas; }
    QSpinBox *rowsSpin() const { return m_rows; }
    TenthsSpin *rowHeightSpin() const { return m_rowHeight; }

private:
    void buildControls();
    void fillColumnList();
    void loadListControls();
    void followLineControls();
    void paintListCanvas(QPainter &painter);
    int columnHitTest(QPoint point, bool startDrag);
    void dropColumn();
    void changed();
    /// The list's bottom edge in tenths: header, rows and the total row.
    qint32 listBottom() const;
    /// The columns' offsets from the list, ticked lines in order: where the order and widths
    /// before a column are as the format had them, it keeps its offset.
    void storeColumnOffsets(const std::vector<std::size_t> &ticked);

    ElementList m_elements;
    PageMm m_page;
    bool m_totalShown = false;
    bool m_filling = false;
    PrintRect m_drag{};
    bool m_dragging = false;
    /// The columns the format printed, in order, with their offsets and widths as given.
    struct GivenColumn
    {
        std::size_t index;
        qint32 left;
        qint32 width;
    };
    std::vector<GivenColumn> m_given;
    /// What the controls showed of the list, so an untouched choice keeps a stored value.
    int m_shownRows = 0;
    bool m_shownFixed = false;
    int m_shownAlignment = 0;
    int m_shownLineStyle = 0;
    int m_shownThickness = 0;

    QListWidget *m_columns = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_edit = nullptr;
    TenthsSpin *m_x = nullptr;
    TenthsSpin *m_y = nullptr;
    QSpinBox *m_rows = nullptr;
    TenthsSpin *m_rowHeight = nullptr;
    QCheckBox *m_fixedRows = nullptr;
    QComboBox *m_alignment = nullptr;
    QCheckBox *m_hideLines = nullptr;
    QComboBox *m_lineKind = nullptr;
    QComboBox *m_thickness = nullptr;
    std::unique_ptr<FontControls> m_font;
    PageCanvas *m_canvas = nullptr;
};

} // namespace kesora
