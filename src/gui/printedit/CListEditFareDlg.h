#pragma once

#include "gui/printedit/CListColumnDlg.h"

class QCheckBox;

namespace kesora {

/// Edits the fare column and whether the list ends with a total row.
class CListEditFareDlg : public CListColumnDlg
{
    Q_OBJECT

public:
    explicit CListEditFareDlg(const PrintElement &column, QWidget *parent = nullptr);

protected:
    void storeExtra() override;

private:
    QCheckBox *m_total;
};

} // namespace kesora
