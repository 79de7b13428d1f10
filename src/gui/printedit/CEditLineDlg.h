#pragma once

#include "gui/printedit/CElementDlg.h"

namespace kesora {

/// Edits a line (which may run upward or be vertical) or a box.
class CEditLineDlg : public CElementDlg
{
    Q_OBJECT

public:
    CEditLineDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent = nullptr);

protected:
    void store() override;

private:
    TenthsSpin *m_height;
    TenthsSpin *m_width;
    QComboBox *m_style;
    QComboBox *m_thickness;
};

} // namespace kesora
