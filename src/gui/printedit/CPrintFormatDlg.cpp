/*
 * Edits a copy of a print format, made of a list of page elements and a page header, and hands
 * both back through elements() and header(). The element list shows only elements whose kind has a
 * name, in element order, so a line number is turned into an element index through lines() each
 * time it is used. The selection is such a line number. The canvas draws each shown element's
 * editRect, the scroll bars move the selected element's editRect, and edits go through
 * m_elementEditor or, for the list, CListFormatDlg. accept() checks every element against the page
 * before the header is taken from the controls.
 */
#include "gui/printedit/CPrintFormatDlg.h"

#include "gui/printedit/CListFormatDlg.h"
#include "gui/printedit/ElementDialogs.h"
#include "gui/printedit/FormPreview.h"
#include "gui/printedit/PageCanvas.h"
#include "render/PrintPaper.h"
#include "gui/printedit/TenthsSpin.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBox.h"
#include "core/document/AppSettings.h"
#include "core/print/PrintFormatFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace kesora {

namespace {

const char *const kFilter = QT_TRANSLATE_NOOP("kesora::CPrintFormatDlg", "印刷レイアウトファイル (*.fmt)|*.fmt||");

const QColor kGrey(192, 192, 192);
const QColor kSelectedLine(56, 86, 136);
const QColor kSelectedFill(180, 196, 224);

} // namespace

CPrintFormatDlg::CPrintFormatDlg(const PrintFormat &format, AppSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_header(format)
{
    for (const PrintElement &e : format.elements) {
        PrintElement copy;
        CopyElement(copy, e);
        m_elements.push_back(copy);
    }
    // The default editor opens RunElementDialog; setElementEditor replaces it for every later add
    // or edit.
    m_elementEditor = RunElementDialog;
    setWindowTitle(tr("印刷フォーマット設定"));
    buildControls();
    refreshElementList();
    updatePageControls();
    layoutCanvas();
    moveScrollBars();
}

CPrintFormatDlg::~CPrintFormatDlg() = default;

std::vector<int> CPrintFormatDlg::lines() const
{
    std::vector<int> result;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (HasKindName(m_elements[i].kind))
            result.push_back(int(i));
    }
    return result;
}

PrintElement &CPrintFormatDlg::lineElement(int line)
{
    // at() throws std::out_of_range for a line outside 0..lineCount()-1, so callers check the
    // selection first.
    return m_elements[std::size_t(lines().at(std::size_t(line)))];
}

PageMm CPrintFormatDlg::currentPage() const
{
    const PaperInfo &paper = PaperAt(m_paper->currentIndex());
    return {0, 0, paper.widthMm, paper.heightMm};
}

void CPrintFormatDlg::refreshElementList()
{
    // A list's box depends on the other elements, so it gets the whole element vector.
    for (int index : lines()) {
        PrintElement &e = m_elements[std::size_t(index)];
        if (e.kind == KIND_LIST)
            ComputeListBox(e, m_elements);
        else
            ComputeEditRect(e);
    }
    fillList();
    select(lineCount() > 0 ? 0 : -1);
}

void CPrintFormatDlg::fillList()
{
    // m_filling is true only while code refills the list widget.
    m_filling = true;
    m_list->clear();
    for (int index : lines())
        m_list->addItem(ElementKindName(m_elements[std::size_t(index)].kind));
    m_filling = false;
}

void CPrintFormatDlg::select(int line)
{
    // Any line outside the list becomes -1. For example, select(5) with three lines clears the
    // selection.
    m_selection = line >= 0 && line < lineCount() ? line : -1;
    m_filling = true;
    m_list->setCurrentRow(m_selection);
    m_filling = false;
    updateButtons();
    moveScrollBars();
    redrawCanvas();
}

void CPrintFormatDlg::updateButtons()
{
    // The list itself is never deleted; it is always the first line.
    const bool deletable = m_selection >= 0 && lineElement(m_selection).kind != KIND_LIST;
    m_delete->setEnabled(deletable);
    m_edit->setEnabled(m_selection >= 0);
    // The button is enabled while there are at most 100 lines, so a 101st can still be added.
    m_add->setEnabled(lineCount() <= kMaxLines);
}

void CPrintFormatDlg::updatePageControls()
{
    m_paper->setCurrentIndex(PaperIndexOf(m_header.paperSize, m_header.orientation));
    // A paper code with no known size shows the note and prints on A4.
    const bool unknown = !isKnownPaper(m_header.paperSize);
    m_paperNote->setText(unknown ? tr("用紙コード %1 は不明な用紙のため、A4 で印刷します。").arg(m_header.paperSize)
                                 : QString());
    m_paperNote->setVisible(unknown);
    m_leftMargin->setTenths(m_header.leftMargin);
    m_topMargin->setTenths(m_header.topMargin);
}

void CPrintFormatDlg::layoutCanvas()
{
    const PageMm page = currentPage();
    m_canvas->setPageSize(page.width(), page.height());
    fitScrollBars();
    // For 210 by 297 mm paper the ranges are 1..209 and 1..296.
    m_hBar->setRange(1, page.width() - 1);
    m_vBar->setRange(1, page.height() - 1);
}

void CPrintFormatDlg::fitScrollBars()
{
    const QSize page = m_canvas->pagePixels();
    m_hBar->setLength(page.width());
    m_vBar->setLength(page.height());
}

void CPrintFormatDlg::moveScrollBars()
{
    // With nothing selected the bars keep their positions.
    if (m_selection < 0)
        return;
    const PrintRect &r = lineElement(m_selection).editRect;
    m_hBar->setValue(r.left);
    m_vBar->setValue(r.top);
}

void CPrintFormatDlg::scrolled(Qt::Orientation orientation)
{
    if (m_selection < 0)
        return;
    // Qt has already stepped and limited the position: 1 per arrow, 11 per page.
    PrintRect &r = lineElement(m_selection).editRect;
    // The box moves by the gap between slider and edge. With left 30 and slider 31 it shifts by 1,
    // so its left edge follows the slider.
    if (orientation == Qt::Horizontal)
        ShiftRect(r, m_hBar->sliderPosition() - r.left, 0);
    else
        ShiftRect(r, 0, m_vBar->sliderPosition() - r.top);
    redrawCanvas();
}

void CPrintFormatDlg::redrawCanvas()
{
    m_canvas->update();
}

void CPrintFormatDlg::paintCanvas(QPainter &painter)
{
    const bool preview = m_preview->isChecked();
    // In preview the printed form is drawn first, and the boxes go over it.
    if (preview)
        DrawFormPreview(painter, m_elements);
    const auto draw = [&painter, preview](const PrintElement &e, bool selected) {
        const PrintRect &r = e.editRect;
        QPen pen(selected ? kSelectedLine : kGrey, 0);
        painter.setPen(pen);
        if (e.kind == KIND_LINE) {
            painter.drawLine(r.left, r.top, r.right, r.bottom);
            return;
        }
        QColor fill = kSelectedFill;
        if (preview)
            fill.setAlpha(128); // the printed content stays readable under the selection
        painter.setBrush(selected ? QBrush(fill) : Qt::NoBrush);
        // normalized() allows rects stored right-to-left or bottom-to-top, and the -1 keeps the
        // outline inside right and bottom.
        painter.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized().adjusted(0, 0, -1, -1));
    };
    const std::vector<int> shown = lines();
    for (int line = 0; line < int(shown.size()); ++line) {
        const PrintElement &e = m_elements[std::size_t(shown[std::size_t(line)])];
        // A list with zero width has no box. The selected element is skipped here and drawn last,
        // so it is on top.
        if (line == m_selection || (e.kind == KIND_LIST && e.editRect.right == e.editRect.left))
            continue;
        draw(e, false);
    }
    if (m_selection >= 0)
        draw(m_elements[std::size_t(shown[std::size_t(m_selection)])], true);
}

int CPrintFormatDlg::hitTest(Qt::KeyboardModifiers modifiers, QPoint point, bool startDrag)
{
    const std::vector<int> shown = lines();
    std::vector<int> hits;
    for (int line = 0; line < int(shown.size()); ++line) {
        if (ContainsPoint(m_elements[std::size_t(shown[std::size_t(line)])].editRect, point))
            hits.push_back(line);
    }
    if (hits.empty())
        return -1;
    int result = hits.front();
    if (std::find(hits.begin(), hits.end(), m_selection) != hits.end())
        result = m_selection;
    else if (hits.size() >= 2 && !(modifiers & Qt::ControlModifier))
        result = hits[1]; // an element lying over the list wins unless Ctrl asks for the list
    if (startDrag)
        m_dragElement = shown[std::size_t(result)];
    return result;
}

void CPrintFormatDlg::addElement()
{
    PrintElement e = CreateElement(m_kind->currentData().toInt());
    // New elements are placed within A4 portrait whatever the paper.
    if (!m_elementEditor(this, e, PageMm{0, 0, 210, 297}, true))
        return;
    AcceptPosition(e);
    // The accepted position becomes the box drawn on the canvas.
    ComputeEditRect(e);
    appendElement(e);
}

void CPrintFormatDlg::appendElement(const PrintElement &element)
{
    m_elements.push_back(element);
    fillList();
    select(lineCount() - 1);
}

void CPrintFormatDlg::editSelectedElement()
{
    if (m_selection < 0)
        return;
    PrintElement &e = lineElement(m_selection);
    // The list editor returns the list followed by its ticked columns.
    if (e.kind == KIND_LIST) {
        AcceptPositions(m_elements); // the list editor shows the list where it was moved to
        CListFormatDlg dialog(m_elements, currentPage(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const ElementList &result = dialog.elements();
        std::erase_if(m_elements, [](const PrintElement &x) { return x.kind <= KIND_COL_REMARKS; });
        m_elements.insert(m_elements.begin(), result.begin(), result.end());
        ComputeListBox(m_elements.front(), m_elements);
        fillList();
        select(0);
        return;
    }
    AcceptPosition(e); // the dialog shows the element where it was moved to
    // The editor works on a copy, so cancelling leaves the element as it was; CopyElement writes
    // the result back.
    PrintElement copy = e;
    if (!m_elementEditor(this, copy, currentPage(), false))
        return;
    AcceptPosition(copy);
    ComputeEditRect(copy);
    CopyElement(e, copy);
    select(m_selection);
}

void CPrintFormatDlg::deleteSelectedElement()
{
    if (m_selection < 0 || lineElement(m_selection).kind == KIND_LIST)
        return;
    const int line = m_selection;
    m_elements.erase(m_elements.begin() + lines().at(std::size_t(line)));
    fillList();
    select(std::min(line, lineCount() - 1));
}

void CPrintFormatDlg::takeHeaderFromControls()
{
    const PaperInfo &paper = PaperAt(m_paper->currentIndex());
    m_header.paperSize = paper.paperSize;
    m_header.orientation = paper.orientation;
    m_header.leftMargin = m_leftMargin->tenths();
    m_header.topMargin = m_topMargin->tenths();
}

void CPrintFormatDlg::newFormat()
{
    // Only list elements survive. If none exists a default list is added, and the first one is
    // reset to the default.
    std::erase_if(m_elements, [](const PrintElement &e) { return e.kind != KIND_LIST; });
    if (m_elements.empty())
        m_elements.push_back(CreateDefaultList());
    CreateDefaultList(m_elements.front());
    m_header = PrintFormatHeader();
    updatePageControls();
    layoutCanvas();
    refreshElementList();
}

void CPrintFormatDlg::openFormat()
{
    const QString path = OpenFileDialog::current().askOpenPath(this, m_settings.FormatPath, tr(kFilter));
    if (path.isEmpty())
        return;
    // The folder is remembered even when reading fails.
    m_settings.FormatPath = QFileInfo(path).absolutePath();
    PrintFormatHeader header;
    ElementList elements;
    // On failure the dialog keeps its current elements and header.
    if (!ReadFormatFile(path, header, elements)) {
        MessageBox::warning(this, tr("読み込みに失敗しました。"));
        return;
    }
    m_elements = std::move(elements);
    m_header = header;
    updatePageControls();
    layoutCanvas();
    refreshElementList();
}

void CPrintFormatDlg::saveFormatAs()
{
    const QString path
        = PromptSavePath(QStringLiteral("Format"), QStringLiteral(".fmt"), m_settings.FormatPath, tr(kFilter));
    if (path.isEmpty())
        return;
    m_settings.FormatPath = QFileInfo(path).absolutePath();
    // The file gets the paper and margins shown in the controls, not the header as last loaded.
    takeHeaderFromControls();
    AcceptPositions(m_elements);
    if (!WriteFormatFile(path, m_header, m_elements))
        MessageBox::warning(this, tr("保存に失敗しました。"));
}

int CPrintFormatDlg::firstLineOutsidePage() const
{
    const PageMm page = currentPage();
    const std::vector<int> shown = lines();
    for (int line = 0; line < int(shown.size()); ++line) {
        const PrintElement &e = m_elements[std::size_t(shown[std::size_t(line)])];
        // The margins move everything on paper, so they can push the table off it too.
        if (!PrintsInPage(PrintedBox(e, m_elements), m_leftMargin->tenths(), m_topMargin->tenths(), page.width(),
                          page.height()))
            return line;
    }
    return -1;
}

void CPrintFormatDlg::accept()
{
    AcceptPositions(m_elements);
    const int outside = firstLineOutsidePage();
    if (outside >= 0) {
        const auto answer = MessageBox::show(this, tr("用紙サイズを超えています。修正しますか？"),
                                             QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        // Yes selects the first element outside the page and leaves the dialog open; No accepts
        // the format anyway.
        if (answer == QMessageBox::Yes) {
            select(outside);
            return;
        }
    }
    takeHeaderFromControls();
    QDialog::accept();
}

} // namespace kesora
