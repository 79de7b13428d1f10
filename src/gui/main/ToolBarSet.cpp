#include "gui/main/ToolBarSet.h"

#include "gui/main/CommandIds.h"
#include "core/document/SettingsStore.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

namespace kesora {

namespace {
const QString kState = QStringLiteral("State");

QString buttonsKey(int barId)
{
    return QStringLiteral("Bar%1/Buttons").arg(barId);
}

QString titleKey(int barId)
{
    return QStringLiteral("Bar%1/Title").arg(barId);
}

QString idList(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts.append(QString::number(id));
    return texts.join(u',');
}

QList<int> parseIds(const QString &text)
{
    QList<int> ids;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.toInt(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}
} // namespace

ToolBarSet::ToolBarSet(QMainWindow &window, ActionLookup actions)
    : m_window(window)
    , m_actions(std::move(actions))
{
    createBar(kStandardBar, tr("標準"));
    setButtons(kStandardBar, {ID_CARD_READ, 0, ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_PRINT});
    createBar(kListBar, tr("リスト編集"));
    setButtons(kListBar, {ID_LIST_UP, ID_LIST_DOWN, 0, ID_LIST_ADD, ID_LIST_EDIT, ID_LIST_DELETE});
    createBar(kImprintBar, tr("印影"));
    setButtons(kImprintBar, {ID_IMPRINT_PASTE, ID_IMPRINT_DELETE});
}

QList<int> ToolBarSet::barIds() const
{
    QList<int> ids;
    for (int id : {kStandardBar, kListBar, kImprintBar}) {
        if (m_bars.contains(id))
            ids.append(id);
    }
    for (auto it = m_bars.cbegin(); it != m_bars.cend(); ++it) {
        if (isUserBar(it.key()))
            ids.append(it.key());
    }
    return ids;
}

QToolBar *ToolBarSet::createBar(int id, const QString &title)
{
    QToolBar *toolBar = m_window.addToolBar(title);
    toolBar->setObjectName(QStringLiteral("toolbar%1").arg(id)); // names the bar in the saved state
    toolBar->setIconSize(QSize(16, 16));
    m_bars.insert(id, toolBar);
    return toolBar;
}

void ToolBarSet::setButtons(int barId, const QList<int> &buttons)
{
    QToolBar *toolBar = m_bars.value(barId);
    if (!toolBar)
        return;
    toolBar->clear();
    QList<int> kept;
    for (int id : buttons) {
        if (id == 0) {
            toolBar->addSeparator();
            kept.append(0);
        } else if (QAction *a = m_actions(id)) {
            toolBar->addAction(a);
            kept.append(id);
        } // a command that no longer exists is dropped
    }
    m_buttons.insert(barId, kept);
}

int ToolBarSet::addUserBar(const QString &title)
{
    for (int id = kFirstUserBar; id < kFirstUserBar + kMaxUserBars; ++id) {
        if (!m_bars.contains(id)) {
            createBar(id, title);
            m_buttons.insert(id, {});
            return id;
        }
    }
    return 0;
}

void ToolBarSet::removeUserBar(int barId)
{
    if (!isUserBar(barId) || !m_bars.contains(barId))
        return;
    QToolBar *toolBar = m_bars.take(barId);
    m_buttons.remove(barId);
    m_window.removeToolBar(toolBar);
    delete toolBar;
}

void ToolBarSet::save(SettingsStore &store) const
{
    const auto section = store.section(kSettingsSection);
    section->clear();
    for (auto it = m_bars.cbegin(); it != m_bars.cend(); ++it) {
        section->writeText(buttonsKey(it.key()), idList(m_buttons.value(it.key())));
        section->writeText(titleKey(it.key()), it.value()->windowTitle());
    }
    section->writeBinary(kState, m_window.saveState());
}

void ToolBarSet::restore(SettingsStore &store)
{
    const auto section = store.section(kSettingsSection);
    for (int id = kFirstUserBar; id < kFirstUserBar + kMaxUserBars; ++id) {
        const QString title = section->readText(titleKey(id)).value_or(QString());
        if (!title.isEmpty() && !m_bars.contains(id)) {
            createBar(id, title);
            m_buttons.insert(id, {});
        }
    }
    for (int id : m_bars.keys()) {
        if (const std::optional<QString> stored = section->readText(buttonsKey(id)))
            setButtons(id, parseIds(*stored));
    }
    m_window.restoreState(section->readBinary(kState).value_or(QByteArray()));
}

} // namespace kesora
