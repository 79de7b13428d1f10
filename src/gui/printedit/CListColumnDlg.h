#pragma once

#include "core/print/PrintElement.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace kesora {

class FontControls;
class TenthsSpin;

/// Index 0 left, 1 centre, 2 right from a column's or the list's text flags, and back.
int AlignmentIndex(quint32 textFlags);
quint32 AlignmentFlags(int index);

/// What the three column dialogs share: width, header text, alignment and font of one column.
/// The caller copies column() back after OK.
class CListColumnDlg : public QDialog
{
    Q_OBJECT

public:
    ~CListColumnDlg() override;

    const PrintElement &column() const { return m_column; }
    void accept() override;

protected:
    CListColumnDlg(const PrintElement &column, QWidget *parent);

    /// Stores what the dialog adds to the common fields.
    virtual void storeExtra() = 0;
    QFormLayout *form() const { return m_form; }
    /// Adds the font rows and OK / Cancel; call after the extra rows.
    void finish();

    PrintElement m_column;

private:
    QFormLayout *m_form;
    TenthsSpin *m_width;
    QLineEdit *m_header;
    QComboBox *m_alignment;
    std::unique_ptr<FontControls> m_font;
};

} // namespace kesora
