#include "gui/controls/TypingFilter.h"

#include <QLineEdit>

#include <algorithm>

namespace kesora {

TypingFilter::TypingFilter(QLineEdit *edit, int limit, CharRule rule)
    : QValidator(edit)
    , m_edit(edit)
    , m_limit(limit)
    , m_rule(std::move(rule))
    , m_before(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
}

TypingFilter *TypingFilter::install(QLineEdit *edit, int limit, CharRule rule)
{
    auto *filter = new TypingFilter(edit, limit, std::move(rule));
    edit->setValidator(filter);
    return filter;
}

QValidator::State TypingFilter::validate(QString &input, int &pos) const
{
    // A text set by the program leaves the edit unmodified; the edit's own re-checks of its
    // text change nothing.
    if (!m_edit->isModified() || input == m_before)
        return Acceptable;

    // The inserted part ends at the cursor; what follows the cursor was there before.
    const QString &before = m_before;
    qsizetype tail = input.size() - pos;
    if (tail < 0 || tail > before.size() || !input.endsWith(QStringView(before).right(tail))) {
        tail = 0;
        const qsizetype shorter = std::min(before.size(), input.size());
        while (tail < shorter && before[before.size() - 1 - tail] == input[input.size() - 1 - tail])
            ++tail;
    }
    const qsizetype headRoom = std::min(before.size(), input.size()) - tail;
    qsizetype head = 0;
    while (head < headRoom && before[head] == input[head])
        ++head;
    const QStringView inserted = QStringView(input).mid(head, input.size() - tail - head);

    QString kept;
    for (QChar c : inserted) {
        if (!m_rule || m_rule(c, head + kept.size()))
            kept.append(c);
    }
    if (m_limit >= 0) {
        // Up to the limit, or not beyond the length a longer stored text already has.
        const qsizetype rest = input.size() - inserted.size();
        const qsizetype room = std::max<qsizetype>(m_limit, before.size()) - rest;
        kept.truncate(std::max<qsizetype>(room, 0));
    }
    if (kept == inserted)
        return Acceptable;
    const QString result = input.left(head) + kept + input.right(tail);
    if (result == before)
        return Invalid; // nothing of the insertion passed: the edit takes its change back
    input = result;
    pos = int(head + kept.size());
    return Acceptable;
}

} // namespace kesora
