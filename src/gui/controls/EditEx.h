#pragma once

#include <QLineEdit>

namespace kesora {

/// A line edit that lets only digits, or digits with a leading minus, be typed. Pasting is
/// not filtered; the owner checks the value it takes.
class CEditEx : public QLineEdit
{
    Q_OBJECT

public:
    enum Mode { EDIT_DIGITS = 3, EDIT_SIGNED = 4 };

    explicit CEditEx(Mode mode = EDIT_DIGITS, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }

    /// Whether a typed character passes the filter with the selection starting at selStart.
    static bool accepts(Mode mode, QChar c, int selStart);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Mode m_mode;
};

} // namespace kesora
