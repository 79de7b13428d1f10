#include "EditEx.h"

#include <QKeyEvent>

namespace kesora {

CEditEx::CEditEx(Mode mode, QWidget *parent)
    : QLineEdit(parent)
    , m_mode(mode)
{
}

bool CEditEx::accepts(Mode mode, QChar c, int selStart)
{
    if (c == u'\b')
        return true;
    if (c >= u'0' && c <= u'9')
        return true;
    return mode == EDIT_SIGNED && c == u'-' && selStart == 0;
}

void CEditEx::keyPressEvent(QKeyEvent *event)
{
    // Keys that type nothing (arrows, Delete, Home) and the dialog's own keys are no
    // characters; they keep their usual meaning.
    const QString text = event->text();
    const int key = event->key();
    const bool dialogKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape
        || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    if (text.isEmpty() || dialogKey || key == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    for (QChar c : text) {
        if (!accepts(m_mode, c, selStart)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kesora
