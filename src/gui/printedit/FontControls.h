#pragma once

#include <QCoreApplication>
#include <QString>

class QCheckBox;
class QFontComboBox;
class QFormLayout;

namespace kesora {

struct PrintElement;
class TenthsSpin;

/// The face, size (mm with tenths) and style controls an element's font is edited with.
class FontControls
{
    Q_DECLARE_TR_FUNCTIONS(kesora::FontControls)

public:
    /// Adds the rows to form; the size is limited to minSize..maxSize mm.
    FontControls(QFormLayout *form, int minSize, int maxSize);

    /// Shows the element's font; an empty face shows as the default face.
    void load(const PrintElement &e);
    /// Stores what the user changed into the element; the rest stays as stored, so an empty
    /// face stays empty and a face the list does not know (a Windows face on another system)
    /// stays as it was unless the user picks another one.
    void store(PrintElement &e) const;

    QFontComboBox *face() const { return m_face; }
    TenthsSpin *size() const { return m_size; }
    QCheckBox *bold() const { return m_bold; }

private:
    QFontComboBox *m_face;
    TenthsSpin *m_size;
    QCheckBox *m_italic;
    QCheckBox *m_bold;
    QCheckBox *m_underline;
    QCheckBox *m_strikeOut;
    QString m_shownFace;
    bool m_shownBold = false;
    bool m_shownItalic = false;
    bool m_shownUnderline = false;
    bool m_shownStrikeOut = false;
};

} // namespace kesora
