/*
 * Turns every row of commandTable into one QAction that is owned by the window and found by the
 * row's name. The window then attaches behaviour: setHandler for plain commands and setToggle for
 * check marks that mirror a state. Each action's Rules say whether it has behaviour and how to
 * compute its enabled state and mark, and update applies them to every action in table order. hold
 * blocks handlers without disabling any action.
 */
#include "gui/main/CommandSet.h"

#include "gui/main/CommandTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>

namespace kesora {

namespace {
// A null source text gives an empty string. The look rows and the green-ticket prompt rely on
// this.
QString translated(const char *text)
{
    return text ? QCoreApplication::translate("kesora::Commands", text) : QString();
}
} // namespace

CommandSet::CommandSet(QWidget *window)
    : QObject(window)
{
    for (const CommandInfo &info : commandTable()) {
        auto *action = new QAction(translated(info.menuText), window);
        action->setObjectName(info.name);
        const QString prompt = translated(info.prompt);
        // The part before the newline becomes the status tip. A prompt with no newline, such as
        // the admin settings one, becomes the status tip in full.
        action->setStatusTip(prompt.section(u'\n', 0, 0));
        const QString tip = prompt.section(u'\n', 1, 1);
        // With no second part, the tool tip falls back to the menu text without ampersands, so the
        // green-ticket row's "グリーン券情報(&G)" gives "グリーン券情報(G)".
        action->setToolTip(tip.isEmpty() ? action->text().remove(u'&') : tip);
        if (info.icon)
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(info.icon))));
        if (info.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(info.shortcut)));
        action->setCheckable(info.checkable);
        m_actions.insert(info.name, action);
        m_order.append(action);
        // Every action starts with an empty, unhandled rule, so the next update disables it until
        // setHandler or setToggle runs for it. The constructor does not call update, so actions
        // stay enabled until then.
        m_rules.insert(action, {});
    }
}

QAction *CommandSet::action(QAnyStringView name) const
{
    return m_actions.value(name.toString());
}

void CommandSet::setHandler(QAnyStringView name, std::function<void()> handler, std::function<bool()> enabled,
                            std::function<bool()> checked)
{
    QAction *a = action(name);
    Q_ASSERT(a);
    if (!a)
        return;
    // Dropping the earlier triggered connection makes a second setHandler replace the handler
    // instead of running both.
    disconnect(a, &QAction::triggered, this, nullptr);
    connect(a, &QAction::triggered, this, [this, handler = std::move(handler)] {
        // A trigger while held skips both the handler and the update.
        if (m_held)
            return;
        handler();
        update(); // what the command changed shows in every rule at once
    });
    // The rule is applied at once, so the action is enabled or disabled correctly before its first
    // trigger.
    m_rules[a] = {true, std::move(enabled), std::move(checked)};
    update();
}

void CommandSet::setToggle(QAnyStringView name, std::function<void(bool)> apply, std::function<bool()> isOn)
{
    QAction *a = action(name);
    Q_ASSERT(a);
    if (!a)
        return;
    disconnect(a, &QAction::toggled, this, nullptr);
    connect(a, &QAction::toggled, this, std::move(apply));
    // A toggle gets no enabling rule, so once set it stays enabled.
    m_rules[a] = {true, {}, std::move(isOn)};
    update();
}

void CommandSet::hold(bool held)
{
    // heldChanged is emitted only when the state really changes.
    if (held == m_held)
        return;
    m_held = held;
    emit heldChanged(held);
}

void CommandSet::update()
{
    for (QAction *a : std::as_const(m_order)) {
        const Rules &rules = m_rules[a];
        // m_rules holds an entry for every action in m_order, so operator[] never adds one here.
        a->setEnabled(rules.handled && (!rules.enabled || rules.enabled()));
        // A toggle's apply runs again here only when its state changed behind the mark.
        if (rules.checked)
            a->setChecked(rules.checked());
    }
}

} // namespace kesora
