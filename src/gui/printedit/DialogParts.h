#pragma once

#include <QString>

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace kesora {

/// A button with an icon of the program and a tool tip made of a title and a description.
QPushButton *makeToolButton(const char *icon, const QString &title, const QString &description);

/// "OK" and "キャンセル" wired to the dialog's accept and reject.
QDialogButtonBox *makeOkCancel(QDialog *dialog);

/// The alignment choices in the order of AlignmentIndex: left, centre, right.
void AddAlignmentItems(QComboBox *combo);

/// The line styles in the order a format file stores them: solid, dash, dot, dash-dot,
/// dash-dot-dot.
void AddLineStyleItems(QComboBox *combo);

} // namespace kesora
