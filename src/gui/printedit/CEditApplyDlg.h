#pragma once

#include "gui/printedit/CElementDlg.h"

namespace kesora {

/// Edits the application date: a format around the date and the date format.
class CEditApplyDlg : public CElementDlg
{
    Q_OBJECT

public:
    CEditApplyDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent = nullptr);

protected:
    void store() override;

private:
    QLineEdit *m_format;
    QLineEdit *m_dateFormat;
};

} // namespace kesora
