#include "CListFormatDlg.h"

#include "CListColumnDlg.h"
#include "CListEditDateDlg.h"
#include "CListEditFareDlg.h"
#include "CListEditTextDlg.h"
#include "DialogParts.h"
#include "FontControls.h"
#include "PageCanvas.h"
#include "common/MessageBox.h"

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
constexpr int kElementRole = Qt::UserRole;

QSpinBox *spin(const char *name, int min, int max, const QString &suffix = QString())
{
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setSuffix(suffix);
    return box;
}

} // namespace

CListFormatDlg::CListFormatDlg(const ElementList &elements, const PageMm &page, QWidget *parent)
    : QDialog(parent)
    , m_page(page)
{
    for (const PrintElement &e : elements) {
        if (e.kind == KIND_LIST || IsListColumn(e.kind))
            m_elements.push_back(e);
    }
    if (m_elements.empty() || m_elements.front().kind != KIND_LIST)
        m_elements.insert(m_elements.begin(), CreateDefaultList());
    m_totalShown = ShowsFareTotal(m_elements);
    setWindowTitle(tr("リストフォーマット設定"));
    buildControls();
    FillColumnList();
    loadListControls();
    ComputeColumnBoxes();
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
    const QString mm = QStringLiteral(" mm");
    m_x = spin("x", m_page.left + 1, m_page.right - 1, mm);
    m_y = spin("y", m_page.top + 1, m_page.bottom - 1, mm);
    m_rows = spin("rows", 1, 50);
    m_rowHeight = spin("rowHeight", 1, 20, mm);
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
    m_canvas->setPainter([this](QPainter &painter) { PaintListCanvas(painter); });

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
    layout->addWidget(m_canvas, 1, Qt::AlignLeft | Qt::AlignTop);

    connect(m_up, &QPushButton::clicked, this, [this] {
        const int line = m_columns->currentRow();
        if (line > 0)
            MoveColumn(line, -1);
        m_columns->setFocus();
    });
    connect(m_down, &QPushButton::clicked, this, [this] {
        const int line = m_columns->currentRow();
        if (line >= 0 && line < m_columns->count() - 1)
            MoveColumn(line, 1);
        m_columns->setFocus();
    });
    connect(m_edit, &QPushButton::clicked, this, &CListFormatDlg::EditColumn);
    connect(m_columns, &QListWidget::itemDoubleClicked, this, &CListFormatDlg::EditColumn);
    connect(m_columns, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            changed();
    });
    connect(m_columns, &QListWidget::currentRowChanged, this, [this] { m_canvas->update(); });
    connect(m_columns->model(), &QAbstractItemModel::rowsMoved, this, &CListFormatDlg::changed);
    for (QSpinBox *box : {m_x, m_y, m_rows, m_rowHeight})
        connect(box, &QSpinBox::valueChanged, this, &CListFormatDlg::changed);
    connect(m_hideLines, &QCheckBox::toggled, this, [this] {
        followLineControls();
        m_canvas->update();
    });
    connect(m_lineKind, &QComboBox::currentIndexChanged, this, &CListFormatDlg::followLineControls);
    connect(m_canvas, &PageCanvas::pressed, this, [this](QPoint point) {
        const int hit = ColumnHitTest(point, true);
        if (hit >= 0)
            m_columns->setCurrentRow(hit);
        m_canvas->update();
    });
    connect(m_canvas, &PageCanvas::dragged, this, [this](int dx, int dy) {
        if (!m_dragging)
            return;
        ShiftRect(m_drag, dx, dy);
        m_canvas->update();
    });
    connect(m_canvas, &PageCanvas::released, this, &CListFormatDlg::dropColumn);
    connect(m_canvas, &PageCanvas::doubleClicked, this, [this](QPoint point) {
        const int hit = ColumnHitTest(point, false);
        if (hit < 0)
            return;
        m_columns->setCurrentRow(hit);
        EditColumn();
    });
}

PrintElement &CListFormatDlg::lineColumn(int line)
{
    return m_elements[m_columns->item(line)->data(kElementRole).toULongLong()];
}

void CListFormatDlg::FillColumnList()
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
    bool present[KIND_COL_REMARKS + 1] = {};
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const qint32 kind = m_elements[i].kind;
        if (IsListColumn(kind) && !present[kind]) {
            present[kind] = true;
            add(i, true);
        }
    }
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
    m_x->setValue(std::max(1, list.editRect.left));
    m_y->setValue(std::max(1, list.editRect.top));
    m_rows->setValue(list.rowCount);
    m_rowHeight->setValue(list.rowHeight / 10);
    m_fixedRows->setChecked(list.outputCondition == LIST_FIXED_ROWS);
    m_alignment->setCurrentIndex(AlignmentIndex(list.textFlags));
    m_font->load(list);
    m_hideLines->setChecked(list.lineStyle < 0);
    m_lineKind->setCurrentIndex(std::clamp(list.lineStyle, 0, 4));
    m_thickness->setCurrentIndex(std::clamp(list.lineWidth - 1, 0, 4));
    followLineControls();
    m_filling = false;
}

void CListFormatDlg::followLineControls()
{
    m_lineKind->setEnabled(!m_hideLines->isChecked());
    m_thickness->setEnabled(!m_hideLines->isChecked() && m_lineKind->currentIndex() == 0);
}

void CListFormatDlg::changed()
{
    if (m_filling)
        return;
    ComputeColumnBoxes();
    m_canvas->update();
}

int CListFormatDlg::listBottom() const
{
    const int rows = m_rows->value() + 1 + (m_totalShown ? 1 : 0);
    return m_y->value() + rows * m_rowHeight->value();
}

void CListFormatDlg::ComputeColumnBoxes()
{
    int cx = m_x->value();
    const int y = m_y->value();
    const int bottom = y + (m_rows->value() + 1) * m_rowHeight->value();
    for (int line = 0; line < m_columns->count(); ++line) {
        if (m_columns->item(line)->checkState() != Qt::Checked)
            continue;
        PrintElement &c = lineColumn(line);
        c.editRect.left = cx;
        c.editRect.top = y;
        c.editRect.bottom = bottom + (c.kind == KIND_COL_FARE && m_totalShown ? m_rowHeight->value() : 0);
        cx += c.columnWidth / 10;
        c.editRect.right = cx + 1;
    }
}

void CListFormatDlg::PaintListCanvas(QPainter &painter)
{
    const int selected = m_columns->currentRow();
    const auto box = [](const PrintRect &r) {
        return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized().adjusted(0, 0, -1, -1);
    };
    QPen grey(kGrey, 0, m_hideLines->isChecked() ? Qt::DotLine : Qt::SolidLine);
    for (int line = 0; line < m_columns->count(); ++line) {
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
        painter.fillRect(0, 0, m_canvas->pageWidth(), m_canvas->pageHeight(), QColor(255, 255, 255, 128));
        painter.drawRect(box(m_drag));
    }
}

int CListFormatDlg::ColumnHitTest(QPoint point, bool startDrag)
{
    for (int line = 0; line < m_columns->count(); ++line) {
        if (m_columns->item(line)->checkState() != Qt::Checked)
            continue;
        const PrintRect &r = lineColumn(line).editRect;
        if (!ContainsPoint(r, point))
            continue;
        if (startDrag) {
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
        if (lineColumn(i).editRect.left >= m_drag.left) {
            MoveColumn(s, i > s ? i - s - 1 : i - s);
            changed();
            return;
        }
        lastTicked = i;
    }
    if (lastTicked >= 0 && m_drag.left >= lineColumn(lastTicked).editRect.right)
        MoveColumn(s, lastTicked - s);
    changed();
}

void CListFormatDlg::MoveColumn(int line, int offset)
{
    if (line < 0 || line >= m_columns->count() || offset == 0) {
        m_columns->setCurrentRow(line);
        return;
    }
    const bool filling = m_filling;
    m_filling = true;
    QListWidgetItem *item = m_columns->takeItem(line);
    const int target = std::clamp(line + offset, 0, m_columns->count());
    m_columns->insertItem(target, item);
    m_columns->setCurrentRow(target);
    m_filling = filling;
    changed();
}

void CListFormatDlg::EditColumn()
{
    const int line = m_columns->currentRow();
    if (line < 0)
        return;
    PrintElement &column = lineColumn(line);
    std::unique_ptr<CListColumnDlg> dialog;
    if (column.kind == KIND_COL_DATE)
        dialog = std::make_unique<CListEditDateDlg>(column, this);
    else if (column.kind == KIND_COL_FARE)
        dialog = std::make_unique<CListEditFareDlg>(column, this);
    else
        dialog = std::make_unique<CListEditTextDlg>(column, this);
    if (dialog->exec() != QDialog::Accepted)
        return;
    CopyElement(column, dialog->column());
    if (column.kind == KIND_COL_FARE)
        m_totalShown = !column.format2.isEmpty();
    changed();
}

void CListFormatDlg::accept()
{
    PrintElement &list = m_elements.front();
    const int x = m_x->value();
    const int y = m_y->value();
    list.editRect.left = x;
    list.editRect.top = y;
    list.editRect.bottom = listBottom();
    list.rowCount = m_rows->value();
    list.rowHeight = m_rowHeight->value() * 10;
    list.outputCondition = m_fixedRows->isChecked() ? LIST_FIXED_ROWS : OUT_ALL_PAGES;
    list.textFlags = AlignmentFlags(m_alignment->currentIndex());
    m_font->store(list);
    list.format = QStringLiteral("%s");
    list.lineStyle = m_hideLines->isChecked() ? -1 : m_lineKind->currentIndex();
    list.lineWidth = m_thickness->currentIndex() + 1;

    qint32 sum = 0;
    std::vector<std::size_t> ticked;
    for (int line = 0; line < m_columns->count(); ++line) {
        if (m_columns->item(line)->checkState() != Qt::Checked)
            continue;
        PrintElement &c = lineColumn(line);
        c.rect.left = sum;
        sum += c.columnWidth;
        ticked.push_back(m_columns->item(line)->data(kElementRole).toULongLong());
    }
    list.editRect.right = sum / 10 + x;

    if (m_page.width() < list.editRect.right || m_page.height() < list.editRect.bottom) {
        const auto answer = MessageBox::show(this, tr("用紙サイズを超えています。修正しますか？"),
                                             QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            return;
    }

    ElementList result{list};
    for (std::size_t index : ticked)
        result.push_back(m_elements[index]);
    m_elements = std::move(result);
    QDialog::accept();
}

} // namespace kesora
