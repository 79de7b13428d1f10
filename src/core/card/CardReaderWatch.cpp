#include "core/card/CardReaderWatch.h"

#include "core/card/ReaderCatalog.h"

namespace kesora {

namespace {

bool cardOn(std::uint32_t state)
{
    // A mute card lies there but does not answer: there is nothing to read.
    return (state & pcsc::StatePresent) != 0 && (state & pcsc::StateMute) == 0;
}

std::uint32_t cardEvents(std::uint32_t state)
{
    return state >> 16;
}

} // namespace

CardReaderWatch::CardReaderWatch(PcscApi &pcsc)
    : m_pcsc(pcsc)
{ }

CardReaderWatch::~CardReaderWatch()
{
    dropContext();
}

void CardReaderWatch::dropContext()
{
    const PcscContext context = m_context.exchange(0);
    if (context != 0)
        m_pcsc.releaseContext(context);
}

void CardReaderWatch::cancel()
{
    const PcscContext context = m_context.load();
    if (context != 0)
        m_pcsc.cancel(context);
}

ReaderLook CardReaderWatch::lost(PcscStatus status)
{
    // A context the service no longer knows (it was stopped or restarted) is given up and a new
    // one asked for at the next look; the readers are then seen afresh.
    dropContext();
    ReaderLook look;
    look.status = status;
    look.readersChanged = m_firstLook || status != m_lastStatus;
    m_firstLook = false;
    m_lastStatus = status;
    m_readers.clear();
    m_states.clear();
    return look;
}

ReaderLook CardReaderWatch::look(std::chrono::milliseconds wait)
{
    PcscContext context = m_context.load();
    if (context == 0) {
        const PcscStatus established = m_pcsc.establishContext(&context);
        if (established != pcsc::Success)
            return lost(established);
        m_context.store(context);
    }
    QStringList listed;
    PcscStatus status = m_pcsc.listReaders(context, &listed);
    if (status == pcsc::NoReadersAvailable) {
        listed.clear();
        status = pcsc::Success;
    }
    if (status != pcsc::Success)
        return lost(status);

    QStringList watched;
    for (const QString &reader : std::as_const(listed)) {
        if (!isContactSlotName(reader))
            watched.append(reader);
    }
    ReaderLook look;
    look.readersChanged = m_firstLook || m_lastStatus != pcsc::Success || watched != m_readers;
    m_firstLook = false;
    m_lastStatus = pcsc::Success;
    m_readers = watched;
    m_states.removeIf([&watched](const auto &state) { return !watched.contains(state.key()); });
    if (watched.isEmpty())
        return look;

    QList<PcscReaderState> states;
    for (const QString &reader : std::as_const(watched))
        states.append({reader, m_states.value(reader, pcsc::StateUnaware), pcsc::StateUnaware});
    status = m_pcsc.getStatusChange(context, int(wait.count()), &states);
    if (status == pcsc::Timeout || status == pcsc::Cancelled) {
        look.waited = true;
        return look;
    }
    if (status == pcsc::UnknownReader)
        return look; // unplugged since the listing: the next look lists the readers again
    if (status != pcsc::Success) {
        const ReaderLook failed = lost(status);
        look.status = failed.status;
        look.readersChanged = look.readersChanged || failed.readersChanged;
        return look;
    }
    look.waited = true;
    for (const PcscReaderState &state : std::as_const(states)) {
        const std::uint32_t now = state.eventState & ~std::uint32_t(pcsc::StateChanged);
        const auto before = m_states.constFind(state.reader);
        // The event count tells a card taken off and laid on again between two looks.
        if (before != m_states.cend() && cardOn(now) && (!cardOn(*before) || cardEvents(now) != cardEvents(*before)))
            look.cardArrived = true;
        m_states.insert(state.reader, now);
    }
    return look;
}

} // namespace kesora
