/*
 * Column dialog with only the shared rows. On OK the serial column's format becomes "%d" and any
 * other column's becomes "%s".
 */
#include "gui/printedit/CListEditTextDlg.h"

namespace kesora {

CListEditTextDlg::CListEditTextDlg(const PrintElement &column, QWidget *parent)
    : CListColumnDlg(column, parent)
{
    finish();
}

void CListEditTextDlg::storeExtra()
{
    m_column.format = m_column.kind == KIND_COL_SERIAL ? QStringLiteral("%d") : QStringLiteral("%s");
}

} // namespace kesora
