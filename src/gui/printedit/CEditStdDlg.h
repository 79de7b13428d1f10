#pragma once

#include "gui/printedit/CElementDlg.h"

namespace kesora {

/// Edits the department, employee number, name or total: a format around one value.
class CEditStdDlg : public CElementDlg
{
    Q_OBJECT

public:
    CEditStdDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent = nullptr);

protected:
    void store() override;

private:
    QLineEdit *m_format;
};

} // namespace kesora
