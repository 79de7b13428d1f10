#pragma once

#include "gui/printedit/CElementDlg.h"

namespace kesora {

/// Edits where the seal imprint picture goes and how large it is.
class CEditImprintDlg : public CElementDlg
{
    Q_OBJECT

public:
    CEditImprintDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent = nullptr);

protected:
    void store() override;

private:
    TenthsSpin *m_size;
};

} // namespace kesora
