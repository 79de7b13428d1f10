#include "gui/main/CMainFrame.h"

#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandIds.h"
#include "gui/main/Commands.h"
#include "gui/main/DocumentActions.h"
#include "gui/main/ToolBarCustomizeDlg.h"
#include "gui/main/ToolBarSet.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/SettingsStore.h"
#include "gui/controls/CImprintCtrlEx.h"
#include "gui/controls/CListCtrlEx.h"
#include "gui/form/EntryListModel.h"
#include "gui/form/CNorvaneForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <QToolBar>

namespace kesora {

namespace {
const QString kWindowSection = QStringLiteral("MainFrame");
const QString kGeometry = QStringLiteral("Geometry");
const QString kStatusBar = QStringLiteral("StatusBar"); // beside the tool bars' own values
} // namespace

CMainFrame::CMainFrame(CNorvaneDoc &doc, RecentFileList &recent, QWidget *parent)
    : QMainWindow(parent)
    , m_doc(doc)
    , m_settings(doc.settings())
    , m_commands(std::make_unique<Commands>(this))
    , m_form(new CNorvaneForm(doc, this))
    , m_statusBar(new CardStatusBar(this))
    , m_documentActions(new DocumentActions(doc, this, recent))
{
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    setCentralWidget(m_form);
    resize(900, 600);
    m_toolBars = std::make_unique<ToolBarSet>(*this, [this](int id) { return action(id); });
    buildMenus();
    buildStatusBar();
    wireCommands();

    connect(&doc, &CNorvaneDoc::titleChanged, this, &CMainFrame::updateTitle);
    connect(m_form, &CNorvaneForm::listStateChanged, this, &CMainFrame::refreshCommands);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::refreshCommands);
    // A new or opened claim shows no card: the card panes and the last read's result are cleared.
    connect(&doc, &CNorvaneDoc::updateViews, this, [this](CNorvaneDoc::Hint hint) {
        if (hint == CNorvaneDoc::Hint::UPDATE_CLEARED) {
            m_statusBar->showCardInfo(QString(), -1);
            m_statusBar->showReadResult(QString());
        }
        refreshCommands();
    });
    connect(m_documentActions, &DocumentActions::recentFilesChanged, this,
            [this] { m_documentActions->fillRecentMenu(m_recentMenu); });
    m_documentActions->fillRecentMenu(m_recentMenu);
    updateTitle();
    refreshCommands();
}

CMainFrame::~CMainFrame() = default;

QAction *CMainFrame::action(int id) const
{
    return m_commands->action(id);
}

void CMainFrame::buildMenus()
{
    auto add = [this](QMenu *menu, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(action(id));
        }
    };
    QMenu *file = menuBar()->addMenu(tr("ファイル(&F)"));
    add(file,
        {ID_CARD_READ, 0, ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_SAVE_AS, ID_CSV_SAVE, 0, ID_FILE_PRINT,
         ID_FILE_PRINT_PREVIEW, 0});
    m_recentMenu = file->addMenu(tr("最近使ったファイル"));
    add(file, {0, ID_APP_EXIT});

    QMenu *edit = menuBar()->addMenu(tr("編集(&E)"));
    add(edit,
        {ID_IMPRINT_PASTE, ID_IMPRINT_DELETE, 0, ID_LIST_UP, ID_LIST_DOWN, 0, ID_LIST_EDIT, ID_LIST_ADD,
         ID_LIST_DELETE});

    QMenu *view = menuBar()->addMenu(tr("表示(&V)"));
    add(view, {ID_APPLY_HISTORY, ID_BALANCE_INFO, ID_GREEN_INFO, 0, ID_LIST_GRID, ID_LIST_ZEBRA, 0});
    QMenu *bars = view->addMenu(tr("ツール バーとドッキング ウィンドウ(&T)"));
    connect(bars, &QMenu::aboutToShow, this, [this, bars] { fillBarMenu(bars); });
    add(view, {ID_VIEW_STATUS_BAR});

    QMenu *settings = menuBar()->addMenu(tr("設定(&S)"));
    add(settings, {ID_PRINT_FORMAT, 0, ID_ADMIN_SETTINGS, 0, ID_AUTO_LOAD, ID_AUTO_SAVE});

    QMenu *help = menuBar()->addMenu(tr("ヘルプ(&H)"));
    add(help, {ID_APP_ABOUT});
}

void CMainFrame::fillBarMenu(QMenu *menu)
{
    menu->clear();
    for (int id : m_toolBars->barIds())
        menu->addAction(m_toolBars->bar(id)->toggleViewAction());
    menu->addSeparator();
    menu->addAction(tr("カスタマイズ..."), this, &CMainFrame::customizeToolBars);
}

QMenu *CMainFrame::createPopupMenu()
{
    // The menu of a right click on the bars: the same list as the 表示 menu's.
    auto *menu = new QMenu(this);
    fillBarMenu(menu);
    return menu;
}

QToolBar *CMainFrame::toolBar(int barId) const
{
    return m_toolBars->bar(barId);
}

void CMainFrame::customizeToolBars()
{
    QList<QAction *> commands;
    for (QMenu *menu : menuBar()->findChildren<QMenu *>()) {
        for (QAction *a : menu->actions()) {
            if (a->data().toInt() > 0 && !commands.contains(a) && !a->icon().isNull())
                commands.append(a);
        }
    }
    auto *dialog = new ToolBarCustomizeDlg(*m_toolBars, commands, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show(); // modeless: the bars change while the user looks at them
}

void CMainFrame::saveLayout(SettingsStore &store) const
{
    store.section(kWindowSection)->writeBinary(kGeometry, saveGeometry());
    m_toolBars->save(store);
    // Stored as the text "true" or "false", as a Boolean settings value always was.
    const bool statusBar = action(ID_VIEW_STATUS_BAR)->isChecked();
    store.section(ToolBarSet::kSettingsSection)->writeText(kStatusBar, QVariant(statusBar).toString());
}

void CMainFrame::restoreLayout(SettingsStore &store)
{
    // Size, position and the maximised state; a placement off every screen is pulled back.
    const QByteArray geometry = store.section(kWindowSection)->readBinary(kGeometry).value_or(QByteArray());
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
        fitIntoScreen();
    }
    m_toolBars->restore(store);
    const std::optional<QString> statusBar = store.section(ToolBarSet::kSettingsSection)->readText(kStatusBar);
    action(ID_VIEW_STATUS_BAR)->setChecked(!statusBar || QVariant(*statusBar).toBool());
}

void CMainFrame::fitIntoScreen()
{
    // Qt restores a saved size as it is: one larger than the screen (or nonsense in the stored
    // value) would make a window of up to 32767 pixels a side, gigabytes of memory, that
    // cannot be closed. Such a placement is clamped to the screen's available area.
    const QRect saved = normalGeometry();
    QScreen *target = saved.isValid() ? QGuiApplication::screenAt(saved.center()) : nullptr;
    if (!target)
        target = QGuiApplication::primaryScreen();
    if (!target)
        return;
    const QRect available = target->availableGeometry();
    if (saved.isValid() && available.contains(saved))
        return;
    const QSize size = (saved.isValid() ? saved.size() : this->size()).boundedTo(available.size());
    const QPoint wanted = saved.isValid() ? saved.topLeft() : available.topLeft();
    const QRect placed(QPoint(qBound(available.left(), wanted.x(), available.right() - size.width() + 1),
                              qBound(available.top(), wanted.y(), available.bottom() - size.height() + 1)),
                       size);
    const Qt::WindowStates state = windowState();
    setWindowState(Qt::WindowNoState);
    setGeometry(placed);
    setWindowState(state);
}

void CMainFrame::buildStatusBar()
{
    setStatusBar(m_statusBar);
    m_statusBar->addToggleGroup(tr("リスト表示設定"), {action(ID_LIST_GRID), action(ID_LIST_ZEBRA)});
    m_statusBar->addToggleGroup(tr("自動ファイル設定"), {action(ID_AUTO_SAVE), action(ID_AUTO_LOAD)});
    fitMinimumSize();
    connect(m_statusBar, &CardStatusBar::panesChanged, this, &CMainFrame::fitMinimumSize);
}

void CMainFrame::fitMinimumSize()
{
    // Never smaller than 520 by 380, and wide enough that every status pane shows whole.
    setMinimumSize(qMax(520, m_statusBar->minimumSizeHint().width()), 380);
}

void CMainFrame::wireCommands()
{
    const auto rows = [this] { return m_form->rowCount() > 0; };
    const auto ticked = [this] { return m_form->tickedCount() > 0; };
    DocumentActions *docs = m_documentActions;
    setCommand(ID_FILE_NEW, [docs] { docs->newDocument(); });
    setCommand(ID_FILE_OPEN, [docs] { docs->open(); });
    setCommand(
        ID_FILE_SAVE, [docs] { docs->save(); }, rows);
    setCommand(
        ID_FILE_SAVE_AS, [docs] { docs->saveAs(); }, rows);
    setCommand(ID_APP_EXIT, [this] { close(); });
    setCommand(
        ID_LIST_UP, [this] { m_form->moveSelectedUp(); }, rows);
    setCommand(
        ID_LIST_DOWN, [this] { m_form->moveSelectedDown(); }, rows);
    setCommand(
        ID_LIST_EDIT, [this] { m_form->editSelected(); }, rows);
    setCommand(ID_LIST_ADD, [this] { m_form->addEntry(); });
    setCommand(
        ID_LIST_DELETE, [this] { m_form->deleteSelected(); }, rows);
    // Features built elsewhere replace these rules with their own handlers.
    setCommand(ID_CSV_SAVE, {}, rows);
    setCommand(ID_FILE_PRINT, {}, ticked);
    setCommand(ID_FILE_PRINT_PREVIEW, {}, ticked);
    setCommand(ID_BALANCE_INFO, {}, [this] { return !m_doc.claim().balanceList.isEmpty(); });
    setCommand(ID_GREEN_INFO, {}, [this] {
        return !m_doc.claim().balanceList.isEmpty() || m_doc.claim().greenTicket.fromStationCode != 0;
    });
    setCommand(ID_APPLY_HISTORY, {}, [] { return false; });
    CImprintCtrlEx &imprint = m_form->imprint();
    setCommand(
        ID_IMPRINT_PASTE, [&imprint] { imprint.pasteImprint(); }, [] { return CImprintCtrlEx::clipboardHasPicture(); });
    setCommand(
        ID_IMPRINT_DELETE, [&imprint] { imprint.clearImprint(); }, [&imprint] { return imprint.hasImprint(); });
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    m_form->setListContextActions({action(ID_LIST_UP), action(ID_LIST_DOWN), separator, action(ID_LIST_EDIT),
                                   action(ID_LIST_ADD), action(ID_LIST_DELETE)});
    m_form->setImprintContextActions({action(ID_IMPRINT_PASTE), action(ID_IMPRINT_DELETE)});

    connect(action(ID_LIST_GRID), &QAction::toggled, this, [this](bool on) {
        m_settings.ListGridView = on ? 1 : 0;
        m_form->listView().setShowGrid(on);
    });
    connect(action(ID_LIST_ZEBRA), &QAction::toggled, this, [this](bool on) {
        m_settings.ListZebraView = on ? 1 : 0;
        m_form->listView().setAlternatingRowColors(on);
    });
    connect(action(ID_AUTO_LOAD), &QAction::toggled, this, [this](bool on) { m_settings.AutoLoad = on ? 1 : 0; });
    connect(action(ID_AUTO_SAVE), &QAction::toggled, this, [this](bool on) { m_settings.AutoSave = on ? 1 : 0; });
    connect(action(ID_VIEW_STATUS_BAR), &QAction::toggled, m_statusBar, &QWidget::setVisible);
    action(ID_LIST_GRID)->setChecked(m_settings.ListGridView != 0);
    action(ID_LIST_ZEBRA)->setChecked(m_settings.ListZebraView != 0);
    m_form->listView().setAlternatingRowColors(m_settings.ListZebraView != 0);
    action(ID_AUTO_LOAD)->setChecked(m_settings.AutoLoad != 0);
    action(ID_AUTO_SAVE)->setChecked(m_settings.AutoSave != 0);
    action(ID_VIEW_STATUS_BAR)->setChecked(true);
}

void CMainFrame::setCommand(int id, std::function<void()> handler, std::function<bool()> enabled)
{
    QAction *a = action(id);
    if (!a)
        return;
    if (handler) {
        disconnect(a, &QAction::triggered, this, nullptr);
        connect(a, &QAction::triggered, this, [this, handler = std::move(handler)] {
            if (!m_commandsHeld)
                handler();
        });
    }
    if (enabled)
        m_enablers.insert(id, std::move(enabled));
    refreshCommands();
}

void CMainFrame::refreshCommands()
{
    for (auto it = m_enablers.cbegin(); it != m_enablers.cend(); ++it)
        action(it.key())->setEnabled(it.value()());
}

void CMainFrame::updateTitle()
{
    setWindowTitle(m_doc.windowCaption());
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (!m_documentActions->maybeSave()) {
        event->ignore();
        return;
    }
    m_form->storeSettings();
    if (m_onClose)
        m_onClose();
    event->accept();
}

} // namespace kesora
