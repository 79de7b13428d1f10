/*
 * Declares the module over the runtime-loaded FeliCa library: one QLibrary and one function
 * pointer per entry point used, each null until the constructor resolves it. m_loaded records a
 * successful load and alone answers IsAvailable. m_opened records a completed initialize-and-open,
 * which the destructor must dispose of.
 */
#pragma once

#include "core/card/CReaderMod.h"
#include "core/card/FelicaLibraryAbi.h"
#include "core/files/Paths.h"

#include <QLibrary>

namespace kesora {

/// The reader module over the reader vendor's FeliCa library, loaded at run time. Without the
/// library the module is unavailable and every operation fails.
class CPasoriMod final : public CReaderMod
{
public:
    // With no argument the path comes from DefaultFelicaLibraryPath.
    explicit CPasoriMod(const QString &libraryPath = DefaultFelicaLibraryPath());
    ~CPasoriMod() override;

    bool OpenReader() override;
    bool CloseReader() override;
    bool Polling(FelicaId &idm, FelicaId &pmm, std::uint16_t systemCode, std::uint8_t timeSlot, int reserved) override;
    bool ReadBlocks(const FelicaId &idm, std::uint16_t serviceCode, std::uint16_t systemCode, QList<CardBlock> &blocks,
                    std::uint8_t count) override;
    // True once the file loaded, even if some entry points did not resolve; each operation also
    // checks its own pointer.
    bool IsAvailable() override { return m_loaded; }
    bool IsOpened() override { return m_opened; }
    QString GetReaderName() override;
    std::uint32_t GetVersionNumber() override;
    bool IsReaderAlive() override;

private:
    template<typename Function> Function Bind(const char *name);

    // Kept as the key of the shared use count, which the destructor decrements.
    QString m_libraryPath;
    QLibrary m_library;
    felica::InitializeLibrary m_initializeLibrary = nullptr;
    felica::DisposeLibrary m_disposeLibrary = nullptr;
    felica::OpenReaderWriterAuto m_openReaderWriterAuto = nullptr;
    felica::PollingAndGetCardInformation m_pollingAndGetCardInformation = nullptr;
    felica::ReadBlockWithoutEncryption m_readBlockWithoutEncryption = nullptr;
    felica::GetLastErrorTypes m_getLastErrorTypes = nullptr;
    felica::GetVersionInformation m_getVersionInformation = nullptr;
    felica::GetVersionNumber m_getVersionNumber = nullptr;
    felica::ReaderWriterIsAlive m_readerWriterIsAlive = nullptr;
    bool m_loaded = false;
    // Set only after both initialize and auto-open succeed; cleared by a successful CloseReader.
    bool m_opened = false;
};

} // namespace kesora
