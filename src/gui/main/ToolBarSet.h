#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMainWindow;
class QToolBar;

namespace kesora {

class SettingsStore;

/// The main window's tool bars: the three of the program and up to ten of the user's, each a
/// list of command buttons (named by their commands; an empty name is a separator) that the
/// user may change; kept in the settings.
class ToolBarSet
{
    Q_DECLARE_TR_FUNCTIONS(kesora::ToolBarSet)

public:
    static constexpr int kStandardBar = 59392;
    static constexpr int kListBar = 32784;
    static constexpr int kImprintBar = 32806;
    static constexpr int kFirstUserBar = 59432;
    static constexpr int kMaxUserBars = 10;
    /// The settings section that holds the bars (and the status bar's visibility beside them).
    static constexpr QLatin1StringView kSettingsSection{"ToolBars"};

    using ActionLookup = std::function<QAction *(const QString &name)>;
    ToolBarSet(QMainWindow &window, ActionLookup actions);

    /// The program's bars first (標準, リスト編集, 印影), then the user's in the order of their ids.
    QList<int> barIds() const;
    QToolBar *bar(int id) const { return m_bars.value(id); }
    bool isUserBar(int id) const { return id >= kFirstUserBar && id < kFirstUserBar + kMaxUserBars; }

    QStringList buttons(int barId) const { return m_buttons.value(barId); }
    /// A name no command has is dropped.
    void setButtons(int barId, const QStringList &buttons);
    /// A new empty bar of the user's; 0 when ten exist already.
    int addUserBar(const QString &title);
    void removeUserBar(int barId);

    /// Buttons, user bars, positions and visibility, as left at the last exit.
    void save(SettingsStore &store) const;
    void restore(SettingsStore &store);

private:
    QToolBar *createBar(int id, const QString &title);

    QMainWindow &m_window;
    ActionLookup m_actions;
    QMap<int, QToolBar *> m_bars;
    QMap<int, QStringList> m_buttons;
};

} // namespace kesora
