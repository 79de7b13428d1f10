#include "MemorySettingsStore.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "core/document/SystemSettingsStore.h"
#include "gui/main/CommandIds.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/ToolBarCustomizeDlg.h"
#include "gui/main/ToolBarSet.h"

#include <QAction>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

class ToolBars : public testing::Test
{
protected:
    AppSettings settings;
    CNorvaneDoc doc{settings};
    bool started = (doc.setFirstNewDocumentLoader([] {}), doc.OnNewDocument(), true);
    RecentFileList recent{3};
    QTemporaryDir dir;
};

TEST_F(ToolBars, CustomizedButtonsAndUserBarsSurviveARestart)
{
    SystemSettingsStore ini(dir.filePath(QStringLiteral("state.ini")));
    {
        CMainFrame frame(doc, recent);
        ToolBarSet &bars = frame.toolBars();
        ToolBarCustomizeDlg dialog(bars, {frame.action(ID_CSV_SAVE), frame.action(ID_FILE_PRINT)});
        // Tick CSV on the standard bar: it goes to the end, the rest keeps its order.
        QListWidgetItem *csv = dialog.commandList().item(0);
        csv->setCheckState(Qt::Checked);
        EXPECT_EQ(bars.buttons(ToolBarSet::kStandardBar).last(), ID_CSV_SAVE);
        EXPECT_TRUE(bars.bar(ToolBarSet::kStandardBar)->actions().contains(frame.action(ID_CSV_SAVE)));
        dialog.commandList().item(1)->setCheckState(Qt::Unchecked); // print off the bar
        EXPECT_FALSE(bars.buttons(ToolBarSet::kStandardBar).contains(ID_FILE_PRINT));

        for (int n = 0; n < ToolBarSet::kMaxUserBars; ++n)
            EXPECT_TRUE(dialog.newBar()) << n;
        EXPECT_FALSE(dialog.newBar());                            // ten of the user's at most
        dialog.commandList().item(1)->setCheckState(Qt::Checked); // print on the last new bar
        bars.removeUserBar(ToolBarSet::kFirstUserBar + 1);
        frame.saveLayout(ini);
    }
    CMainFrame again(doc, recent);
    again.restoreLayout(ini);
    ToolBarSet &bars = again.toolBars();
    EXPECT_EQ(bars.barIds().size(), 3 + ToolBarSet::kMaxUserBars - 1);
    EXPECT_EQ(bars.buttons(ToolBarSet::kStandardBar),
              (QList<int>{ID_CARD_READ, 0, ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_CSV_SAVE}));
    EXPECT_EQ(bars.buttons(ToolBarSet::kFirstUserBar + ToolBarSet::kMaxUserBars - 1), QList<int>{ID_FILE_PRINT});
    EXPECT_EQ(bars.bar(ToolBarSet::kFirstUserBar + 1), nullptr);
}

TEST_F(ToolBars, TheWindowLayoutAndTheRecentFilesGoThroughTheSettingsStore)
{
    test::MemorySettingsStore store;
    const QRect placed(70, 40, 640, 430);
    {
        CMainFrame frame(doc, recent);
        frame.show();
        frame.setGeometry(placed);
        frame.action(ID_VIEW_STATUS_BAR)->setChecked(false);
        frame.toolBars().setButtons(ToolBarSet::kListBar, {ID_LIST_ADD, 0, ID_LIST_EDIT});
        recent.add(QStringLiteral("/claims/a.ent"));
        frame.saveLayout(store);
        recent.save(store);
    }
    // Where the values stand in the user's settings: an existing settings file keeps working.
    const test::MemorySettingsStore::Values &values = store.values();
    EXPECT_EQ(values.value(QStringLiteral("MainFrame/Geometry")).metaType(), QMetaType::fromType<QByteArray>());
    EXPECT_EQ(values.value(QStringLiteral("ToolBars/State")).metaType(), QMetaType::fromType<QByteArray>());
    EXPECT_EQ(values.value(QStringLiteral("ToolBars/StatusBar")), QVariant(QStringLiteral("false")));
    EXPECT_EQ(values.value(QStringLiteral("ToolBars/Bar%1/Buttons").arg(ToolBarSet::kListBar)),
              QVariant(QStringLiteral("%1,0,%2").arg(ID_LIST_ADD).arg(ID_LIST_EDIT)));
    EXPECT_EQ(values.value(QStringLiteral("Recent File List/File1")), QVariant(QStringLiteral("/claims/a.ent")));

    CMainFrame again(doc, recent);
    again.restoreLayout(store);
    again.show();
    EXPECT_EQ(again.geometry(), placed);
    EXPECT_FALSE(again.action(ID_VIEW_STATUS_BAR)->isChecked());
    EXPECT_EQ(again.toolBars().buttons(ToolBarSet::kListBar), (QList<int>{ID_LIST_ADD, 0, ID_LIST_EDIT}));
    RecentFileList back(3);
    back.load(store);
    EXPECT_EQ(back.files(), QStringList{QStringLiteral("/claims/a.ent")});
}

} // namespace
