#pragma once

#include "core/card/PcscApi.h"

#include <QHash>
#include <QStringList>

#include <atomic>
#include <chrono>

namespace kesora {

/// What one look at the readers saw.
struct ReaderLook
{
    PcscStatus status = pcsc::Success; ///< the service's answer (NoService while it is stopped)
    /// The first look, a reader plugged in or out, the service gone or back: what the reader
    /// pane says is due again.
    bool readersChanged = false;
    /// A card was laid on a watched reader since the last look.
    bool cardArrived = false;
    /// The look waited for the readers; false when there was nothing to wait on (no service,
    /// no reader), and the next look should come after a pause.
    bool waited = false;
};

/// Watches the PC/SC readers for cards laid on them, one look at a time. A card is seen once
/// per stay: it arrives again only after it has left (or left and come back between two
/// looks). What lies on a reader when it is first seen is where the watch starts, not an
/// arrival. Contact slots are not watched. Runs on one thread; cancel() may come from another.
class CardReaderWatch
{
public:
    explicit CardReaderWatch(PcscApi &pcsc);
    ~CardReaderWatch();
    CardReaderWatch(const CardReaderWatch &) = delete;
    CardReaderWatch &operator=(const CardReaderWatch &) = delete;

    /// Lists the readers and waits up to wait for a change on one of them.
    ReaderLook look(std::chrono::milliseconds wait);
    /// Ends a look that waits in another thread.
    void cancel();

private:
    ReaderLook lost(PcscStatus status);
    void dropContext();

    PcscApi &m_pcsc;
    std::atomic<PcscContext> m_context{0};
    bool m_firstLook = true;
    PcscStatus m_lastStatus = pcsc::Success;
    QStringList m_readers;                  ///< the watched readers of the last look
    QHash<QString, std::uint32_t> m_states; ///< each watched reader's state when last seen
};

} // namespace kesora
