/*
 * Builds the print format editor window: a side column with the kind picker, the add, edit and
 * delete buttons, the element list, the paper and margin fields, the file buttons, the preview
 * switch and OK/Cancel, beside a grid that holds the page canvas with one scroll bar above it and
 * one to its left. Behaviour lives in other methods of the dialog; this code creates the widgets,
 * keeps them in members and connects their signals to those methods. The canvas reports positions
 * and drag movement in whole millimetres, so the drag handler moves an element's editRect directly
 * and holds it inside the page. m_dragElement names the element a drag moves, and a negative value
 * makes drags do nothing.
 */
#include "gui/printedit/CPrintFormatDlg.h"

#include "gui/printedit/DialogParts.h"
#include "gui/printedit/PageCanvas.h"
#include "gui/printedit/TenthsSpin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kesora {

namespace {

// The kinds a user adds, in the order of the kind list.
constexpr qint32 kAddableKinds[]
    = {KIND_LINE, KIND_BOX,        KIND_TEXT, KIND_TITLE, KIND_DEPARTMENT, KIND_EMPLOYEE_NO,
       KIND_NAME, KIND_APPLY_DATE, KIND_PAGE, KIND_TOTAL, KIND_STAMP,      KIND_IMPRINT};

} // namespace

void CPrintFormatDlg::buildControls()
{
    auto *menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(tr("ファイル(&F)"));
    file->addAction(tr("新規作成(&N)"), this, &CPrintFormatDlg::newFormat);
    file->addAction(tr("開く(&O)..."), this, &CPrintFormatDlg::openFormat);
    file->addAction(tr("保存(&S)..."), this, &CPrintFormatDlg::saveFormatAs);

    m_kind = new QComboBox;
    for (qint32 kind : kAddableKinds)
        m_kind->addItem(ElementKindName(kind), kind);
    // Index 2 of kAddableKinds is KIND_TEXT, so a plain text item is the kind picked at first.
    m_kind->setCurrentIndex(2);
    m_add = makeToolButton("add", tr("追加"), tr("項目を追加します。"));
    m_edit = makeToolButton("edit", tr("編集"), tr("項目を編集します。"));
    m_delete = makeToolButton("delete", tr("削除"), tr("項目を削除します。"));
    m_list = new QListWidget;
    m_paper = new QComboBox;
    for (int i = 0; i < kPaperCount; ++i)
        m_paper->addItem(PaperLabel(i));
    // Both margins allow negative values, so the form can be shifted up or left as well as down or
    // right.
    m_topMargin = new TenthsSpin(-20, 20);
    m_leftMargin = new TenthsSpin(-20, 20);
    auto *newButton = makeToolButton("new", tr("新規"), tr("新規に印刷フォーマットを作成します。"));
    auto *openButton = makeToolButton("open", tr("開く"), tr("印刷フォーマットを読み込みます。"));
    auto *saveButton = makeToolButton("save", tr("保存"), tr("編集中の印刷フォーマットを保存します。"));

    auto *side = new QVBoxLayout;
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(m_kind, 1);
    kindRow->addWidget(m_add);
    side->addLayout(kindRow);
    auto *editRow = new QHBoxLayout;
    editRow->addWidget(m_edit);
    editRow->addWidget(m_delete);
    side->addLayout(editRow);
    side->addWidget(m_list, 1);
    auto *page = new QFormLayout;
    page->addRow(tr("用紙サイズ"), m_paper);
    m_paperNote = new QLabel;
    m_paperNote->setWordWrap(true);
    m_paperNote->hide();
    page->addRow(m_paperNote);
    page->addRow(tr("上マージン"), m_topMargin);
    page->addRow(tr("左マージン"), m_leftMargin);
    side->addLayout(page);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(newButton);
    fileRow->addWidget(openButton);
    fileRow->addWidget(saveButton);
    side->addLayout(fileRow);
    // The boxes alone do not show what the form looks like.
    m_preview = new QCheckBox(tr("印刷イメージを表示する"));
    m_preview->setChecked(true);
    side->addWidget(m_preview);
    // The returned box already calls this dialog's accept and reject, so OK needs no connection
    // here.
    auto *buttons = makeOkCancel(this);
    side->addWidget(buttons);

    m_hBar = new PageScrollBar(Qt::Horizontal);
    m_vBar = new PageScrollBar(Qt::Vertical);
    for (QScrollBar *bar : {m_hBar, m_vBar}) {
        bar->setSingleStep(1);
        bar->setPageStep(11);
    }
    m_canvas = new PageCanvas;
    // PageCanvas calls this with the painter already scaled to millimetres and clipped to the
    // page.
    m_canvas->setPainter([this](QPainter &painter) { paintCanvas(painter); });
    // The canvas takes the room the window gives; the bars follow the page drawn on it.
    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    // Cell (0,0) stays empty; the bars are aligned left and top so they start at the canvas's
    // top-left corner, where the page is drawn from.
    grid->addWidget(m_hBar, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_vBar, 1, 0, Qt::AlignTop);
    grid->addWidget(m_canvas, 1, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(side);
    layout->addLayout(grid, 1);

    connect(m_add, &QPushButton::clicked, this, &CPrintFormatDlg::addElement);
    connect(m_edit, &QPushButton::clicked, this, &CPrintFormatDlg::editSelectedElement);
    connect(m_delete, &QPushButton::clicked, this, &CPrintFormatDlg::deleteSelectedElement);
    connect(newButton, &QPushButton::clicked, this, &CPrintFormatDlg::newFormat);
    connect(openButton, &QPushButton::clicked, this, &CPrintFormatDlg::openFormat);
    connect(saveButton, &QPushButton::clicked, this, &CPrintFormatDlg::saveFormatAs);
    // The list changes rows while it is being refilled; m_filling keeps those changes from
    // selecting elements.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            select(row);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CPrintFormatDlg::editSelectedElement);
    connect(m_paper, &QComboBox::currentIndexChanged, this, [this] {
        // After a paper change the canvas is laid out again before the scroll bars are moved.
        m_paperNote->hide(); // a paper chosen here replaces the unknown code
        layoutCanvas();
        moveScrollBars();
    });
    connect(m_preview, &QCheckBox::toggled, this, &CPrintFormatDlg::redrawCanvas);
    connect(m_hBar, &QScrollBar::actionTriggered, this, [this] { scrolled(Qt::Horizontal); });
    connect(m_vBar, &QScrollBar::actionTriggered, this, [this] { scrolled(Qt::Vertical); });
    // The canvas emits rescaled on every resize and page size change, so the bar lengths follow
    // the page drawn.
    connect(m_canvas, &PageCanvas::rescaled, this, &CPrintFormatDlg::fitScrollBars);
    connect(m_canvas, &PageCanvas::pressed, this, [this](QPoint point, Qt::KeyboardModifiers modifiers) {
        // A press on empty page (hit below 0) keeps the current selection.
        const int hit = hitTest(modifiers, point, true);
        if (hit >= 0)
            select(hit);
    });
    // dx and dy are whole millimetres since the last report; only editRect moves here, and
    // HoldInsidePage keeps it 1 mm inside the page, e.g. on a 210 mm page a box dragged to right
    // 212 is shifted back to right 209.
    connect(m_canvas, &PageCanvas::dragged, this, [this](int dx, int dy) {
        if (m_dragElement < 0)
            return;
        PrintRect &r = m_elements[std::size_t(m_dragElement)].editRect;
        ShiftRect(r, dx, dy);
        HoldInsidePage(r, m_canvas->pageWidth(), m_canvas->pageHeight());
        redrawCanvas();
    });
    connect(m_canvas, &PageCanvas::released, this, [this] {
        // Ending the drag here means a later move without a press changes nothing; the scroll bars
        // are moved once per drag, not on every step.
        m_dragElement = -1;
        moveScrollBars();
    });
    connect(m_canvas, &PageCanvas::doubleClicked, this, [this](QPoint point) {
        // A double click passes no modifiers and false, unlike a press, then opens the editor for
        // the element it hit.
        const int hit = hitTest({}, point, false);
        if (hit < 0)
            return;
        select(hit);
        editSelectedElement();
    });
}

} // namespace kesora
