#include "gui/main/CardArrival.h"

#include "core/card/CFelicaMod.h"
#include "core/card/CardReaderWatch.h"
#include "core/claim/ArrivalJournal.h"
#include "core/document/AppSettings.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandSet.h"

#include <utility>

namespace kesora {

CardArrival::CardArrival(CMainFrame &frame, AppSettings &settings, PcscApi &pcsc, QString journalPath)
    : m_frame(frame)
    , m_settings(settings)
    , m_pcsc(pcsc)
    , m_journalPath(std::move(journalPath))
{
    m_reads.setMaxThreadCount(1);
    connect(&frame.commands(), &CommandSet::heldChanged, this, [this](bool held) {
        if (held)
            ++m_commandReads;
        else
            m_lastCommandEnd = Clock::now();
    });
}

CardArrival::~CardArrival()
{
    stop();
}

void CardArrival::start()
{
    if (m_thread.joinable())
        return;
    m_stopping = false;
    m_felicaLibrary = m_settings.FelicaLibraryPath;
    m_thread = std::thread([this] { watch(); });
}

void CardArrival::stop()
{
    m_stopping = true;
    {
        std::lock_guard lock(m_mutex);
        if (m_watch)
            m_watch->cancel();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_reads.waitForDone();
}

void CardArrival::pause()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, kLookWait, [this] { return m_stopping.load(); });
}

void CardArrival::watch()
{
    CardReaderWatch watch(m_pcsc);
    {
        std::lock_guard lock(m_mutex);
        m_watch = &watch;
    }
    while (!m_stopping) {
        const ReaderLook look = watch.look(kLookWait);
        const Clock::time_point seen = Clock::now();
        if (m_stopping)
            break;
        if (look.readersChanged) {
            // The same words as a read would say; asked here, off the UI thread, because a
            // reader can be slow to answer.
            const QString text = readerStatusText(m_pcsc, m_felicaLibrary);
            QMetaObject::invokeMethod(
                this, [this, text] { m_frame.cardStatusBar().setReaderText(text); }, Qt::QueuedConnection);
        }
        if (look.cardArrived)
            QMetaObject::invokeMethod(
                this, [this, seen] { onArrival(seen); }, Qt::QueuedConnection);
        if (!look.waited)
            pause();
    }
    std::lock_guard lock(m_mutex);
    m_watch = nullptr;
}

void CardArrival::onArrival(Clock::time_point seen)
{
    if (!m_settings.Journal || !m_settings.JournalOnArrival || m_stopping)
        return;
    // A read command running, or one that ended after the card came, has read this card.
    if (m_frame.commands().held() || seen <= m_lastCommandEnd)
        return;
    if (m_reading) {
        m_readAgain = true;
        m_againSeen = seen;
        return;
    }
    startRead();
}

void CardArrival::startRead()
{
    m_reading = true;
    m_readAgain = false;
    const AppSettings settings = m_settings; // the read thread gets its own copy
    const int commandReads = m_commandReads;
    m_reads.start([this, settings, commandReads] {
        const ArrivalReadOutcome outcome = JournalArrivedCard(m_pcsc, settings, m_journalPath, [&] {
            // A read command given while this read waited for its turn reads the card itself.
            return !m_stopping && m_commandReads == commandReads;
        });
        QMetaObject::invokeMethod(
            this, [this, outcome] { finishRead(outcome); }, Qt::QueuedConnection);
    });
}

void CardArrival::finishRead(const ArrivalReadOutcome &outcome)
{
    m_reading = false;
    if (!outcome.statusText.isEmpty())
        m_frame.cardStatusBar().showReadResult(outcome.statusText);
    emit arrivalReadDone(outcome.statusText);
    if (std::exchange(m_readAgain, false)) // another card came while this one was read
        onArrival(m_againSeen);
}

} // namespace kesora
