#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <functional>

namespace kesora {

class CMainFrame;
class CNorvaneDoc;
class PcscApi;

/// Starts and stops the program: one copy per user, settings loaded before any window and
/// saved at exit, the claim named on the command line or a new one, and AutoLoad.
class CNorvaneApp
{
    Q_DECLARE_TR_FUNCTIONS(kesora::CNorvaneApp)

public:
    /// pcsc: the smart-card service the program talks to.
    explicit CNorvaneApp(PcscApi &pcsc);

    /// Runs the program with a QApplication already created; returns the exit code.
    int run(const QStringList &arguments);

    /// Runs instead of the application's event loop once the window is up (tests look at the
    /// started program and return the exit code).
    using EventLoop = std::function<int(CMainFrame &frame, CNorvaneDoc &doc)>;
    void setEventLoop(EventLoop loop) { m_eventLoop = std::move(loop); }

private:
    PcscApi &m_pcsc;
    EventLoop m_eventLoop;
};

} // namespace kesora
