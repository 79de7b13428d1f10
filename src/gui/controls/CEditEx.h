#pragma once

#include <QLineEdit>

namespace kesora {

class TypingFilter;

/// A line edit that lets only digits, or digits with a leading minus, be entered. The filter
/// acts on whatever is inserted (typed, committed by an input method, pasted or dropped), so
/// editing keys such as Delete keep their meaning; a text set by the program is kept as it is.
class CEditEx : public QLineEdit
{
    Q_OBJECT

public:
    enum class Mode { EDIT_DIGITS = 3, EDIT_SIGNED = 4 };

    explicit CEditEx(Mode mode = Mode::EDIT_DIGITS, QWidget *parent = nullptr);

    /// At most this many characters can be entered (a longer text set by the program stays).
    void setTypingLimit(int limit);

    /// Whether a character may be inserted at this position of the text.
    static bool accepts(Mode mode, QChar c, qsizetype position);

private:
    Mode m_mode;
    TypingFilter *m_filter;
};

} // namespace kesora
