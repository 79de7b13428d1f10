#pragma once

#include <QHash>
#include <QString>

class QAction;
class QObject;

namespace kesora {

/// One command: its menu text, prompt (status text and tool tip), icon and shortcut.
struct CommandInfo
{
    int id;
    const char *menuText; ///< source text of the catalogue
    const char *prompt;   ///< "status text\ntool tip", or nullptr
    const char *icon;     ///< resource name under :/icons, or nullptr
    const char *shortcut; ///< portable key sequence, or nullptr
    bool checkable;
};

/// Every command of the main window, created once as actions that menus, tool bars, the
/// status bar and context menus share.
class Commands
{
public:
    explicit Commands(QObject *owner);
    QAction *action(int id) const { return m_actions.value(id); }
    const QHash<int, QAction *> &all() const { return m_actions; }

private:
    QHash<int, QAction *> m_actions;
};

} // namespace kesora
