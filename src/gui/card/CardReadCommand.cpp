#include "gui/card/CardReadCommand.h"

#include "gui/card/CBalanceInfoDlg.h"
#include "gui/card/CCardReadDlg.h"
#include "gui/card/CGreenInfoDlg.h"
#include "core/base/Notifier.h"
#include "core/card/CFelicaMod.h"
#include "core/card/CardReadTask.h"
#include "gui/common/MessageBox.h"
#include "gui/controls/CListCtrlEx.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "gui/form/CNorvaneForm.h"
#include "core/claim/MergeCardRead.h"
#include "core/journal/JournalTypes.h"
#include "core/base/Clock.h"
#include "core/journal/UserJournal.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandNames.h"
#include "gui/main/CommandSet.h"
#include "gui/main/CMainFrame.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSoundEffect>
#include <QUrl>

namespace kesora {

namespace {

class BoxNotifier final : public Notifier
{
public:
    explicit BoxNotifier(QWidget *parent)
        : m_parent(parent)
    { }
    void warning(const QString &message) override
    {
        // The box waits for the user, so it is not shown under the wait cursor.
        QApplication::restoreOverrideCursor();
        MessageBox::warning(m_parent, message);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }

private:
    QWidget *m_parent;
};

} // namespace

CardReadCommand::CardReadCommand(CMainFrame &frame, CNorvaneDoc &doc, PcscApi &pcsc)
    : QObject(&frame)
    , m_frame(frame)
    , m_doc(doc)
    , m_pcsc(pcsc)
{ }

int CardReadCommand::onCardRead()
{
    // One read at a time, and nothing else changes the claim while it runs.
    if (m_frame.commands().held())
        return 0;
    m_frame.commands().hold(true);
    const auto release = qScopeGuard([this] { m_frame.commands().hold(false); });

    CardStatusBar &status = m_frame.cardStatusBar();
    const QString oldIdm = status.idmText();
    const QString oldBalance = status.balanceText();
    status.showCardInfo(CCardReadDlg::readingText(), -1);

    AppSettings &settings = m_doc.settings();
    CardReadTask task(m_pcsc, settings.FelicaLibraryPath);
    CardAccessResult code;
    {
        CCardReadDlg dialog(task, settings.PollingTime, &m_frame);
        if (m_dialogHook)
            m_dialogHook(dialog);
        code = dialog.run();
    }
    if (code != CardAccessResult::Ok) {
        status.showCardInfo(QString(), -1);
        if (code != CardAccessResult::Cancelled)
            MessageBox::error(&m_frame, cardAccessMessage(code));
        status.setCardPanes(oldIdm, oldBalance);
        return 0;
    }

    playSuccessSound();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CardReadResult &read = task.result();
    CardBlocks blocks;
    blocks.idm = read.header.idm;
    blocks.pmm = read.header.pmm;
    blocks.history = read.history;
    blocks.greenTicket = read.greenTicket;
    BoxNotifier notifier(&m_frame);
    // The journal keeps the read before the claim takes it; a journal that fails is said
    // beside the read's result and the read goes on without it.
    UserJournal user = OpenUserJournal(settings);
    if (!user.keptAsideMessage.isEmpty())
        notifier.warning(user.keptAsideMessage);
    QString journalProblem = user.error.isEmpty() ? QString() : journalFailedText(user.error);
    if (user.journal && user.journal->recordRead(JournalReadOf(blocks, currentTime())) < 0) {
        journalProblem = journalFailedText(user.journal->lastError());
        user.journal.reset();
    }
    // The trips join the claim as it stands now that the read has ended. They are merged into a
    // copy, so the list never shows a claim half-way while the conversion's notes are open,
    // and the whole is then shown anew.
    ClaimData merged = m_doc.claim();
    const CardReadOutcome outcome = MergeCardRead(
        merged, blocks, settings.ConnectStringMdb, settings.dbPassword,
        [&settings](const QString &station) { return settings.LookupVisitDestination(station); }, notifier,
        m_doc.deletedTrips().readContext(user.journal.get()));
    m_doc.replaceClaim(std::move(merged));
    if (outcome.added > 0)
        m_doc.setModified(true);
    m_frame.form().listView().setFocus();
    status.showCardInfo(IdmHex(m_doc.claim().cardHeader.idm), outcome.balance);
    // A read changes the claim's total: the user always hears by how many trips, and why some
    // did not come back or came unticked.
    const QString result = cardReadResultText(outcome);
    status.showReadResult(journalProblem.isEmpty() ? result : result + u' ' + journalProblem);
    m_frame.commands().update();
    QApplication::restoreOverrideCursor();
    if (outcome.added == 0)
        MessageBox::show(&m_frame, tr("カードに新しい利用はありませんでした。"));
    return 1;
}

void CardReadCommand::playSuccessSound()
{
    const QString path = m_doc.settings().WavCardReadOK;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return; // no sound at all, not even the system's default one
    if (!m_sound)
        m_sound = new QSoundEffect(this);
    m_sound->setSource(QUrl::fromLocalFile(path));
    m_sound->play(); // returns at once
}

CardReadCommand *installCardReadCommand(CMainFrame &frame, CNorvaneDoc &doc, PcscApi &pcsc)
{
    auto *command = new CardReadCommand(frame, doc, pcsc);
    frame.commands().setHandler(cmd::kCardRead, [command, &doc] {
        doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_COLLECT);
        command->onCardRead();
    });
    frame.commands().setHandler(
        cmd::kBalanceInfo,
        [&frame, &doc] {
            CBalanceInfoDlg dialog(doc.claim().balanceList, &frame);
            dialog.exec();
        },
        [&doc] { return !doc.claim().balanceList.isEmpty(); });
    // Available once a card was read, so that a card without a green ticket says so.
    frame.commands().setHandler(
        cmd::kGreenInfo,
        [&frame, &doc] {
            if (doc.claim().greenTicket.fromStationCode == 0) {
                MessageBox::show(&frame, CardReadCommand::tr("グリーン券情報はありません。"));
                return;
            }
            CGreenInfoDlg dialog(doc.claim().greenTicket, &frame);
            dialog.exec();
        },
        [&doc] { return !doc.claim().balanceList.isEmpty() || doc.claim().greenTicket.fromStationCode != 0; });
    return command;
}

} // namespace kesora
