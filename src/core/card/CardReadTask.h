#pragma once

#include "core/card/CFelicaMod.h"
#include "core/card/CReaderMod.h"
#include "core/card/PcscApi.h"
#include "core/document/ClaimData.h"
#include "core/history/HistoryRecord.h"

#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace kesora {

class CardReadObserver;

/// What one card read hands over.
struct CardReadResult
{
    CardAccessResult code = CardAccessResult::OpenFailed;
    bool timedOut = false; ///< -5 because no card was read within the detection time
    QString readerName;
    std::uint16_t systemCode = 0; ///< the system code the card answered
    CardHeader header;            ///< value 3, IDm and PMm after a read
    QList<Block> history;         ///< history service blocks, newest first, no empty block
    Block greenTicket{};          ///< green-ticket block, 16 zero bytes when none was read
};

/// "カードの読み込みに失敗しました。…": no card read within the detection time.
QString cardReadFailureMessage();

/// One card read: reader selection, polling in 500 ms steps until the detection time runs out,
/// the history and green-ticket blocks. Runs on any one thread; cancel() may come from another.
class CardReadTask
{
public:
    static constexpr std::uint16_t kSystemCodes[] = {0x0003, 0x865E, 0x80DE, 0x8592};
    static constexpr std::uint16_t kHistoryService = 0x090F;
    static constexpr std::uint8_t kHistoryBlocks = 20;
    static constexpr std::uint16_t kGreenTicketService = 0x184B;
    static constexpr std::chrono::milliseconds kTick{500};
    static constexpr std::chrono::milliseconds kGreenTicketPause{200};

    /// Waits for the given time; false when an interruptible wait was cut short by cancel().
    using Waiter = std::function<bool(std::chrono::milliseconds duration, bool interruptible)>;

    explicit CardReadTask(PcscApi &pcsc = systemPcscApi(), QString felicaLibraryPath = QString());

    void setObserver(CardReadObserver *observer) { m_observer = observer; }
    /// Replaces the real waiting (tests count the steps instead of sleeping).
    void setWaiter(Waiter waiter) { m_waiter = std::move(waiter); }

    /// Selects a reader and reads one card, polling for up to detectionSeconds (0 or less: one
    /// attempt). Returns the result code, also kept in result().
    CardAccessResult readCard(int detectionSeconds);
    /// One attempt on an open module: polls the system codes in order and reads the blocks.
    /// True only when both services were read to the card's own end; a card that leaves or an
    /// exchange that fails anywhere makes the attempt fail, never a shorter history.
    bool tryReadCard(CReaderMod &module);

    /// Asks a running readCard to stop; it returns -5 at its next wait.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

    const CardReadResult &result() const { return m_result; }

private:
    bool wait(std::chrono::milliseconds duration, bool interruptible);
    bool detect(CReaderMod &module, const QString &readerName, int detectionSeconds);

    PcscApi &m_pcsc;
    QString m_felicaLibraryPath;
    CardReadObserver *m_observer = nullptr;
    Waiter m_waiter;
    CardReadResult m_result;

    // Attempt state, kept apart from m_result until the whole read succeeded.
    FelicaId m_idm{};
    FelicaId m_pmm{};
    std::uint16_t m_systemCode = 0;
    QList<CardBlock> m_history;
    QList<CardBlock> m_greenTicket;

    std::atomic_bool m_cancelled{false};
    std::mutex m_mutex;
    std::condition_variable m_cancelSignal;
};

} // namespace kesora
