#pragma once

#include "core/document/ApplyHistoryRecord.h"
#include "core/document/ClaimData.h"
#include "core/claim/ClaimEntries.h"
#include "core/claim/ClaimPreload.h"
#include "core/claim/DeletedTrips.h"
#include "core/print/PrintFormat.h"

#include <QObject>

#include <functional>
#include <memory>

namespace kesora {

class AppSettings;
class Notifier;

/// The one claim document of the run: the claim with its file life cycle (new, open, save,
/// save as) and the modified flag. The claim's entries are the one store of what the list
/// shows; every edit of them goes through entries(), which announces it to the view. Other
/// news reaches the view through update hints.
class CNorvaneDoc : public QObject
{
    Q_OBJECT

public:
    /// Update hints sent to the views; the numbers are the design's.
    enum class Hint {
        UPDATE_LOADED = 1,  ///< a claim was read: show its entries anew and its date
        UPDATE_COLLECT = 2, ///< before a reader of the claim: the profile texts reach the settings,
                            ///< the green ticket of the last read is dropped
        UPDATE_CLEARED = 3, ///< before a read and on a new claim: the claim and the imprint are cleared
    };

    enum class OpenResult { Opened, CannotOpen, BadFormat };
    /// NeedsPath: an untitled claim; the caller asks for a path and saves again with it.
    enum class SaveResult { Saved, Failed, NeedsPath };

    // Functions, not constants: a text is translated when it is used, after the translator is in.
    static QString documentName(); ///< "交通費精算書作成システム", title of an untitled claim
    static QString windowTitle();  ///< "ケソラ  Stanvel Edition"
    static QString fileFilter();   ///< the open and save dialogs' filter

    explicit CNorvaneDoc(AppSettings &settings, QObject *parent = nullptr);

    ClaimData &claim() { return m_claim; }
    const ClaimData &claim() const { return m_claim; }
    /// The claim's entries, edited with announcements to the view.
    ClaimEntries &entries() { return m_entries; }
    /// Puts a whole claim in place of this one (a card read merged into a copy of it); the
    /// view shows it anew. Path and modified flag stay.
    void replaceClaim(ClaimData claim);
    AppSettings &settings() { return m_settings; }
    /// The card trips the user deleted from this claim (a new or opened claim starts without).
    DeletedTrips &deletedTrips() { return m_deleted; }
    /// The print format and the print history, loaded once per run with the first claim,
    /// whether it is new or opened.
    PrintFormat &printFormat() { return m_format; }
    ApplyHistoryList &applyHistory() { return m_history; }

    /// Starts a new, untitled claim. Nothing in it can fail: the first claim's print format
    /// always ends usable and the print history empty at worst.
    void onNewDocument();
    /// Reads a claim file, its card trips marked with when they were printed before. A file that
    /// cannot be opened leaves the current claim untouched; a file that is not a claim resets to
    /// a new claim. *error gets the user's message.
    OpenResult openDocument(const QString &path, QString *error);
    /// Starts reading a claim file on a worker thread; the next openDocument takes what was
    /// read when it opens that file. For the claim given at start, read while the window is built.
    void preloadDocument(const QString &path) { m_preload = std::make_unique<ClaimPreload>(path); }
    /// Where damaged format and history files are reported (not owned; null: nowhere).
    void setNotifier(Notifier *notifier) { m_notifier = notifier; }
    /// Writes the claim to path (hint 2 first); the previous file survives a failed write. The
    /// trips deleted from the claim are then remembered under the path.
    bool saveDocument(const QString &path, QString *error);
    /// Saves to path; an empty path (an untitled claim, or Save As) needs a path chosen by the
    /// caller. *error gets the user's message of a failed save.
    SaveResult doSave(const QString &path, QString *error);

    QString pathName() const { return m_path; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    /// The file's name, or the document name while untitled.
    QString documentTitle() const;
    /// The claim as the user calls it: the file's name, or "無題" while untitled.
    QString claimName() const;
    /// Document title, " - " and the window title.
    QString windowCaption() const;

    /// Does the document's part of a hint (hint 1: the entries count as replaced; 2: the green
    /// ticket goes; 3: the claim is cleared) and sends it to the views.
    void updateAllViews(CNorvaneDoc::Hint hint);
    /// Replaces what the first claim of the run loads (tests).
    void setFirstNewDocumentLoader(std::function<void()> loader) { m_firstLoader = std::move(loader); }

signals:
    void updateViews(CNorvaneDoc::Hint hint);
    void modifiedChanged(bool modified);
    void titleChanged();

private:
    void setPath(const QString &path);
    /// Loads the print format (FormatFilePath, with its fall-backs in the data folder) and the
    /// print history the first time it runs; the first new or opened claim calls it. A format
    /// or history file that exists but does not load is kept as a ".damaged" copy and the
    /// notifier says so, before anything can write over it.
    void loadFormatAndHistoryOnce();
    void loadFormatAndHistory();
    /// What the card journal has to say (kept aside, failed) goes where damaged files are told.
    void tell(const QString &journalNote);

    AppSettings &m_settings;
    ClaimData m_claim;
    ClaimEntries m_entries{m_claim};
    PrintFormat m_format;
    ApplyHistoryList m_history;
    QString m_path;
    bool m_modified = false;
    Notifier *m_notifier = nullptr;
    std::function<void()> m_firstLoader;
    bool m_loadedOnce = false;
    std::unique_ptr<ClaimPreload> m_preload;
    DeletedTrips m_deleted{m_settings};
};

} // namespace kesora
