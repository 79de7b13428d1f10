#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace kesora {

/// A button with an icon of the program and a tool tip made of a title and a description.
QPushButton *makeToolButton(const char *icon, const QString &title, const QString &description);

/// "OK" and "キャンセル" wired to the dialog's accept and reject.
QDialogButtonBox *makeOkCancel(QDialog *dialog);

} // namespace kesora
