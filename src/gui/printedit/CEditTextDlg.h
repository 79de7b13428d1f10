#pragma once

#include "gui/printedit/CElementDlg.h"

namespace kesora {

/// Edits a free text or the title.
class CEditTextDlg : public CElementDlg
{
    Q_OBJECT

public:
    CEditTextDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent = nullptr);

protected:
    void store() override;

private:
    QLineEdit *m_text;
};

} // namespace kesora
