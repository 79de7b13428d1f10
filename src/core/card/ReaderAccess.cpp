#include "core/card/ReaderAccess.h"

namespace kesora {

namespace {

std::recursive_mutex &readerAccessMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

} // namespace

ReaderAccessLock::ReaderAccessLock()
    : m_lock(readerAccessMutex())
{ }

} // namespace kesora
