#pragma once

#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace kesora {

/// Filters what the user puts into a line edit, by any route (keys, input-method commits,
/// pasting, dropping): characters the rule refuses are dropped, and an insertion is cut where
/// the text would grow past the typing limit. A text the program sets is kept whole however
/// long it is; such a text may shrink under the user's hands but not grow.
class TypingFilter : public QValidator
{

public:
    /// Whether the character may stand at this position of the new text.
    using CharRule = std::function<bool(QChar c, qsizetype position)>;
    static constexpr int kNoLimit = -1;

    /// Attaches a filter to the edit, which owns it.
    static TypingFilter *install(QLineEdit *edit, int limit, CharRule rule = {});

    void setLimit(int limit) { m_limit = limit; }

    State validate(QString &input, int &pos) const override;

private:
    TypingFilter(QLineEdit *edit, int limit, CharRule rule);

    QLineEdit *m_edit;
    int m_limit;
    CharRule m_rule;
    QString m_before; ///< the edit's text before the change being checked
};

} // namespace kesora
