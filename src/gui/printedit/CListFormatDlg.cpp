/*
 * Edits the list element and its columns on a copy. The columns are rows of a checkable,
 * reorderable list, each row holding the index of its element in m_elements, and the canvas draws
 * the ticked columns side by side from the position spins. Buttons, drags in the list and drops on
 * the canvas all reorder rows, and changed recomputes the boxes and repaints. The m_shown values
 * remember what was loaded, so accept writes only what changed. accept leaves m_elements as the
 * list followed by the ticked columns in row order. m_filling keeps change signals quiet while
 * controls are being filled.
 */
#include "gui/printedit/CListFormatDlg.h"

#include "gui/printedit/CListColumnDlg.h"
#include "gui/printedit/CListEditDateDlg.h"
#include "gui/printedit/CListEditFareDlg.h"
#include "gui/printedit/CListEditTextDlg.h"
#include "gui/printedit/DialogParts.h"
#include "gui/printedit/FontControls.h"
#include "gui/printedit/PageCanvas.h"
#include "gui/printedit/TenthsSpin.h"
#include "gui/common/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kesora {

namespace {

const QColor kGrey(192, 192, 192);
const QColor kSelectedLine(56, 86, 136);
const QColor kSelectedFill(180, 196, 224);
// Item data role holding the index of the row's element in m_elements.
constexpr int kElementRole = Qt::UserRole;

TenthsSpin *length(const char *name, int minMm, int maxMm)
{
    auto *box = new TenthsSpin(minMm, maxMm);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

CListFormatDlg::CListFormatDlg(const ElementList &elements, const PageMm &page, QWidget *parent)
    : QDialog(parent)
    , m_page(page)
{
    for (const PrintElement &e : elements) {
        // Elements of other kinds are not copied; the result holds only the list and its columns.
        if (e.kind == KIND_LIST || IsListColumn(e.kind))
            m_elements.push_back(e);
    }
    // The front element is always the list the dialog edits. When the first kept element is not a
    // list, a default one is put in front.
    if (m_elements.empty() || m_elements.front().kind != KIND_LIST)
        m_elements.insert(m_elements.begin(), CreateDefaultList());
    // Whether the fare column ends in a total row, which adds one row to the list's height and to
    // the fare box.
    m_totalShown = ShowsFareTotal(m_elements);
    setWindowTitle(tr("リストフォーマット設定"));
    // Controls come first, because filling and loading set them; the boxes come last, because they
    // read the loaded spins.
    buildControls();
    fillColumnList();
    loadListControls();
    computeColumnBoxes();
    m_canvas->setPageSize(page.width(), page.height());
}

CListFormatDlg::~CListFormatDlg() = default;

void CListFormatDlg::buildControls()
{
    m_columns = new QListWidget;
    m_columns->setObjectName(QStringLiteral("columns"));
    m_columns->setDragDropMode(QAbstractItemView::InternalMove);
    m_columns->setMinimumWidth(165);
    // All twelve columns at once: the order is easier to see without scrolling.
    m_columns->setMinimumHeight(12 * (m_columns->fontMetrics().height() + 4) + 2 * m_columns->frameWidth());
    m_up = makeToolButton("up", tr("上へ"), tr("項目を上に移動します。"));
    m_down = makeToolButton("down", tr("下へ"), tr("項目を下に移動します。"));
    m_edit = makeToolButton("edit", tr("編集"), tr("項目を編集します。"));
    m_x = length("x", m_page.left + 1, m_page.right - 1);
    m_y = length("y", m_page.top + 1, m_page.bottom - 1);
    m_rows = new QSpinBox;
    m_rows->setObjectName(QStringLiteral("rows"));
    m_rows->setRange(1, 50);
    // Row height runs from 1 to 20 mm; rows run from 1 to 50.
    m_rowHeight = length("rowHeight", 1, 20);
    m_fixedRows = new QCheckBox(tr("行数を固定表示にする"));
    m_alignment = new QComboBox;
    AddAlignmentItems(m_alignment);
    m_hideLines = new QCheckBox(tr("非表示"));
    m_lineKind = new QComboBox;
    AddLineStyleItems(m_lineKind);
    m_thickness = new QComboBox;
    for (int i = 1; i <= 5; ++i)
        m_thickness->addItem(QString::number(i));
    m_canvas = new PageCanvas;
    // The canvas calls back into the dialog for its drawing.
    m_canvas->setPainter([this](QPainter &painter) { paintListCanvas(painter); });

    auto *side = new QVBoxLayout;
    side->addWidget(m_columns, 1);
    auto *moveRow = new QHBoxLayout;
    moveRow->addWidget(m_up);
    moveRow->addWidget(m_down);
    moveRow->addWidget(m_edit);
    side->addLayout(moveRow);
    auto *form = new QFormLayout;
    form->addRow(tr("右に"), m_x);
    form->addRow(tr("下に"), m_y);
    form->addRow(tr("行数"), m_rows);
    form->addRow(tr("行高"), m_rowHeight);
    form->addRow(QString(), m_fixedRows);
    form->addRow(tr("配置"), m_alignment);
    form->addRow(tr("罫線"), m_hideLines);
    form->addRow(tr("線種"), m_lineKind);
    form->addRow(tr("太さ"), m_thickness);
    m_font = std::make_unique<FontControls>(form, 1, 10);
    side->addLayout(form);
    auto *buttons = makeOkCancel(this);
    side->addWidget(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(m_canvas, 1);

    connect(m_up, &QPushButton::clicked, this, [this] {
        const int line = m_columns->currentRow();
        // The first row cannot go up and the last cannot go down; either way, focus returns to the
        // list.
        if (line > 0)
            moveColumn(line, -1);
        m_columns->setFocus();
    });
    connect(m_down, &QPushButton::clicked, this, [this] {
        const int line = m_columns->currentRow();
        if (line >= 0 && line < m_columns->count() - 1)
            moveColumn(line, 1);
        m_columns->setFocus();
    });
    connect(m_edit, &QPushButton::clicked, this, &CListFormatDlg::editColumn);
    connect(m_columns, &QListWidget::itemDoubleClicked, this, &CListFormatDlg::editColumn);
    // Ticking or unticking changes which columns get boxes; the signal is ignored while the list
    // is being filled.
    connect(m_columns, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            changed();
    });
    connect(m_columns, &QListWidget::currentRowChanged, this, [this] { m_canvas->update(); });
    // A drag inside the list reorders rows through the model, which also reorders the boxes.
    connect(m_columns->model(), &QAbstractItemModel::rowsMoved, this, &CListFormatDlg::changed);
    // x, y and the row height move or resize every box.
    for (TenthsSpin *box : {m_x, m_y, m_rowHeight})
        connect(box, &QDoubleSpinBox::valueChanged, this, &CListFormatDlg::changed);
    connect(m_rows, &QSpinBox::valueChanged, this, &CListFormatDlg::changed);
    connect(m_hideLines, &QCheckBox::toggled, this, [this] {
        followLineControls();
        m_canvas->update();
    });
    connect(m_lineKind, &QComboBox::currentIndexChanged, this, &CListFormatDlg::followLineControls);
    connect(m_canvas, &PageCanvas::pressed, this, [this](QPoint point) {
        // A press selects the column under it and starts dragging a copy of its box. A press
        // elsewhere keeps the selection.
        const int hit = columnHitTest(point, true);
        if (hit >= 0)
            m_columns->setCurrentRow(hit);
        m_canvas->update();
    });
    connect(m_canvas, &PageCanvas::dragged, this, [this](int dx, int dy) {
        // Only the copied box m_drag moves; the columns move on release, in dropColumn.
        if (!m_dragging)
            return;
        ShiftRect(m_drag, dx, dy);
        m_canvas->update();
    });
    connect(m_canvas, &PageCanvas::released, this, &CListFormatDlg::dropColumn);
    connect(m_canvas, &PageCanvas::doubleClicked, this, [this](QPoint point) {
        const int hit = columnHitTest(point, false);
        // A double click on a column box selects and edits that column without starting a drag.
        if (hit < 0)
            return;
        m_columns->setCurrentRow(hit);
        editColumn();
    });
}

PrintElement &CListFormatDlg::lineColumn(int line)
{
    // Rows map to elements through their stored index, because rows move while m_elements keeps
    // its order. The returned reference is good only until m_elements grows.
    return m_elements[m_columns->item(line)->data(kElementRole).toULongLong()];
}

void CListFormatDlg::fillColumnList()
{
    m_filling = true;
    m_columns->clear();
    const auto add = [this](std::size_t index, bool ticked) {
        auto *item = new QListWidgetItem(ElementKindName(m_elements[index].kind));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        item->setData(kElementRole, qulonglong(index));
        m_columns->addItem(item);
    };
    // Indexed by kind; marks the kinds that already have a row.
    bool present[KIND_COL_REMARKS + 1] = {};
    m_given.clear();
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const qint32 kind = m_elements[i].kind;
        // The first element of each column kind gets a ticked row, in file order. A later
        // duplicate gets no row and is left out on OK.
        if (IsListColumn(kind) && !present[kind]) {
            present[kind] = true;
            add(i, true);
            // Records where each given column stood and how wide it was, in order, so
            // storeColumnOffsets can keep its offset.
            m_given.push_back({i, m_elements[i].rect.left, m_elements[i].columnWidth});
        }
    }
    // Each kind not given gets a default element at the end and an unticked row, so every kind can
    // be ticked.
    for (qint32 kind = KIND_COL_SERIAL; kind <= KIND_COL_REMARKS; ++kind) {
        if (present[kind])
            continue;
        m_elements.push_back(CreateElement(kind));
        add(m_elements.size() - 1, false);
    }
    m_columns->setCurrentRow(0);
    m_filling = false;
}

void CListFormatDlg::loadListControls()
{
    m_filling = true;
    const PrintElement &list = m_elements.front();
    m_x->setTenths(list.rect.left); // shown as 1 mm at least
    m_y->setTenths(list.rect.top);
    m_rows->setValue(list.rowCount);
    // Read back from the spin, so it is the value after the spin's 1 to 50 range applies.
    m_shownRows = m_rows->value();
    m_rowHeight->setTenths(list.rowHeight);
    // accept compares against these shown values and writes a field only when it changed.
    m_shownFixed = list.outputCondition == LIST_FIXED_ROWS;
    m_fixedRows->setChecked(m_shownFixed);
    m_shownAlignment = AlignmentIndex(list.textFlags);
    m_alignment->setCurrentIndex(m_shownAlignment);
    m_font->load(list);
    // A negative style means hidden lines. The combos show the stored style clamped to 0 to 4, and
    // thickness 1 to 5 as 0 to 4.
    m_hideLines->setChecked(list.lineStyle < 0);
    m_shownLineStyle = std::clamp(list.lineStyle, 0, 4);
    m_lineKind->setCurrentIndex(m_shownLineStyle);
    m_shownThickness = std::clamp(list.lineWidth - 1, 0, 4);
    m_thickness->setCurrentIndex(m_shownThickness);
    followLineControls();
    m_filling = false;
}

void CListFormatDlg::followLineControls()
{
    m_lineKind->setEnabled(!m_hideLines->isChecked());
    // Thickness applies only to the first (solid) style, and only while lines are shown.
    m_thickness->setEnabled(!m_hideLines->isChecked() && m_lineKind->currentIndex() == 0);
}

void CListFormatDlg::changed()
{
    // Besides the fill functions, moveColumn sets the flag so that a move recomputes only once.
    if (m_filling)
        return;
    computeColumnBoxes();
    m_canvas->update();
}

qint32 CListFormatDlg::listBottom() const
{
    // The header row, and with a total the total row, come on top of the body rows: y 300 with 10
    // rows of 50 and a total gives 300 + 12 × 50 = 900 tenths.
    const int rows = m_rows->value() + 1 + (m_totalShown ? 1 : 0);
    return m_y->tenths() + rows * m_rowHeight->tenths();
}

void CListFormatDlg::computeColumnBoxes()
{
    // In tenths, so the boxes do not drift from the printed columns by a millimetre per column.
    qint32 cx = m_x->tenths();
    const qint32 y = m_y->tenths();
    const qint32 rowHeight = m_rowHeight->tenths();
    // The boxes cover the header and body rows; only the fare box gets the total row added.
    const qint32 bottom = y + (m_rows->value() + 1) * rowHeight;
    // Ticked columns are laid out touching, in row order from x; their stored offsets are ignored.
    for (int line = 0; line < m_columns->count(); ++line) {
        if (m_columns->item(line)->checkState() != Qt::Checked)
            continue;
        PrintElement &c = lineColumn(line);
        // Positions run on in tenths and are cut to mm per box. x 150 with widths 200 and 305
        // gives boxes 15 to 36 and 35 to 66; the +1 makes neighbours overlap by one mm.
        c.editRect.left = cx / 10;
        c.editRect.top = y / 10;
        c.editRect.bottom = (bottom + (c.kind == KIND_COL_FARE && m_totalShown ? rowHeight : 0)) / 10;
        cx += c.columnWidth;
        c.editRect.right = cx / 10 + 1;
    }
}

void CListFormatDlg::paintListCanvas(QPainter &painter)
{
    const int selected = m_columns->currentRow();
    const auto box = [](const PrintRect &r) {
        // Normalized so a reversed box still draws; one is taken off the right and bottom, since a
        // QRect built from two corners includes both.
        return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized().adjusted(0, 0, -1, -1);
    };
    // When lines are hidden, the outlines are dotted.
    QPen grey(kGrey, 0, m_hideLines->isChecked() ? Qt::DotLine : Qt::SolidLine);
    for (int line = 0; line < m_columns->count(); ++line) {
        // The selected column is skipped here and drawn last, filled, so it lies on top.
        if (line == selected || m_columns->item(line)->checkState() != Qt::Checked)
            continue;
        painter.setPen(grey);
        painter.setBrush(Qt::white);
        painter.drawRect(box(lineColumn(line).editRect));
    }
    painter.setPen(QPen(kSelectedLine, 0));
    painter.setBrush(kSelectedFill);
    if (selected >= 0 && m_columns->item(selected)->checkState() == Qt::Checked)
        painter.drawRect(box(lineColumn(selected).editRect));
    if (m_dragging) {
        // While dragging, a half-transparent white wash dims the page, and the dragged box is
        // drawn over it in the selected colours.
        painter.fillRect(0, 0, m_canvas->pageWidth(), m_canvas->pageHeight(), QColor(255, 255, 255, 128));
        painter.drawRect(box(m_drag));
    }
}

int CListFormatDlg::columnHitTest(QPoint point, bool startDrag)
{
    // The first ticked row, in list order, whose box holds the point wins.
    for (int line = 0; line < m_columns->count(); ++line) {
        if (m_columns->item(line)->checkState() != Qt::Checked)
            continue;
        const PrintRect &r = lineColumn(line).editRect;
        if (!ContainsPoint(r, point))
            continue;
        if (startDrag) {
            // The drag works on a copy, so the column's own box stays in place until the drop.
            m_drag = r;
            m_dragging = true;
        }
        return line;
    }
    return -1;
}

void CListFormatDlg::dropColumn()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const int s = m_columns->currentRow();
    int lastTicked = -1;
    for (int i = 0; i < m_columns->count(); ++i) {
        if (m_columns->item(i)->checkState() != Qt::Checked)
            continue;
        // The selected column goes before the first ticked column, in row order, whose box starts
        // at or right of the dropped box's left edge. When that column lies below, one is taken
        // off the offset because removing the selected row shifts later rows up. For example, s 1
        // and i 4 give offset 2 and target 3, just before the former row 4. When it is the
        // selected column itself, the offset is 0 and nothing moves.
        if (lineColumn(i).editRect.left >= m_drag.left) {
            moveColumn(s, i > s ? i - s - 1 : i - s);
            changed();
            return;
        }
        lastTicked = i;
    }
    // Dropped at or past the right end of the last ticked column, the selected column moves after
    // it; otherwise it stays.
    if (lastTicked >= 0 && m_drag.left >= lineColumn(lastTicked).editRect.right)
        moveColumn(s, lastTicked - s);
    // Also repaints, which removes the dragged box.
    changed();
}

void CListFormatDlg::moveColumn(int line, int offset)
{
    // When the row is out of range or the offset is 0, the row is only selected.
    if (line < 0 || line >= m_columns->count() || offset == 0) {
        m_columns->setCurrentRow(line);
        return;
    }
    // The earlier m_filling value is restored, so a call made during filling stays quiet. In
    // between, the signals from taking and inserting the row are ignored, and changed runs once.
    const bool filling = m_filling;
    m_filling = true;
    QListWidgetItem *item = m_columns->takeItem(line);
    // Clamped against the count after the row is taken out, so any offset lands inside the list.
    const int target = std::clamp(line + offset, 0, m_columns->count());
    m_columns->insertItem(target, item);
    m_columns->setCurrentRow(target);
    m_filling = filling;
    changed();
}

void CListFormatDlg::editColumn()
{
    const int line = m_columns->currentRow();
    if (line < 0)
        return;
    PrintElement &column = lineColumn(line);
    std::unique_ptr<CListColumnDlg> dialog;
    // Date and fare columns have their own dialogs; every other kind uses the text dialog.
    if (column.kind == KIND_COL_DATE)
        dialog = std::make_unique<CListEditDateDlg>(column, this);
    else if (column.kind == KIND_COL_FARE)
        dialog = std::make_unique<CListEditFareDlg>(column, this);
    else
        dialog = std::make_unique<CListEditTextDlg>(column, this);
    if (dialog->exec() != QDialog::Accepted)
        return;
    // Only OK copies the column back. The fare dialog's choice decides the total row, which
    // changes the list's height and the fare box.
    CopyElement(column, dialog->column());
    if (column.kind == KIND_COL_FARE)
        m_totalShown = !column.format2.isEmpty();
    changed();
}

// Sets each ticked column's rect.left, an offset in tenths from the list's left, in the order
// given.
void CListFormatDlg::storeColumnOffsets(const std::vector<std::size_t> &ticked)
{
    const auto given = [this](std::size_t index) {
        return std::find_if(m_given.begin(), m_given.end(), [index](const GivenColumn &g) { return g.index == index; });
    };
    qint32 next = 0;
    bool asGiven = true;
    for (std::size_t n = 0; n < ticked.size(); ++n) {
        PrintElement &c = m_elements[ticked[n]];
        const auto g = given(ticked[n]);
        // A column keeps its offset (and the gap before it) while the columns before it are
        // as given; from the first one moved, widened or overlapping on, the columns touch.
        asGiven = asGiven && n < m_given.size() && g == m_given.begin() + std::ptrdiff_t(n) && g->left >= next;
        // Example: given A at 0 with width 100 and B at 120 with width 80, unchanged columns keep
        // 0 and 120. With A widened to 150, B goes to 150. Unticking a given column also breaks
        // the match, so the columns after it touch.
        c.rect.left = asGiven ? g->left : next;
        next = c.rect.left + c.columnWidth;
        // The width is checked after placing the column, so a changed width affects only the
        // columns that follow.
        asGiven = asGiven && c.columnWidth == g->width;
    }
}

void CListFormatDlg::accept()
{
    PrintElement &list = m_elements.front();
    list.rect.left = m_x->tenths();
    list.rect.top = m_y->tenths();
    // Rows, fixed rows, alignment, style and thickness are written only when changed, which keeps
    // file values the controls clamp or cannot show. Position, row height and font are always
    // written.
    if (m_rows->value() != m_shownRows)
        list.rowCount = m_rows->value();
    list.rowHeight = m_rowHeight->tenths();
    if (m_fixedRows->isChecked() != m_shownFixed)
        list.outputCondition = m_fixedRows->isChecked() ? LIST_FIXED_ROWS : OUT_ALL_PAGES;
    if (m_alignment->currentIndex() != m_shownAlignment)
        list.textFlags = AlignmentFlags(m_alignment->currentIndex());
    m_font->store(list);
    list.format = QStringLiteral("%s");
    // Hidden lines store -1. Showing lines again for a list stored as hidden takes the combo's
    // style even when the combo was untouched.
    if (m_hideLines->isChecked())
        list.lineStyle = -1;
    else if (list.lineStyle < 0 || m_lineKind->currentIndex() != m_shownLineStyle)
        list.lineStyle = m_lineKind->currentIndex();
    if (m_thickness->currentIndex() != m_shownThickness)
        list.lineWidth = m_thickness->currentIndex() + 1;

    std::vector<std::size_t> ticked;
    // The ticked element indexes in row order, which become the columns' order in the result.
    for (int line = 0; line < m_columns->count(); ++line) {
        if (m_columns->item(line)->checkState() == Qt::Checked)
            ticked.push_back(m_columns->item(line)->data(kElementRole).toULongLong());
    }
    storeColumnOffsets(ticked);
    qint32 right = list.rect.left;
    // A column's rect.left is relative to the list, so its right edge adds the list's left.
    for (std::size_t index : ticked)
        right = std::max(right, list.rect.left + m_elements[index].rect.left + m_elements[index].columnWidth);
    const qint32 bottom = listBottom();
    // editRect is in whole mm, cut from tenths.
    list.editRect = {list.rect.left / 10, list.rect.top / 10, right / 10, bottom / 10};

    // The page is in mm, hence × 10. Answering Yes keeps the dialog open for corrections; No
    // accepts anyway.
    if (right > m_page.width() * 10 || bottom > m_page.height() * 10) {
        const auto answer = MessageBox::show(this, tr("用紙サイズを超えています。修正しますか？"),
                                             QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            return;
    }

    // Unticked columns, the defaults added for missing kinds and duplicate columns are all dropped
    // here.
    ElementList result{list};
    for (std::size_t index : ticked)
        result.push_back(m_elements[index]);
    m_elements = std::move(result);
    QDialog::accept();
}

} // namespace kesora
