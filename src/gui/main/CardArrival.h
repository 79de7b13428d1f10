#pragma once

#include "core/journal/UserJournal.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kesora {

class AppSettings;
class CMainFrame;
class CardReaderWatch;
struct ArrivalReadOutcome;
class PcscApi;

/// Watches the readers while the window runs, off the UI thread: the status bar's reader pane
/// follows readers plugged in or out and the service stopping or coming back, and a card laid
/// on the reader is read into the card journal (never into the claim) when the settings
/// Journal and JournalOnArrival are on. A card laid down while a read command runs is left to
/// that command, which keeps it in the journal itself. Lives inside the frame's lifetime.
class CardArrival : public QObject
{
    Q_OBJECT

public:
    /// How long one look waits for the readers, and the pause when there is nothing to wait on.
    static constexpr std::chrono::milliseconds kLookWait{1000};

    CardArrival(CMainFrame &frame, AppSettings &settings, PcscApi &pcsc, QString journalPath = UserJournalPath());
    ~CardArrival() override;

    void start();
    /// Ends the watch and waits for an arrival read under way; nothing of either runs after.
    void stop();

signals:
    /// An arrival read ended; statusText is what the status bar now says (empty: nothing).
    void arrivalReadDone(const QString &statusText);

private:
    using Clock = std::chrono::steady_clock;

    void watch();
    void pause();
    void onArrival(Clock::time_point seen);
    void startRead();
    void finishRead(const ArrivalReadOutcome &outcome);

    CMainFrame &m_frame;
    AppSettings &m_settings;
    PcscApi &m_pcsc;
    QString m_journalPath;
    QString m_felicaLibrary;

    std::thread m_thread;
    std::atomic_bool m_stopping{false};
    std::mutex m_mutex; // guards m_watch and the pauses
    std::condition_variable m_wake;
    CardReaderWatch *m_watch = nullptr;

    QThreadPool m_reads;
    bool m_reading = false;   // UI thread: an arrival read runs
    bool m_readAgain = false; // UI thread: another card arrived during it
    Clock::time_point m_againSeen{};
    /// Read commands started so far: an arrival read that finds one started after it was asked
    /// for leaves the card to that command.
    std::atomic_int m_commandReads{0};
    Clock::time_point m_lastCommandEnd{}; // UI thread
};

} // namespace kesora
