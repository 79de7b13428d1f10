#pragma once

#include "gui/printedit/CElementDlg.h"

namespace kesora {

/// Edits the page number and its template.
class CEditPageDlg : public CElementDlg
{
    Q_OBJECT

public:
    CEditPageDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent = nullptr);

protected:
    void store() override;

private:
    QLineEdit *m_template;
};

} // namespace kesora
