#pragma once

#include "gui/printedit/FormatGeometry.h"
#include "core/print/PrintElement.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace kesora {

class FontControls;
class TenthsSpin;

/// What the element dialogs share: a copy of the element, the page the position is checked
/// against, the caption (kind name + "追加" or "編集") and the common controls. The caller
/// reads element() after OK; cancel leaves it untouched.
class CElementDlg : public QDialog
{
    Q_OBJECT

public:
    ~CElementDlg() override;

    const PrintElement &element() const { return m_element; }

    void accept() override;

protected:
    CElementDlg(const PrintElement &element, const PageMm &page, bool isNew, QWidget *parent);

    /// Writes the controls into m_element.
    virtual void store() = 0;

    QFormLayout *form() const { return m_form; }
    /// A length in mm with tenths, showing a value stored in tenths.
    TenthsSpin *addLength(const QString &name, const QString &label, double minMm, double maxMm, qint32 tenths);
    QLineEdit *addLineEdit(const QString &name, const QString &label, int maxLength, const QString &value,
                           const QString &hint = QString());
    /// The x and y spins within the page, 1 mm inside its edges, showing rect's top-left.
    void addPosition();
    QComboBox *addCondition();
    FontControls &addFont(int minSize, int maxSize);
    /// Adds OK and Cancel; call last.
    void finish();

    /// Writes the edit's text into field when the user changed it: a longer text from a file
    /// stays whole until then.
    static void storeText(const QLineEdit *edit, QString &field);

    /// rect as a square at the position spins with the side of size (stamps and imprints); a
    /// stored shape that is not square keeps its height until the size is changed.
    void storeSquare(const TenthsSpin *size);

    /// Left and top of rect from the position spins, and editRect's from rect.
    void storePosition();

    PrintElement m_element;
    PageMm m_page;
    TenthsSpin *m_x = nullptr;
    TenthsSpin *m_y = nullptr;
    QComboBox *m_condition = nullptr;
    std::unique_ptr<FontControls> m_font;

private:
    QFormLayout *m_form;
};

} // namespace kesora
