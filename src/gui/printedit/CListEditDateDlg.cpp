/*
 * Date column dialog: adds a date format row of up to 15 characters above the shared font rows and
 * sets format to "%s" on OK. Unlike the header, the date format is always written, as the text
 * shown.
 */
#include "gui/printedit/CListEditDateDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kesora {

CListEditDateDlg::CListEditDateDlg(const PrintElement &column, QWidget *parent)
    : CListColumnDlg(column, parent)
    , m_dateFormat(new QLineEdit(column.format2.left(15)))
{
    m_dateFormat->setObjectName(QStringLiteral("dateFormat"));
    m_dateFormat->setMaxLength(15);
    auto *row = new QHBoxLayout;
    row->addWidget(m_dateFormat);
    row->addWidget(new QLabel(tr("(%Y 西暦 %m 月 %d 日)")));
    form()->addRow(tr("日付形式"), row);
    finish();
}

void CListEditDateDlg::storeExtra()
{
    m_column.format2 = m_dateFormat->text();
    m_column.format = QStringLiteral("%s");
}

} // namespace kesora
