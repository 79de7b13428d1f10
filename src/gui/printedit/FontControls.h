#pragma once

#include <QCoreApplication>
#include <QString>

class QCheckBox;
class QFontComboBox;
class QFormLayout;
class QSpinBox;

namespace kesora {

struct PrintElement;

/// The face, size (whole mm) and style controls an element's font is edited with.
class FontControls
{
    Q_DECLARE_TR_FUNCTIONS(kesora::FontControls)

public:
    /// Adds the rows to form; the size is limited to minSize..maxSize mm.
    FontControls(QFormLayout *form, int minSize, int maxSize);

    /// Shows the element's font; an empty face shows as the default face.
    void load(const PrintElement &e);
    /// Stores the font into the element. A face the list does not know (a Windows face on
    /// another system) stays as it was unless the user picks another one.
    void store(PrintElement &e) const;

    QFontComboBox *face() const { return m_face; }
    QSpinBox *size() const { return m_size; }
    QCheckBox *bold() const { return m_bold; }

private:
    QFontComboBox *m_face;
    QSpinBox *m_size;
    QCheckBox *m_italic;
    QCheckBox *m_bold;
    QCheckBox *m_underline;
    QCheckBox *m_strikeOut;
};

} // namespace kesora
