/*
 * Runs FeliCa operations through the reader vendor's library, loaded at run time from a path. The
 * constructor loads it, resolves each entry point by name and counts users per path. OpenReader
 * initializes the library and opens the reader, and the destructor disposes of it before dropping
 * its count. Each operation first checks that the library loaded and that its own entry point
 * resolved, and otherwise fails with false, 0 or an empty name.
 */
#include "core/card/CPasoriMod.h"

#include <QHash>

#include <cstring>
#include <mutex>

namespace kesora {

namespace {

// QLibrary::unload() unloads the file for every QLibrary object that loaded it, so modules
// alive at the same time (a read and a status text, say) count their uses and only the
// last one unloads.
std::mutex g_usersMutex;
// Maps a library path to the number of live modules that loaded it, guarded by g_usersMutex; an
// entry is added only after a successful load and removed when it drops to zero.
QHash<QString, int> g_users;

} // namespace

// resolve gives null for a missing symbol, which becomes a null function pointer; every caller
// tests its pointer before calling it.
template<typename Function> Function CPasoriMod::Bind(const char *name)
{
    return reinterpret_cast<Function>(m_library.resolve(name));
}

CPasoriMod::CPasoriMod(const QString &libraryPath)
    : m_libraryPath(libraryPath)
    , m_library(libraryPath)
{
    // With an empty path nothing is loaded, m_loaded stays false and every operation fails.
    if (libraryPath.isEmpty())
        return;
    {
        // Loading and counting happen under the same lock the destructor holds while unloading, so
        // another module's last unload cannot fall between this load and the increment.
        std::lock_guard lock(g_usersMutex);
        if (!m_library.load())
            return;
        ++g_users[libraryPath];
        m_loaded = true;
    }
    m_initializeLibrary = Bind<felica::InitializeLibrary>("initialize_library");
    m_disposeLibrary = Bind<felica::DisposeLibrary>("dispose_library");
    m_openReaderWriterAuto = Bind<felica::OpenReaderWriterAuto>("open_reader_writer_auto");
    m_pollingAndGetCardInformation = Bind<felica::PollingAndGetCardInformation>("polling_and_get_card_information");
    m_readBlockWithoutEncryption = Bind<felica::ReadBlockWithoutEncryption>("read_block_without_encryption");
    m_getLastErrorTypes = Bind<felica::GetLastErrorTypes>("get_last_error_types");
    m_getVersionInformation = Bind<felica::GetVersionInformation>("get_version_information");
    m_getVersionNumber = Bind<felica::GetVersionNumber>("get_version_number");
    m_readerWriterIsAlive = Bind<felica::ReaderWriterIsAlive>("reader_writer_is_alive");
    m_opened = false;
}

CPasoriMod::~CPasoriMod()
{
    // Disposes only when OpenReader left the library open, and does so before the unload below
    // removes the code it runs.
    if (m_opened && IsAvailable() && m_disposeLibrary && m_disposeLibrary() != 0)
        m_opened = false;
    if (m_loaded) {
        std::lock_guard lock(g_usersMutex);
        // Two modules on one path take the count from 1 to 2; the first destructor leaves 1 and
        // keeps the library, and the second reaches 0, drops the entry and unloads.
        if (--g_users[m_libraryPath] == 0) {
            g_users.remove(m_libraryPath);
            m_library.unload();
        }
    }
}

// Repeated calls while open return true without reinitializing. An initialize result of 0 counts
// as failure. A failed auto-open disposes the library again, and m_opened is set only when both
// steps succeed.
bool CPasoriMod::OpenReader()
{
    if (!IsAvailable())
        return false;
    if (m_opened)
        return true;
    if (!m_initializeLibrary || m_initializeLibrary() == 0)
        return false;
    if (m_openReaderWriterAuto && m_openReaderWriterAuto() != 0) {
        m_opened = true;
        return true;
    }
    if (m_disposeLibrary)
        m_disposeLibrary();
    return false;
}

// True when nothing is open. A missing or failing dispose returns false and leaves m_opened set,
// so the destructor tries again.
bool CPasoriMod::CloseReader()
{
    if (!IsAvailable())
        return false;
    if (m_opened) {
        if (!m_disposeLibrary || m_disposeLibrary() == 0)
            return false;
        m_opened = false;
    }
    return true;
}

// The system code goes high byte first, so 0x0003 becomes {0x00, 0x03}. IDm and PMm are written
// only when the call succeeds and reports at least one card; otherwise the caller's values are
// left as they were.
bool CPasoriMod::Polling(FelicaId &idm, FelicaId &pmm, std::uint16_t systemCode, std::uint8_t timeSlot, int)
{
    if (!IsAvailable() || !m_pollingAndGetCardInformation)
        return false;
    std::uint8_t systemCodeBytes[2]
        = {static_cast<std::uint8_t>(systemCode >> 8), static_cast<std::uint8_t>(systemCode & 0xFF)};
    felica::PollingRequest request{systemCodeBytes, timeSlot};
    FelicaId idmBuffer{};
    FelicaId pmmBuffer{};
    felica::CardInformation information{idmBuffer.data(), pmmBuffer.data()};
    std::uint8_t cardCount = 0;
    if (m_pollingAndGetCardInformation(&request, &cardCount, &information) == 0 || cardCount == 0)
        return false;
    idm = idmBuffer;
    pmm = pmmBuffer;
    return true;
}

// The service code goes low byte first, the reverse of Polling: 0x090F becomes {0x0F, 0x09}. Block
// i is read with the element {0x80, i}. Blocks are appended to the caller's list, which is not
// cleared first.
bool CPasoriMod::ReadBlocks(const FelicaId &idm, std::uint16_t serviceCode, std::uint16_t, QList<CardBlock> &blocks,
                            std::uint8_t count)
{
    if (!IsAvailable() || !m_readBlockWithoutEncryption)
        return false; // a library that cannot read must not pass for a card without history
    FelicaId idmBuffer = idm;
    std::uint8_t serviceBytes[2]
        = {static_cast<std::uint8_t>(serviceCode & 0xFF), static_cast<std::uint8_t>(serviceCode >> 8)};
    for (int i = 0; i < count; ++i) {
        std::uint8_t blockElement[2] = {0x80, static_cast<std::uint8_t>(i)};
        felica::ReadRequest request{idmBuffer.data(), 1, serviceBytes, 1, blockElement};
        CardBlock block{};
        std::uint8_t statusFlag1 = 0;
        std::uint8_t statusFlag2 = 0;
        std::uint8_t resultCount = 0;
        felica::ReadResponse response{&statusFlag1, &statusFlag2, &resultCount, block.data()};
        // A failed call, a nonzero status flag 1 or an end block stops the loop; which of these it
        // was is decided by the error check below.
        if (m_readBlockWithoutEncryption(&request, &response) == 0 || statusFlag1 != 0 || IsEndBlock(block))
            break;
        blocks.append(block);
    }
    std::uint32_t firstError = 0;
    std::uint32_t secondError = 0;
    if (m_getLastErrorTypes)
        m_getLastErrorTypes(&firstError, &secondError);
    // Only the second error type decides. It stays 0 when get_last_error_types is missing. A read
    // failure clears everything read so far and returns false, while any other stop counts as the
    // end of the history.
    if (secondError == felica::ReadFailedErrorType) {
        blocks.clear();
        return false;
    }
    return true;
}

QString CPasoriMod::GetReaderName()
{
    if (!IsAvailable() || !m_getVersionInformation)
        return {};
    // The buffer is zeroed and its last byte forced to a terminator, so strlen stays inside it
    // whatever the library wrote.
    char text[256];
    std::memset(text, 0, sizeof text);
    if (m_getVersionInformation(text) == 0)
        return {};
    text[sizeof text - 1] = '\0';
    return QString::fromLocal8Bit(text, static_cast<qsizetype>(std::strlen(text)));
}

std::uint32_t CPasoriMod::GetVersionNumber()
{
    if (!IsAvailable() || !m_getVersionNumber)
        return 0;
    // The call's own result is not checked; number starts at 0, so a call that writes nothing
    // yields 0.
    std::uint32_t number = 0;
    m_getVersionNumber(&number);
    return number;
}

bool CPasoriMod::IsReaderAlive()
{
    if (!IsAvailable() || !m_readerWriterIsAlive)
        return false;
    // Starts at 0, so a call that writes nothing reports the reader as not alive.
    std::uint32_t alive = 0;
    m_readerWriterIsAlive(&alive);
    return alive != 0;
}

} // namespace kesora
