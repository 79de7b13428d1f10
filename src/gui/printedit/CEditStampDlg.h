#pragma once

#include "gui/printedit/CElementDlg.h"

namespace kesora {

/// Edits an approval stamp: a square with a title.
class CEditStampDlg : public CElementDlg
{
    Q_OBJECT

public:
    CEditStampDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent = nullptr);

protected:
    void store() override;

private:
    TenthsSpin *m_size;
    QLineEdit *m_title;
};

} // namespace kesora
