#pragma once

#include "gui/printedit/FormatGeometry.h"
#include "gui/printedit/PageCanvas.h"
#include "core/print/PrintFormat.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QScrollBar;

namespace kesora {

class AppSettings;
class TenthsSpin;

/// "印刷フォーマット設定": the page with a box for every element, the element list, the paper
/// and margins, and format files. Works on a copy of the format; after OK the caller takes
/// elements() and header(); cancel leaves everything outside the dialog as it was.
class CPrintFormatDlg : public QDialog
{
    Q_OBJECT

public:
    /// Edits one page element; true on OK with the element changed.
    using ElementEditor = std::function<bool(QWidget *parent, PrintElement &element, const PageMm &page, bool isNew)>;

    static constexpr int kMaxLines = 100;

    CPrintFormatDlg(const PrintFormat &format, AppSettings &settings, QWidget *parent = nullptr);
    ~CPrintFormatDlg() override;

    void setElementEditor(ElementEditor editor) { m_elementEditor = std::move(editor); }

    const ElementList &elements() const { return m_elements; }
    const PrintFormatHeader &header() const { return m_header; }

    void addElement();
    void editSelectedElement();
    void deleteSelectedElement();
    void newFormat();
    void openFormat();
    void saveFormatAs();
    void accept() override;

    /// Selects a line of the element list (-1: none).
    void select(int line);
    int selection() const { return m_selection; }
    /// The element shown on a line of the element list.
    PrintElement &lineElement(int line);
    int lineCount() const { return int(lines().size()); }

    QComboBox *kindCombo() const { return m_kind; }
    QComboBox *paperCombo() const { return m_paper; }
    /// Says that the format's paper code has no size and prints on A4; hidden otherwise.
    QLabel *paperNote() const { return m_paperNote; }
    TenthsSpin *topMarginSpin() const { return m_topMargin; }
    TenthsSpin *leftMarginSpin() const { return m_leftMargin; }
    QScrollBar *horizontalBar() const { return m_hBar; }
    QScrollBar *verticalBar() const { return m_vBar; }
    PageCanvas *canvas() const { return m_canvas; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }

private:
    void buildControls();
    std::vector<int> lines() const;
    PageMm currentPage() const;
    void refreshElementList();
    void fillList();
    void updatePageControls();
    void layoutCanvas();
    void redrawCanvas();
    void paintCanvas(QPainter &painter);
    int hitTest(Qt::KeyboardModifiers modifiers, QPoint point, bool startDrag);
    void appendElement(const PrintElement &element);
    void moveScrollBars();
    /// The bars end where the page drawn on the canvas ends.
    void fitScrollBars();
    void updateButtons();
    void scrolled(Qt::Orientation orientation);
    void takeHeaderFromControls();
    /// The first line whose element does not print inside the page with the margins, or -1.
    int firstLineOutsidePage() const;

    AppSettings &m_settings;
    ElementList m_elements;
    PrintFormatHeader m_header;
    int m_selection = -1;
    int m_dragElement = -1;
    bool m_filling = false;
    ElementEditor m_elementEditor;

    QComboBox *m_kind = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
    QListWidget *m_list = nullptr;
    QComboBox *m_paper = nullptr;
    QLabel *m_paperNote = nullptr;
    TenthsSpin *m_topMargin = nullptr;
    TenthsSpin *m_leftMargin = nullptr;
    PageScrollBar *m_hBar = nullptr;
    PageScrollBar *m_vBar = nullptr;
    PageCanvas *m_canvas = nullptr;
    QCheckBox *m_preview = nullptr;
};

} // namespace kesora
