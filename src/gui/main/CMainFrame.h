#pragma once

#include <QAnyStringView>
#include <QMainWindow>

#include <functional>
#include <memory>

class QMenu;

namespace kesora {

class AppSettings;
class CNorvaneDoc;
class CNorvaneForm;
class CardStatusBar;
class CommandSet;
class DocumentActions;
class RecentFileList;
class SettingsStore;
class ToolBarSet;

/// The program's one top-level window: menus, tool bars and status bar over the set of named
/// commands.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    CMainFrame(CNorvaneDoc &doc, RecentFileList &recent, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CNorvaneForm &form() { return *m_form; }
    CardStatusBar &cardStatusBar() { return *m_statusBar; }
    DocumentActions &documentActions() { return *m_documentActions; }
    CommandSet &commands() { return *m_commands; }
    /// The action of a named command (see CommandNames.h).
    QAction *action(QAnyStringView name) const;
    ToolBarSet &toolBars() { return *m_toolBars; }
    /// Opens the tool-bar customisation.
    void customizeToolBars();
    /// The bars to show or hide, in their order, and "カスタマイズ..." (right click on the bars).
    QMenu *createPopupMenu() override;
    /// Window placement, tool bars and layout as the user left them, kept in the given store.
    void saveLayout(SettingsStore &store) const;
    void restoreLayout(SettingsStore &store);

    /// Runs as the window closes, after the form has written its settings (reader reset,
    /// settings saved).
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void fillBarMenu(QMenu *menu);
    void buildStatusBar();
    void fitMinimumSize();
    /// Clamps a restored placement that does not fit its screen to the screen's available area.
    void fitIntoScreen();
    void wireCommands();
    void updateTitle();

    CNorvaneDoc &m_doc;
    AppSettings &m_settings;
    CommandSet *m_commands; // the actions themselves are children of the window
    CNorvaneForm *m_form;
    CardStatusBar *m_statusBar;
    DocumentActions *m_documentActions;
    QMenu *m_recentMenu = nullptr;
    std::unique_ptr<ToolBarSet> m_toolBars;
    std::function<void()> m_onClose;
};

} // namespace kesora
