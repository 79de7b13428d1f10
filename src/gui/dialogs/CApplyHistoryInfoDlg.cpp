/*
 * Lists the print history with one row per record. The application date and total come from the
 * record, while the print time and entry count are read from its kept copy. Each row stores its
 * record's index, so sorting and removing rows never loses the link to m_records. Delete only
 * collects confirmed records in m_marked, and Show stores the chosen copy and accepts; the caller
 * acts on either after the dialog closes.
 */
#include "gui/dialogs/CApplyHistoryInfoDlg.h"

#include "core/base/LocalTime.h"
#include "gui/common/MessageBox.h"
#include "core/document/ApplyCopy.h"
#include "core/document/ClaimData.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kesora {

namespace {
constexpr int kRecordRole = Qt::UserRole;
constexpr int kAmountColumn = 1;
constexpr int kCountColumn = 3;

QString sortKey(const QTreeWidgetItem *item, int column)
{
    const QString text = item->text(column);
    // Amounts compare as five-digit texts, so 80 < 900 < 1200; entry counts likewise.
    if (column == kAmountColumn || column == kCountColumn)
        return QString::asprintf("%05d", text.toInt());
    return text; // dates and times are written most significant first
}
} // namespace

CApplyHistoryInfoDlg::CApplyHistoryInfoDlg(const ApplyHistoryList &history, QWidget *parent)
    : QDialog(parent)
    , m_records(history)
    , m_list(new QTreeWidget(this))
    , m_delete(new QPushButton(tr("削除"), this))
    , m_show(new QPushButton(tr("表示"), this))
{
    setWindowTitle(tr("印刷履歴情報"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAllColumnsShowFocus(true);
    // The time of printing and the number of entries tell apart prints of the same day; both
    // come from the kept copy, as the history file holds neither.
    m_list->setHeaderLabels({tr("申請日"), tr("申請金額"), tr("印刷日時"), tr("件数")});
    m_list->headerItem()->setTextAlignment(0, Qt::AlignCenter);
    m_list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_list->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    m_list->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    m_list->setColumnWidth(0, 80);
    m_list->setColumnWidth(1, 100);
    m_list->setColumnWidth(2, 130);
    m_list->setColumnWidth(3, 50);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(false);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &CApplyHistoryInfoDlg::sortByColumn);

    // Row i keeps i under kRecordRole. The handlers go through this index rather than the row's
    // position, which changes with sorting and deletion.
    for (int i = 0; i < m_records.size(); ++i) {
        const ApplyHistoryRecord &record = m_records.at(i);
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, formatLocalTime(record.applicationDate, "%Y/%m/%d"));
        item->setText(1, QString::number(record.claimTotal));
        // A copy that yields no facts leaves cells empty: knownTime false blanks the time, and a
        // negative entryCount blanks the count.
        const ApplyCopyFacts facts = ReadApplyCopyFacts(record.copyPath);
        item->setText(2, facts.knownTime ? formatLocalTime(facts.printedAt, "%Y/%m/%d %H:%M") : QString());
        item->setText(3, facts.entryCount >= 0 ? QString::number(facts.entryCount) : QString());
        item->setTextAlignment(0, Qt::AlignCenter);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, kRecordRole, i);
    }
    // Selects the first row when there is one. With an empty history nothing is selected, and the
    // delete and show handlers find no row and return.
    selectRow(0);

    // A click on empty space leaves nothing to delete or show.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        const bool any = !m_list->selectedItems().isEmpty();
        m_delete->setEnabled(any);
        m_show->setEnabled(any);
    });
    connect(m_delete, &QPushButton::clicked, this, &CApplyHistoryInfoDlg::deleteSelected);
    connect(m_show, &QPushButton::clicked, this, &CApplyHistoryInfoDlg::showSelected);
    auto *close = new QPushButton(tr("閉じる"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addWidget(m_show);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(420, 330);
}

void CApplyHistoryInfoDlg::sortByColumn(int column)
{
    if (column < 0 || column >= kColumns)
        return;
    m_sortColumn = column;
    QList<QTreeWidgetItem *> items;
    // All rows are taken out, sorted and put back instead of using the widget's own sorting, so
    // the order follows sortKey.
    while (m_list->topLevelItemCount() > 0)
        items.append(m_list->takeTopLevelItem(0));
    const bool descending = m_descending[column];
    // The stable sort keeps the earlier order among equal keys. Sorting by date after sorting by
    // amount leaves rows of the same date ordered by amount.
    std::stable_sort(items.begin(), items.end(), [column, descending](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        const int order = QString::compare(sortKey(a, column), sortKey(b, column));
        return descending ? order > 0 : order < 0;
    });
    m_list->addTopLevelItems(items);
    // Each column starts descending and flips on every click. The first click on the amount column
    // puts the largest first; the second click puts the smallest first.
    m_descending[column] = !m_descending[column];
    selectRow(0);
}

int CApplyHistoryInfoDlg::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    // Rows are top-level items, so this is the row's position in the current order, or -1 when
    // nothing is selected.
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.constFirst());
}

void CApplyHistoryInfoDlg::selectRow(int row)
{
    // An out-of-range row gives a null item, which clears the current item.
    QTreeWidgetItem *item = m_list->topLevelItem(row);
    m_list->setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

void CApplyHistoryInfoDlg::deleteSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const ApplyHistoryRecord &record = m_records.at(m_list->topLevelItem(row)->data(0, kRecordRole).toInt());
    // The copy is the only account of what was claimed: one click must not lose it.
    const QString question
        = tr("申請日 %1、申請金額 %2 円の印刷履歴を削除します。\n"
             "控えのファイルも一緒に削除されます。よろしいですか？")
              .arg(formatLocalTime(record.applicationDate, "%Y/%m/%d"), FormatAmount(record.claimTotal).trimmed());
    // Cancel is the default button, so an accidental Enter keeps the record.
    if (MessageBox::show(this, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::Cancel,
                         QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    // The record is only marked here. Its entry and copy stay until the caller deletes them after
    // the dialog closes.
    m_marked.append(record);
    delete m_list->takeTopLevelItem(row);
    // Selects the row above the deleted one, or the new first row: deleting row 3 selects row 2,
    // and deleting row 0 selects row 0.
    selectRow(std::max(row - 1, 0));
    m_list->setFocus();
}

void CApplyHistoryInfoDlg::showSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const ApplyHistoryRecord &record = m_records.at(m_list->topLevelItem(row)->data(0, kRecordRole).toInt());
    // The path and date are kept for the caller to read after accept. When the dialog is closed
    // any other way they stay empty and 0.
    m_copyPath = record.copyPath;
    m_copyDate = record.applicationDate;
    accept();
}

} // namespace kesora
