#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kesora {

/// While it lives, user input (keys, shortcuts, mouse, wheel, drops, input-method text) reaches
/// only the given dialog and its children, and the given window cannot be closed. It holds
/// whether or not the dialog is shown yet, so work that shows its dialog only when it needs the
/// user is modal from its first moment. Painting and timers go on as usual.
class InputBlock : public QObject
{

public:
    InputBlock(QWidget *allowed, QWidget *window);
    ~InputBlock() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_allowed;
    QPointer<QWidget> m_window;
};

} // namespace kesora
