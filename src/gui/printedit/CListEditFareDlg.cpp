/*
 * Fare column dialog. A non-empty format2 means the list ends with a total row: the checkbox shows
 * that, and OK writes back "%s" or an empty string.
 */
#include "gui/printedit/CListEditFareDlg.h"

#include <QCheckBox>
#include <QFormLayout>

namespace kesora {

CListEditFareDlg::CListEditFareDlg(const PrintElement &column, QWidget *parent)
    : CListColumnDlg(column, parent)
    , m_total(new QCheckBox(tr("最終行に合計を表示する")))
{
    m_total->setObjectName(QStringLiteral("total"));
    m_total->setChecked(!column.format2.isEmpty());
    form()->addRow(QString(), m_total);
    finish();
}

void CListEditFareDlg::storeExtra()
{
    m_column.format2 = m_total->isChecked() ? QStringLiteral("%s") : QString();
    m_column.format = QStringLiteral("%s");
}

} // namespace kesora
