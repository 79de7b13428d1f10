#include "CElementDlg.h"

#include "DialogParts.h"
#include "FontControls.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kesora {

CElementDlg::CElementDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent)
    : QDialog(parent)
    , m_element(element)
    , m_page(page)
    , m_form(new QFormLayout)
{
    setWindowTitle((isNew ? tr("%1追加") : tr("%1編集")).arg(ElementKindName(element.kind)));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
}

CElementDlg::~CElementDlg() = default;

QSpinBox *CElementDlg::addSpin(const QString &name, const QString &label, int min, int max, int value, bool millimetres)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(min, max);
    spin->setValue(value);
    if (millimetres)
        spin->setSuffix(QStringLiteral(" mm"));
    m_form->addRow(label, spin);
    return spin;
}

QLineEdit *CElementDlg::addLineEdit(const QString &name, const QString &label, int maxLength, const QString &value,
                                    const QString &hint)
{
    auto *edit = new QLineEdit(value.left(maxLength));
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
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
    m_x = addSpin(QStringLiteral("x"), tr("右に"), m_page.left + 1, m_page.right - 1, m_element.editRect.left);
    m_y = addSpin(QStringLiteral("y"), tr("下に"), m_page.top + 1, m_page.bottom - 1, m_element.editRect.top);
}

QComboBox *CElementDlg::addCondition()
{
    m_condition = new QComboBox;
    m_condition->setObjectName(QStringLiteral("condition"));
    for (int code = OUT_ALL_PAGES; code <= OUT_MULTI_PAGE; ++code)
        m_condition->addItem(OutputConditionText(code));
    m_condition->setCurrentIndex(m_element.outputCondition);
    m_form->addRow(tr("出力条件"), m_condition);
    return m_condition;
}

FontControls &CElementDlg::addFont(int minSize, int maxSize)
{
    m_font = std::make_unique<FontControls>(m_form, minSize, maxSize);
    m_font->load(m_element);
    return *m_font;
}

void CElementDlg::finish()
{
    auto *buttons = makeOkCancel(this);
    layout()->addWidget(buttons);
}

void CElementDlg::storePosition()
{
    m_element.editRect.left = m_x->value();
    m_element.editRect.top = m_y->value();
    m_element.rect.left = m_x->value() * 10;
    m_element.rect.top = m_y->value() * 10;
}

void CElementDlg::accept()
{
    store();
    QDialog::accept();
}

} // namespace kesora
