/*
 * Carries out the file commands against the claim document: new, open, save, save as and the
 * recent-files menu. Every step that would drop unsaved changes first goes through maybeSave,
 * which may itself save. Opening and saving update the recent-file list and emit
 * recentFilesChanged so the menus can be rebuilt. A save that needs a path prompts in the
 * EntryPath folder and updates it, and a successful save ends with the optional m_afterSave hook.
 */
#include "gui/main/DocumentActions.h"

#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBox.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace kesora {

namespace {
const QString kSavePrefix = QStringLiteral("Entry");
const QString kSaveExtension = QStringLiteral(".ent");

// Keeps at most 30 characters. A 40-character path becomes "..." followed by its last 27
// characters, and any path of 30 or fewer is shown whole.
QString shortened(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.size() <= 30)
        return native;
    return QStringLiteral("...") + native.right(27);
}
} // namespace

DocumentActions::DocumentActions(CNorvaneDoc &doc, QWidget *window, RecentFileList &recent)
    : QObject(window)
    , m_doc(doc)
    , m_window(window)
    , m_recent(recent)
{ }

void DocumentActions::newDocument()
{
    if (maybeSave())
        m_doc.onNewDocument();
}

void DocumentActions::open()
{
    if (!maybeSave())
        return;
    // The dialog starts in the remembered EntryPath folder, and an empty answer means the user
    // cancelled.
    const QString path
        = OpenFileDialog::current().askOpenPath(m_window, m_doc.settings().EntryPath, CNorvaneDoc::fileFilter());
    if (!path.isEmpty())
        openFile(path);
}

bool DocumentActions::openFile(const QString &path)
{
    QString error;
    const auto result = m_doc.openDocument(path, &error);
    if (result == CNorvaneDoc::OpenResult::Opened) {
        m_recent.add(path);
        emit recentFilesChanged();
        return true;
    }
    // Results other than Opened and CannotOpen leave the file in the list; every failure still
    // shows the error.
    if (result == CNorvaneDoc::OpenResult::CannotOpen) {
        m_recent.remove(path); // a recent file that no longer opens leaves the list
        emit recentFilesChanged();
    }
    MessageBox::show(m_window, error, QMessageBox::Warning);
    return false;
}

bool DocumentActions::save()
{
    return saveTo(m_doc.pathName());
}

bool DocumentActions::saveAs()
{
    // No path is passed, so the document is saved under a new name only through the NeedsPath
    // prompt.
    return saveTo(QString());
}

bool DocumentActions::saveTo(const QString &path)
{
    QString error;
    CNorvaneDoc::SaveResult result = m_doc.doSave(path, &error);
    if (result == CNorvaneDoc::SaveResult::NeedsPath) {
        AppSettings &settings = m_doc.settings();
        const QString chosen
            = PromptSavePath(kSavePrefix, kSaveExtension, settings.EntryPath, CNorvaneDoc::fileFilter());
        if (chosen.isEmpty())
            return false; // cancelled: nothing written, the folder is not remembered
        // The folder is stored before writing, so it is remembered even if the following save
        // fails.
        settings.EntryPath = QFileInfo(chosen).absolutePath();
        result = m_doc.doSave(chosen, &error);
    }
    return finishSave(result == CNorvaneDoc::SaveResult::Saved, error);
}

bool DocumentActions::finishSave(bool saved, const QString &error)
{
    if (!saved) {
        // A failure with no error text stays silent.
        if (!error.isEmpty())
            MessageBox::show(m_window, error, QMessageBox::Warning);
        return false;
    }
    // pathName is read after the save, so a save-as records the newly chosen path.
    m_recent.add(m_doc.pathName());
    emit recentFilesChanged();
    // The hook runs only after a successful save, once the recent list is updated.
    if (m_afterSave)
        m_afterSave();
    return true;
}

bool DocumentActions::maybeSave()
{
    if (!m_doc.isModified())
        return true;
    const auto answer
        = MessageBox::show(m_window, tr("%1 への変更を保存しますか？").arg(m_doc.claimName()), QMessageBox::Warning,
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    // With Yes, the caller goes on only if the save succeeds. A failed or cancelled save stops the
    // new, open or recent-file step.
    return save();
}

void DocumentActions::fillRecentMenu(QMenu *menu)
{
    menu->clear();
    const QStringList files = m_recent.files();
    // Entries are numbered from 1 with a mnemonic ampersand, so the first file is reached with the
    // key 1.
    for (int n = 0; n < files.size(); ++n) {
        const QString path = files.at(n);
        QAction *action = menu->addAction(QStringLiteral("&%1 %2").arg(n + 1).arg(shortened(path)));
        action->setToolTip(QDir::toNativeSeparators(path));
        // Each entry captures its own path by value, so later changes to the list do not change
        // what it opens.
        connect(action, &QAction::triggered, this, [this, path] {
            if (maybeSave())
                openFile(path);
        });
    }
    // An empty list disables the menu but still adds a disabled placeholder, so the submenu is
    // never blank.
    menu->setEnabled(!files.isEmpty());
    if (files.isEmpty())
        menu->addAction(tr("最近使ったファイル"))->setEnabled(false);
}

} // namespace kesora
