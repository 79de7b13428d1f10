#pragma once

#include <mutex>

namespace kesora {

/// Reader modules, and the PC/SC and FeliCa library calls behind them, serve one caller at a
/// time in the whole process: a reader manager holds this for its whole life, so the reader
/// probe at start-up and a card read that starts right after it take turns. Taken and released
/// on one thread; that thread may take it again (a manager made while another one lives).
class ReaderAccessLock
{
public:
    ReaderAccessLock();
    ReaderAccessLock(const ReaderAccessLock &) = delete;
    ReaderAccessLock &operator=(const ReaderAccessLock &) = delete;

private:
    std::unique_lock<std::recursive_mutex> m_lock;
};

} // namespace kesora
