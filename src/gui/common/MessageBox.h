#pragma once

#include <QCoreApplication>
#include <QMessageBox>

#include <functional>

namespace kesora {

/// Every message box of the program goes through here: it carries the caption "ケソラ".
/// Tests install an answerer so no box ever blocks.
class MessageBox
{
    Q_DECLARE_TR_FUNCTIONS(kesora::MessageBox)

public:
    /// The caption of every box, in the session's language.
    static QString caption();

    static QMessageBox::StandardButton show(QWidget *parent, const QString &text,
                                            QMessageBox::Icon icon = QMessageBox::Information,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    static void warning(QWidget *parent, const QString &text) { show(parent, text, QMessageBox::Warning); }
    static void error(QWidget *parent, const QString &text) { show(parent, text, QMessageBox::Critical); }

    /// Answers boxes without showing them (tests); an empty function restores real boxes.
    using Answerer = std::function<QMessageBox::StandardButton(const QString &text, QMessageBox::Icon icon)>;
    static void setAnswerer(Answerer answerer);
};

} // namespace kesora
