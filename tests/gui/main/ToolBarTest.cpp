/*
 * Tests that customised toolbars, the window layout and the recent-file list survive a restart
 * through a settings store. Each test builds and changes a frame inside a scope, saves it, lets it
 * be destroyed, and then restores a second frame from the same store. The tests also pin the key
 * names and value formats the settings use. Commands stored as numbers load as the named actions
 * and are written back as the same numbers, with unknown numbers dropped.
 */
#include "MemorySettingsStore.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "core/document/SystemSettingsStore.h"
#include "gui/main/CommandNames.h"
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
    // Installs a loader that does nothing and then starts the document as at start-up, all before
    // any frame is built.
    bool started = (doc.setFirstNewDocumentLoader([] {}), doc.onNewDocument(), true);
    RecentFileList recent{3};
    QTemporaryDir dir;
};

TEST_F(ToolBars, CustomizedButtonsAndUserBarsSurviveARestart)
{
    // An INI file in the temporary folder, so the layout passes through a real file between the
    // two frames.
    SystemSettingsStore ini(dir.filePath(QStringLiteral("state.ini")));
    {
        CMainFrame frame(doc, recent);
        ToolBarSet &bars = frame.toolBars();
        // The dialog offers only the CSV and print commands, in that order, so item 0 is CSV and
        // item 1 is print.
        ToolBarCustomizeDlg dialog(bars, {frame.action(cmd::kCsvSave), frame.action(cmd::kFilePrint)});
        // Tick CSV on the standard bar: it goes to the end, the rest keeps its order.
        QListWidgetItem *csv = dialog.commandList().item(0);
        csv->setCheckState(Qt::Checked);
        EXPECT_EQ(bars.buttons(ToolBarSet::kStandardBar).last(), cmd::kCsvSave);
        EXPECT_TRUE(bars.bar(ToolBarSet::kStandardBar)->actions().contains(frame.action(cmd::kCsvSave)));
        dialog.commandList().item(1)->setCheckState(Qt::Unchecked); // print off the bar
        EXPECT_FALSE(bars.buttons(ToolBarSet::kStandardBar).contains(cmd::kFilePrint));

        // Each call adds a user bar until kMaxUserBars exist; one more is refused.
        for (int n = 0; n < ToolBarSet::kMaxUserBars; ++n)
            EXPECT_TRUE(dialog.newBar()) << n;
        EXPECT_FALSE(dialog.newBar());                            // ten of the user's at most
        // Print is ticked with the newest user bar current, so it lands on the last bar created.
        dialog.commandList().item(1)->setCheckState(Qt::Checked); // print on the last new bar
        // Removes the second user bar, leaving kMaxUserBars - 1 of them.
        bars.removeUserBar(ToolBarSet::kFirstUserBar + 1);
        frame.saveLayout(ini);
    }
    CMainFrame again(doc, recent);
    again.restoreLayout(ini);
    ToolBarSet &bars = again.toolBars();
    // The three program bars plus the user bars that remain after the removal.
    EXPECT_EQ(bars.barIds().size(), 3 + ToolBarSet::kMaxUserBars - 1);
    // The default standard bar is CardRead, separator, New, Open, Save, separator, Print. With
    // print removed and CSV appended, this becomes the list below.
    EXPECT_EQ(bars.buttons(ToolBarSet::kStandardBar),
              (QStringList{cmd::kCardRead, QString(), cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave, QString(),
                           cmd::kCsvSave}));
    EXPECT_EQ(bars.buttons(ToolBarSet::kFirstUserBar + ToolBarSet::kMaxUserBars - 1), QStringList{cmd::kFilePrint});
    // Bar ids are not renumbered after a removal, so the removed id has no bar.
    EXPECT_EQ(bars.bar(ToolBarSet::kFirstUserBar + 1), nullptr);
}

TEST_F(ToolBars, TheWindowLayoutAndTheRecentFilesGoThroughTheSettingsStore)
{
    test::MemorySettingsStore store;
    const QRect placed(70, 40, 640, 430);
    {
        CMainFrame frame(doc, recent);
        // Shown before it is placed, so the geometry set is the one the saved layout records.
        frame.show();
        frame.setGeometry(placed);
        frame.action(cmd::kStatusBar)->setChecked(false);
        frame.toolBars().setButtons(ToolBarSet::kListBar, {cmd::kListAdd, QString(), cmd::kListEdit});
        recent.add(QStringLiteral("/claims/a.ent"));
        frame.saveLayout(store);
        recent.save(store);
    }
    // Where the values stand in the user's settings: an existing settings file keeps working.
    const test::MemorySettingsStore::Values &values = store.values();
    // Geometry and toolbar state are stored as binary values, while the status-bar flag is stored
    // as the text "false".
    EXPECT_EQ(values.value(QStringLiteral("MainFrame/Geometry")).metaType(), QMetaType::fromType<QByteArray>());
    EXPECT_EQ(values.value(QStringLiteral("ToolBars/State")).metaType(), QMetaType::fromType<QByteArray>());
    EXPECT_EQ(values.value(QStringLiteral("ToolBars/StatusBar")), QVariant(QStringLiteral("false")));
    // Buttons are stored as command numbers joined by commas, with 0 for a separator: add is 32776
    // and edit is 32775.
    EXPECT_EQ(values.value(QStringLiteral("ToolBars/Bar%1/Buttons").arg(ToolBarSet::kListBar)),
              QVariant(QStringLiteral("32776,0,32775"))); // add, separator, edit
    EXPECT_EQ(values.value(QStringLiteral("Recent File List/File1")), QVariant(QStringLiteral("/claims/a.ent")));

    CMainFrame again(doc, recent);
    again.restoreLayout(store);
    again.show();
    // The window is shown after the restore, and its geometry comes back exactly as placed.
    EXPECT_EQ(again.geometry(), placed);
    EXPECT_FALSE(again.action(cmd::kStatusBar)->isChecked());
    EXPECT_EQ(again.toolBars().buttons(ToolBarSet::kListBar), (QStringList{cmd::kListAdd, QString(), cmd::kListEdit}));
    RecentFileList back(3);
    back.load(store);
    EXPECT_EQ(back.files(), QStringList{QStringLiteral("/claims/a.ent")});
}

// Settings written before the commands had names: the buttons stand as the commands' numbers.
TEST_F(ToolBars, AStoredLayoutOfNumbersLoadsToTheSameButtonsAndIsWrittenBackAsNumbers)
{
    // Pairs a stored command number with the command it must load as.
    struct Button
    {
        int stored;
        QLatin1StringView command;
    };
    // Every command that may go on a bar (it has an icon), with the number it is stored as.
    const Button everyButton[] = {
        {32771, cmd::kCardRead},      {57600, cmd::kFileNew},      {57601, cmd::kFileOpen},
        {57603, cmd::kFileSave},      {57604, cmd::kFileSaveAs},   {32772, cmd::kCsvSave},
        {57607, cmd::kFilePrint},     {57609, cmd::kPrintPreview}, {32807, cmd::kImprintPaste},
        {32808, cmd::kImprintDelete}, {32773, cmd::kListUp},       {32774, cmd::kListDown},
        {32775, cmd::kListEdit},      {32776, cmd::kListAdd},      {32777, cmd::kListDelete},
        {32778, cmd::kApplyHistory},  {32779, cmd::kBalanceInfo},  {32810, cmd::kGreenInfo},
        {32792, cmd::kListGrid},      {32793, cmd::kListZebra},    {32780, cmd::kPrintFormat},
        {32805, cmd::kAdminSettings}, {32795, cmd::kAutoLoad},     {32794, cmd::kAutoSave},
        {57664, cmd::kAbout},
    };
    QStringList stored;
    QStringList expected;
    // Builds the stored text and the expected names in the same order, so the load must keep that
    // order.
    for (const Button &button : everyButton) {
        stored.append(QString::number(button.stored));
        expected.append(button.command);
    }
    const int userBar = ToolBarSet::kFirstUserBar;
    test::MemorySettingsStore store;
    const auto section = store.section(ToolBarSet::kSettingsSection);
    section->writeText(QStringLiteral("Bar%1/Title").arg(userBar), QStringLiteral("全部"));
    // The user bar is given every command that can sit on a bar, as numbers.
    section->writeText(QStringLiteral("Bar%1/Buttons").arg(userBar), stored.join(u','));
    // A separator, and a number no command has any more (dropped).
    section->writeText(QStringLiteral("Bar%1/Buttons").arg(ToolBarSet::kListBar),
                       QStringLiteral("32777,0,40000,32773"));

    CMainFrame frame(doc, recent);
    frame.restoreLayout(store);
    // Reads the actions actually placed on the QToolBar, with separators shown as empty strings,
    // so the bar itself is checked and not only the set's record of it.
    const auto shown = [&frame](int barId) {
        QStringList names;
        for (const QAction *a : frame.toolBars().bar(barId)->actions())
            names.append(a->isSeparator() ? QString() : a->objectName());
        return names;
    };
    EXPECT_EQ(shown(userBar), expected);
    EXPECT_EQ(frame.toolBars().buttons(userBar), expected);
    // 32777 is delete and 32773 is up; the separator stays and 40000 is dropped.
    EXPECT_EQ(shown(ToolBarSet::kListBar), (QStringList{cmd::kListDelete, QString(), cmd::kListUp}));
    // Every action on the bar must be the frame's own action object for that name, not a separate
    // one.
    for (QAction *a : frame.toolBars().bar(userBar)->actions())
        EXPECT_EQ(a, frame.action(a->objectName())) << a->objectName().toStdString();

    test::MemorySettingsStore written;
    frame.saveLayout(written);
    EXPECT_EQ(written.values().value(QStringLiteral("ToolBars/Bar%1/Buttons").arg(userBar)),
              QVariant(stored.join(u',')));
    // The dropped number is not written back; the rest keep their stored order.
    EXPECT_EQ(written.values().value(QStringLiteral("ToolBars/Bar%1/Buttons").arg(ToolBarSet::kListBar)),
              QVariant(QStringLiteral("32777,0,32773")));
    // The program's own bars are written as they always were.
    EXPECT_EQ(written.values().value(QStringLiteral("ToolBars/Bar%1/Buttons").arg(ToolBarSet::kStandardBar)),
              QVariant(QStringLiteral("32771,0,57600,57601,57603,0,57607")));
    EXPECT_EQ(written.values().value(QStringLiteral("ToolBars/Bar%1/Buttons").arg(ToolBarSet::kImprintBar)),
              QVariant(QStringLiteral("32807,32808")));
}

} // namespace
