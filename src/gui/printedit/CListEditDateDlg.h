#pragma once

#include "gui/printedit/CListColumnDlg.h"

namespace kesora {

/// Edits the date column and its date format.
class CListEditDateDlg : public CListColumnDlg
{
    Q_OBJECT

public:
    explicit CListEditDateDlg(const PrintElement &column, QWidget *parent = nullptr);

protected:
    void storeExtra() override;

private:
    QLineEdit *m_dateFormat;
};

} // namespace kesora
