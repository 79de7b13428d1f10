#include "gui/common/InputBlock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kesora {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture: return true;
    default: return false;
    }
}

} // namespace

InputBlock::InputBlock(QWidget *allowed, QWidget *window)
    : m_allowed(allowed)
    , m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlock::~InputBlock()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Close) {
        if (!m_window || watched != m_window.data())
            return false;
        event->ignore();
        return true;
    }
    if (!isUserInput(type))
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && m_allowed && (widget == m_allowed || m_allowed->isAncestorOf(widget)))
        return false;
    // Events to the window system's windows pass: the widget they go on to is filtered. Shortcuts
    // go to actions, which are no widgets: none of them may fire.
    if (!widget && type != QEvent::Shortcut)
        return false;
    event->ignore();
    return true;
}

} // namespace kesora
