#include "FontControls.h"

#include "PrintFonts.h"
#include "print/PrintElement.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace kesora {

FontControls::FontControls(QFormLayout *form, int minSize, int maxSize)
    : m_face(new QFontComboBox)
    , m_size(new QSpinBox)
    , m_italic(new QCheckBox(tr("斜体")))
    , m_bold(new QCheckBox(tr("太字")))
    , m_underline(new QCheckBox(tr("下線")))
    , m_strikeOut(new QCheckBox(tr("取消線")))
{
    // Editable, so a face that is not installed here can still be shown and kept.
    m_face->setEditable(true);
    m_face->setObjectName(QStringLiteral("face"));
    m_size->setObjectName(QStringLiteral("fontSize"));
    m_size->setRange(minSize, maxSize);
    m_size->setSuffix(QStringLiteral(" mm"));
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
    m_face->setCurrentFont(QFont(resolveFontFamily(face)));
    m_face->setEditText(face);
    m_size->setValue(e.fontHeight / 10);
    m_italic->setChecked(e.italic != 0);
    m_bold->setChecked(e.fontWeight == 700);
    m_underline->setChecked(e.underline != 0);
    m_strikeOut->setChecked(e.strikeOut != 0);
}

void FontControls::store(PrintElement &e) const
{
    const QString face = m_face->currentText().trimmed();
    if (!face.isEmpty())
        e.fontFace = face;
    e.fontHeight = m_size->value() * 10;
    e.fontWeight = m_bold->isChecked() ? 700 : 400;
    e.italic = m_italic->isChecked() ? 1 : 0;
    e.underline = m_underline->isChecked() ? 1 : 0;
    e.strikeOut = m_strikeOut->isChecked() ? 1 : 0;
}

} // namespace kesora
