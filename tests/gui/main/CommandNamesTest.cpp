/*
 * Builds a full main window with the feature commands installed and checks two rules. Every action
 * in the frame's command set has a unique, non-empty object name that frame.action() maps back to
 * that same action. Every action a user can reach is one of those commands, whether through the
 * menus, the tool bars, the bars menu or the card status bar's toggle buttons. Menus are walked
 * recursively, and menus that fill themselves lazily are opened by emitting aboutToShow before
 * their actions are collected.
 */
#include "NoPcscService.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/AppSettings.h"
#include "core/document/RecentFileList.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandSet.h"
#include "gui/main/FeatureCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// Recurses into submenus so that only leaf actions are gathered; separators and the actions that
// merely own a submenu are left out.
void collectMenu(const QMenu *menu, QList<QAction *> &found)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (QMenu *sub = a->menu())
            collectMenu(sub, found);
        else
            found.append(a);
    }
}

TEST(CommandNames, EveryCommandTheUserCanReachIsANamedCommandOfItsOwn)
{
    AppSettings settings;
    CNorvaneDoc doc{settings};
    doc.setFirstNewDocumentLoader([] {});
    doc.onNewDocument();
    RecentFileList recent{3}; // empty: its menu holds only its own disabled line
    CMainFrame frame{doc, recent};
    installFeatureCommands(frame, doc, test::NoPcscService::instance(), [] {});

    const QList<QAction *> &commands = frame.commands().actions();
    QSet<QString> names;
    for (QAction *a : commands) {
        const QString name = a->objectName();
        EXPECT_FALSE(name.isEmpty()) << a->text().toStdString();
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
        // The lookup by name must return this very action, so a second action with the same name
        // would fail here as well as on the duplicate check.
        EXPECT_EQ(frame.action(name), a) << name.toStdString();
    }
    EXPECT_EQ(frame.action(QStringLiteral("no.such.command")), nullptr);

    // What the menus, the tool bars, the bar list and the status bar's toggle buttons carry.
    QList<QAction *> reachable;
    for (QAction *top : frame.menuBar()->actions()) {
        // findChildren searches recursively, so nested menus of each top menu are opened too; the
        // recent-files menu is not opened, so it keeps only its disabled line.
        for (QMenu *menu : top->menu()->findChildren<QMenu *>()) {
            if (menu->title() != QStringLiteral("最近使ったファイル"))
                emit menu->aboutToShow(); // the bar list fills itself as it opens
        }
        collectMenu(top->menu(), reachable);
    }
    for (const QToolBar *bar : frame.findChildren<QToolBar *>()) {
        for (QAction *a : bar->actions()) {
            if (!a->isSeparator())
                reachable.append(a);
        }
    }
    for (const QToolButton *button : frame.cardStatusBar().findChildren<QToolButton *>())
        reachable.append(button->defaultAction());
    int checked = 0;
    for (QAction *a : std::as_const(reachable)) {
        const bool ownLine = a->text() == QStringLiteral("最近使ったファイル");
        // An action whose parent is one of the frame's tool bars is that bar's own toggle action,
        // not a registered command.
        const bool barSwitch = frame.findChildren<QToolBar *>().contains(qobject_cast<QToolBar *>(a->parent()));
        if (ownLine || barSwitch)
            continue; // the recent files' own line and the bars' own show/hide switches
        EXPECT_TRUE(commands.contains(a)) << a->text().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 40); // 28 menu lines, 12 tool-bar buttons, 4 toggle buttons
}

} // namespace
