#pragma once

#include "gui/printedit/CListColumnDlg.h"

namespace kesora {

/// Edits any column other than the date and the fare.
class CListEditTextDlg : public CListColumnDlg
{
    Q_OBJECT

public:
    explicit CListEditTextDlg(const PrintElement &column, QWidget *parent = nullptr);

protected:
    void storeExtra() override;
};

} // namespace kesora
