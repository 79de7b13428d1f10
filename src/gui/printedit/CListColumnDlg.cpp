/*
 * Edits one list column's shared fields on a copy: width of 1 to 100 mm, a header of up to 15
 * characters, the alignment and the font. A subclass adds its rows and then calls finish. accept
 * writes the shared fields and then calls storeExtra for the subclass's own. Header and alignment
 * are written only when changed, so file values the dialog cannot show survive an OK.
 */
#include "gui/printedit/CListColumnDlg.h"

#include "gui/printedit/DialogParts.h"
#include "gui/printedit/FontControls.h"
#include "gui/printedit/TenthsSpin.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kesora {

int AlignmentIndex(quint32 textFlags)
{
    // Bit 1 is read as centre before bit 2 is read as right, so flags with both bits give index 1,
    // and flags with neither give left (0).
    if (textFlags & 1u)
        return 1;
    if (textFlags & 2u)
        return 2;
    return 0;
}

quint32 AlignmentFlags(int index)
{
    // Any index other than 1 or 2 gives the left flags.
    return index == 1 ? kTextFlagsCenter : index == 2 ? kTextFlagsRight : kTextFlagsLeft;
}

CListColumnDlg::CListColumnDlg(const PrintElement &column, QWidget *parent)
    : QDialog(parent)
    , m_column(column)
    , m_form(new QFormLayout)
    , m_width(new TenthsSpin(1, 100))
    , m_header(new QLineEdit)
    , m_alignment(new QComboBox)
{
    setWindowTitle(tr("%1編集").arg(ElementKindName(column.kind)));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    m_width->setObjectName(QStringLiteral("width"));
    // columnWidth is in tenths, like the other lengths.
    m_width->setTenths(column.columnWidth);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setMaxLength(15);
    m_header->setText(column.text.left(15));
    m_alignment->setObjectName(QStringLiteral("alignment"));
    AddAlignmentItems(m_alignment);
    m_alignment->setCurrentIndex(AlignmentIndex(column.textFlags));
    m_form->addRow(tr("幅"), m_width);
    m_form->addRow(tr("ヘッダ"), m_header);
    m_form->addRow(tr("配置"), m_alignment);
}

CListColumnDlg::~CListColumnDlg() = default;

void CListColumnDlg::finish()
{
    m_font = std::make_unique<FontControls>(m_form, 1, 10);
    m_font->load(m_column);
    auto *buttons = makeOkCancel(this);
    layout()->addWidget(buttons);
}

void CListColumnDlg::accept()
{
    m_column.columnWidth = m_width->tenths();
    // Comparing with the cut text tells a real edit apart from the truncation made for display.
    if (m_header->text() != m_column.text.left(m_header->maxLength()))
        m_column.text = m_header->text(); // a longer header from a file stays whole until edited
    // Flags a file stores beyond the three alignments stay while the alignment does.
    if (m_alignment->currentIndex() != AlignmentIndex(m_column.textFlags))
        m_column.textFlags = AlignmentFlags(m_alignment->currentIndex());
    m_font->store(m_column);
    storeExtra();
    QDialog::accept();
}

} // namespace kesora
