#pragma once

#include <QAnyStringView>
#include <QHash>
#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QWidget;

namespace kesora {

/// Every command of the main window as a named action that menus, tool bars, the status bar
/// and context menus share, with its handler and its enabling rule side by side. A command
/// without a handler is disabled.
class CommandSet : public QObject
{
    Q_OBJECT

public:
    /// The actions are made children of the window, where their shortcuts work.
    explicit CommandSet(QWidget *window);

    /// The command's action; nullptr for a name no command has.
    QAction *action(QAnyStringView name) const;
    /// Every command's action, in menu order.
    const QList<QAction *> &actions() const { return m_order; }

    /// What the command does and when it is enabled (no rule: always); checked, for a command
    /// with a check mark, tells whether the mark shows. The handler does not run while the
    /// commands are held; after it, every rule is evaluated again.
    void setHandler(QAnyStringView name, std::function<void()> handler, std::function<bool()> enabled = {},
                    std::function<bool()> checked = {});
    /// A check mark that stands for a state: apply runs whenever the mark changes, by the user
    /// or by the program; isOn tells the state the mark shows.
    void setToggle(QAnyStringView name, std::function<void(bool on)> apply, std::function<bool()> isOn);

    /// Sets every command's enabled state and check mark from its rules.
    void update();

    /// While held (a card read runs), no handler runs, whatever triggers it.
    void hold(bool held);
    bool held() const { return m_held; }

signals:
    /// The commands were held or let go.
    void heldChanged(bool held);

private:
    struct Rules
    {
        bool handled = false;
        std::function<bool()> enabled;
        std::function<bool()> checked;
    };

    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_order;
    QHash<QAction *, Rules> m_rules;
    bool m_held = false;
};

} // namespace kesora
