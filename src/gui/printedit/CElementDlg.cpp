/*
 * Base of the element dialogs. The constructor copies the element and lays out an empty form; each
 * subclass constructor then adds its rows through the add helpers and calls finish last. accept
 * runs the subclass's store before closing, so only OK writes to the copy. The store helpers write
 * rect in tenths and derive editRect in whole mm through WholeMmBox, and texts are written only
 * when edited.
 */
#include "gui/printedit/CElementDlg.h"

#include "gui/printedit/DialogParts.h"
#include "gui/printedit/FontControls.h"
#include "gui/printedit/TenthsSpin.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kesora {

namespace {
// Name of the dynamic property that holds the text an edit started with; storeText compares
// against it.
constexpr char kShownText[] = "shownText";
} // namespace

CElementDlg::CElementDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent)
    : QDialog(parent)
    , m_element(element)
    , m_page(page)
    , m_form(new QFormLayout)
{
    // A new element carries its place in editRect only; the dialog shows and edits rect.
    if (isNew)
        AcceptPosition(m_element);
    setWindowTitle((isNew ? tr("%1追加") : tr("%1編集")).arg(ElementKindName(element.kind)));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
}

CElementDlg::~CElementDlg() = default;

TenthsSpin *CElementDlg::addLength(const QString &name, const QString &label, double minMm, double maxMm, qint32 tenths)
{
    auto *spin = new TenthsSpin(minMm, maxMm);
    spin->setObjectName(name);
    spin->setTenths(tenths);
    m_form->addRow(label, spin);
    return spin;
}

QLineEdit *CElementDlg::addLineEdit(const QString &name, const QString &label, int maxLength, const QString &value,
                                    const QString &hint)
{
    // A longer value is cut to maxLength for display. The property records the cut text, so an
    // untouched edit leaves the full value in place.
    auto *edit = new QLineEdit(value.left(maxLength));
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setProperty(kShownText, edit->text());
    // With a hint, the hint label sits to the right of the edit in the same form row.
    if (hint.isEmpty()) {
        m_form->addRow(label, edit);
    } else {
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(new QLabel(hint));
        m_form->addRow(label, row);
    }
    return edit;
}

void CElementDlg::addPosition()
{
    // The ranges are in mm, measured 1 mm inside the page edges; the values are rect's left and
    // top, in tenths.
    m_x = addLength(QStringLiteral("x"), tr("右に"), m_page.left + 1, m_page.right - 1, m_element.rect.left);
    m_y = addLength(QStringLiteral("y"), tr("下に"), m_page.top + 1, m_page.bottom - 1, m_element.rect.top);
}

QComboBox *CElementDlg::addCondition()
{
    m_condition = new QComboBox;
    m_condition->setObjectName(QStringLiteral("condition"));
    // Items run from OUT_ALL_PAGES to OUT_MULTI_PAGE. The current index is taken as the condition
    // code both here and in the subclasses' store.
    for (int code = OUT_ALL_PAGES; code <= OUT_MULTI_PAGE; ++code)
        m_condition->addItem(OutputConditionText(code));
    m_condition->setCurrentIndex(m_element.outputCondition);
    m_form->addRow(tr("出力条件"), m_condition);
    return m_condition;
}

FontControls &CElementDlg::addFont(int minSize, int maxSize)
{
    m_font = std::make_unique<FontControls>(m_form, minSize, maxSize);
    // FontControls adds its rows to the same form, below the rows added so far.
    m_font->load(m_element);
    return *m_font;
}

void CElementDlg::finish()
{
    auto *buttons = makeOkCancel(this);
    // layout() is the vertical layout made in the constructor, so the buttons go below the whole
    // form.
    layout()->addWidget(buttons);
}

void CElementDlg::storeText(const QLineEdit *edit, QString &field)
{
    if (edit->text() != edit->property(kShownText).toString())
        field = edit->text();
}

void CElementDlg::storePosition()
{
    // Only rect's top-left moves. editRect's left and top follow from WholeMmBox of the updated
    // element; its right and bottom stay as they were.
    m_element.rect.left = m_x->tenths();
    m_element.rect.top = m_y->tenths();
    const PrintRect box = WholeMmBox(m_element);
    m_element.editRect.left = box.left;
    m_element.editRect.top = box.top;
}

void CElementDlg::storeSquare(const TenthsSpin *size)
{
    const PrintRect &r = m_element.rect;
    const qint32 width = size->tenths();
    // Example: stored 200 × 150 tenths and size untouched gives 200 wide and 150 high; size set to
    // 25 mm gives 250 × 250.
    const qint32 height = size->changed() ? width : r.bottom - r.top;
    const qint32 x = m_x->tenths();
    const qint32 y = m_y->tenths();
    m_element.rect = {x, y, x + width, y + height};
    m_element.editRect = WholeMmBox(m_element);
}

void CElementDlg::accept()
{
    // store runs before the dialog closes, so element() is up to date once exec returns Accepted.
    store();
    QDialog::accept();
}

} // namespace kesora
