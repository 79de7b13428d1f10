/*
 * Adds the font rows of an element editor to a form and moves font values between them and a
 * PrintElement. load records what it showed in the m_shown fields; store compares the controls
 * with those and writes face, weight and style flags only where the user changed them, while the
 * size is always written. load must therefore run for an element before store is called for it.
 */
#include "gui/printedit/FontControls.h"

#include "render/PrintFonts.h"
#include "gui/printedit/TenthsSpin.h"
#include "core/print/PrintElement.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace kesora {

FontControls::FontControls(QFormLayout *form, int minSize, int maxSize)
    : m_face(new QFontComboBox)
    , m_size(new TenthsSpin(minSize, maxSize))
    , m_italic(new QCheckBox(tr("斜体")))
    , m_bold(new QCheckBox(tr("太字")))
    , m_underline(new QCheckBox(tr("下線")))
    , m_strikeOut(new QCheckBox(tr("取消線")))
{
    // Editable, so a face that is not installed here can still be shown and kept.
    m_face->setEditable(true);
    // Object names let the widgets be found by name, for example with findChild.
    m_face->setObjectName(QStringLiteral("face"));
    m_size->setObjectName(QStringLiteral("fontSize"));
    m_italic->setObjectName(QStringLiteral("italic"));
    m_bold->setObjectName(QStringLiteral("bold"));
    m_underline->setObjectName(QStringLiteral("underline"));
    m_strikeOut->setObjectName(QStringLiteral("strikeOut"));
    form->addRow(tr("フォント"), m_face);
    form->addRow(tr("サイズ"), m_size);
    auto *styles = new QHBoxLayout;
    for (QCheckBox *box : {m_italic, m_bold, m_underline, m_strikeOut})
        styles->addWidget(box);
    form->addRow(QString(), styles);
}

void FontControls::load(const PrintElement &e)
{
    const QString face = e.fontFace.isEmpty() ? QString::fromUtf16(kDefaultFontFace) : e.fontFace;
    // setCurrentFont picks the matching entry of the list; setEditText then puts the stored face
    // back, so a face that is not installed still shows its own name.
    m_face->setCurrentFont(QFont(resolveFontFamily(face)));
    m_face->setEditText(face);
    // store compares against this trimmed text, so only a face the user typed or picked counts as
    // a change.
    m_shownFace = m_face->currentText().trimmed();
    m_size->setTenths(e.fontHeight);
    m_shownItalic = e.italic != 0;
    // Only weight 700 shows as bold; a weight such as 600 shows unchecked and stays 600 unless the
    // user toggles the box, which stores 700 or 400.
    m_shownBold = e.fontWeight == 700;
    m_shownUnderline = e.underline != 0;
    m_shownStrikeOut = e.strikeOut != 0;
    m_italic->setChecked(m_shownItalic);
    m_bold->setChecked(m_shownBold);
    m_underline->setChecked(m_shownUnderline);
    m_strikeOut->setChecked(m_shownStrikeOut);
}

void FontControls::store(PrintElement &e) const
{
    const QString face = m_face->currentText().trimmed();
    // An empty or unchanged face leaves e.fontFace as stored, so an empty face stays empty even
    // though the default face was shown.
    if (!face.isEmpty() && face != m_shownFace)
        e.fontFace = face;
    // The size is written every time, changed or not.
    e.fontHeight = m_size->tenths();
    if (m_bold->isChecked() != m_shownBold)
        e.fontWeight = m_bold->isChecked() ? 700 : 400;
    // A flag is written as 1 or 0 only when its box differs from what load showed, so an untouched
    // stored value other than 0 or 1 stays as it was.
    const auto flag = [](QCheckBox *box, bool shown, quint8 &stored) {
        if (box->isChecked() != shown)
            stored = box->isChecked() ? 1 : 0;
    };
    flag(m_italic, m_shownItalic, e.italic);
    flag(m_underline, m_shownUnderline, e.underline);
    flag(m_strikeOut, m_shownStrikeOut, e.strikeOut);
}

} // namespace kesora
