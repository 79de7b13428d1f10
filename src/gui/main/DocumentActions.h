#pragma once

#include "core/document/RecentFileList.h"

#include <QObject>

#include <functional>

class QMenu;
class QWidget;

namespace kesora {

class CNorvaneDoc;

/// New, open, save, save as and the recent files, with the save-changes prompt and the
/// failure messages, for the one document of the main window.
class DocumentActions : public QObject
{
    Q_OBJECT

public:
    DocumentActions(CNorvaneDoc &doc, QWidget *window, RecentFileList &recent);

    void newDocument();
    void open();
    /// Opens a file; false when it could not be read (the message was shown).
    bool openFile(const QString &path);
    bool save();
    /// Asks for a path (a stamped name in EntryPath), remembers the chosen folder and saves.
    bool saveAs();
    /// Asks whether to save the changes of a modified claim (named by its file, or "無題");
    /// false when the user cancels
    /// or the save failed.
    bool maybeSave();

    /// Fills a menu with the recent files (shown shortened to 30 characters).
    void fillRecentMenu(QMenu *menu);

    /// Runs after every successful save (settings are saved with the claim).
    void setAfterSave(std::function<void()> afterSave) { m_afterSave = std::move(afterSave); }

signals:
    void recentFilesChanged();

private:
    /// Saves to path; an empty path, or an untitled claim, asks for one first.
    bool saveTo(const QString &path);
    bool finishSave(bool saved, const QString &error);

    CNorvaneDoc &m_doc;
    QWidget *m_window;
    RecentFileList &m_recent;
    std::function<void()> m_afterSave;
};

} // namespace kesora
