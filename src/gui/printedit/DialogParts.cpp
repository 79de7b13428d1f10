/*
 * Small builders shared by the print editors: tool buttons with an icon from resources and a rich
 * tool tip, an OK/Cancel box tied to a dialog, and combo fillers for alignment and line style
 * names. The choice texts are marked with QT_TRANSLATE_NOOP so translation tools find them, and
 * are translated only when a combo is filled, under the same context.
 */
#include "gui/printedit/DialogParts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>

#include <span>

namespace kesora {

namespace {

// Must equal the context given to QT_TRANSLATE_NOOP, or translate finds no entry for these texts.
constexpr char kContext[] = "kesora::DialogParts";

const char *const kAlignments[] = {
    QT_TRANSLATE_NOOP("kesora::DialogParts", "左詰め"),
    QT_TRANSLATE_NOOP("kesora::DialogParts", "中央揃え"),
    QT_TRANSLATE_NOOP("kesora::DialogParts", "右詰め"),
};

const char *const kLineStyles[] = {
    QT_TRANSLATE_NOOP("kesora::DialogParts", "実線"),     QT_TRANSLATE_NOOP("kesora::DialogParts", "破線"),
    QT_TRANSLATE_NOOP("kesora::DialogParts", "点線"),     QT_TRANSLATE_NOOP("kesora::DialogParts", "一点鎖線"),
    QT_TRANSLATE_NOOP("kesora::DialogParts", "二点鎖線"),
};

void addTranslatedItems(QComboBox *combo, std::span<const char *const> texts)
{
    // Items are appended in array order, so a combo index equals the index into the array.
    for (const char *text : texts)
        combo->addItem(QCoreApplication::translate(kContext, text));
}

} // namespace

QPushButton *makeToolButton(const char *icon, const QString &title, const QString &description)
{
    // The icon name picks a resource file, e.g. "add" gives ":/icons/add.svg".
    auto *button = new QPushButton(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))), title);
    // Rich text: the title in bold on the first line, the description below it.
    button->setToolTip(QStringLiteral("<b>%1</b><br>%2").arg(title, description));
    return button;
}

QDialogButtonBox *makeOkCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The labels are set explicitly so both buttons use this program's translations rather than
    // Qt's own.
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("kesora::DialogParts", "OK"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("kesora::DialogParts", "キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void AddAlignmentItems(QComboBox *combo)
{
    addTranslatedItems(combo, kAlignments);
}

void AddLineStyleItems(QComboBox *combo)
{
    addTranslatedItems(combo, kLineStyles);
}

} // namespace kesora
