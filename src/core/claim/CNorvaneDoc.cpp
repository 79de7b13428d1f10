#include "core/claim/CNorvaneDoc.h"

#include "core/base/Notifier.h"
#include "core/claim/PrintedTrips.h"
#include "core/document/AppSettings.h"
#include "core/document/ApplyHistoryStart.h"
#include "core/document/ClaimFile.h"
#include "core/files/DamagedFile.h"
#include "core/files/Paths.h"
#include "core/journal/UserJournal.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kesora {

namespace {

/// Adds the reason a file was refused to what the user is told about it.
class ReasonNotifier final : public Notifier
{
public:
    ReasonNotifier(Notifier &target, const QString &reason)
        : m_target(target)
        , m_reason(reason)
    { }
    void warning(const QString &message) override
    {
        m_target.warning(m_reason.isEmpty() ? message : message + u'\n' + m_reason);
    }

private:
    Notifier &m_target;
    const QString &m_reason;
};

} // namespace

QString CNorvaneDoc::documentName()
{
    return tr("交通費精算書作成システム");
}

QString CNorvaneDoc::windowTitle()
{
    return tr("ケソラ  Stanvel Edition");
}

QString CNorvaneDoc::fileFilter()
{
    return tr("交通費ファイル (*.ent)");
}

CNorvaneDoc::CNorvaneDoc(AppSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_firstLoader([this] { loadFormatAndHistory(); })
{ }

void CNorvaneDoc::onNewDocument()
{
    setPath(QString());
    setModified(false);
    m_deleted.startClaim(QString());
    updateAllViews(Hint::UPDATE_CLEARED);
    loadFormatAndHistoryOnce();
}

void CNorvaneDoc::loadFormatAndHistoryOnce()
{
    if (m_loadedOnce)
        return;
    m_loadedOnce = true;
    if (m_firstLoader)
        m_firstLoader();
}

void CNorvaneDoc::loadFormatAndHistory()
{
    SilentNotifier silent;
    Notifier &notifier = m_notifier ? *m_notifier : silent;
    const QString formatPath = m_settings.FormatFilePath;
    QString formatProblem;
    const FormatSource source = m_format.Load(formatPath, GetProgramDataFolder(), &formatProblem);
    if (source != FormatSource::File && !formatPath.isEmpty()) {
        ReasonNotifier withReason(notifier, formatProblem); // one box: what was kept, and why
        KeepDamagedFile(formatPath, QCoreApplication::translate("kesora::DamagedFile", "印刷フォーマットファイル"),
                        withReason);
    }
    StartApplyHistory(m_history, m_settings, notifier);
}

CNorvaneDoc::OpenResult CNorvaneDoc::openDocument(const QString &path, QString *error)
{
    // A claim opened at start (command line, AutoLoad) is the run's first claim: printing
    // and the print history need the format and the history it would otherwise miss.
    loadFormatAndHistoryOnce();
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable()) {
        *error = tr("ドキュメントを開くことに失敗しました。");
        return OpenResult::CannotOpen;
    }
    updateAllViews(Hint::UPDATE_CLEARED);
    ClaimFileResult loaded;
    const std::unique_ptr<ClaimPreload> preload = std::move(m_preload); // good for one open only
    m_entries.replaceWith(
        [&] { loaded = preload && preload->isFor(path) ? preload->takeInto(m_claim) : loadClaimFile(m_claim, path); });
    if (!loaded) {
        const bool cannotOpen = loaded.cause == ArchiveCause::FileError;
        *error = cannotOpen ? tr("ドキュメントを開くことに失敗しました。") : tr("予期しないファイル形式です。");
        onNewDocument(); // the claim was already emptied: start over untitled
        return cannotOpen ? OpenResult::CannotOpen : OpenResult::BadFormat;
    }
    m_deleted.startClaim(path);
    // The trips of the claim printed before (in another claim too) show as such.
    const UserJournal user = OpenUserJournal(m_settings);
    if (user.journal)
        MarkPrintedTrips(m_claim.entries, *user.journal);
    tell(!user.keptAsideMessage.isEmpty() ? user.keptAsideMessage
                                          : (user.error.isEmpty() ? QString() : journalFailedText(user.error)));
    updateAllViews(Hint::UPDATE_LOADED);
    setPath(path);
    setModified(false);
    return OpenResult::Opened;
}

bool CNorvaneDoc::saveDocument(const QString &path, QString *error)
{
    updateAllViews(Hint::UPDATE_COLLECT);
    if (!saveClaimFile(m_claim, path)) {
        *error = tr("ドキュメントの保存に失敗しました。");
        return false;
    }
    setPath(path);
    setModified(false);
    tell(m_deleted.claimSaved(path));
    return true;
}

CNorvaneDoc::SaveResult CNorvaneDoc::doSave(const QString &path, QString *error)
{
    error->clear();
    if (path.isEmpty())
        return SaveResult::NeedsPath;
    return saveDocument(path, error) ? SaveResult::Saved : SaveResult::Failed;
}

void CNorvaneDoc::replaceClaim(ClaimData claim)
{
    m_entries.replaceWith([&] { m_claim = std::move(claim); });
}

void CNorvaneDoc::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

QString CNorvaneDoc::documentTitle() const
{
    return m_path.isEmpty() ? documentName() : QFileInfo(m_path).fileName();
}

QString CNorvaneDoc::claimName() const
{
    return m_path.isEmpty() ? tr("無題") : QFileInfo(m_path).fileName();
}

QString CNorvaneDoc::windowCaption() const
{
    return documentTitle() + QStringLiteral(" - ") + windowTitle();
}

void CNorvaneDoc::updateAllViews(Hint hint)
{
    switch (hint) {
    case Hint::UPDATE_LOADED: m_entries.announceReplaced(); break;
    case Hint::UPDATE_COLLECT:
        // The green ticket belongs to the last card read only: it is gone once the claim is
        // handed to a reader.
        m_claim.greenTicket.fromLineCode = 0;
        m_claim.greenTicket.fromStationCode = 0;
        break;
    case Hint::UPDATE_CLEARED: m_entries.replaceWith([this] { m_claim.Clear(); }); break;
    default: break;
    }
    emit updateViews(hint);
}

void CNorvaneDoc::tell(const QString &journalNote)
{
    if (!journalNote.isEmpty() && m_notifier)
        m_notifier->warning(journalNote);
}

void CNorvaneDoc::setPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    emit titleChanged();
}

} // namespace kesora
