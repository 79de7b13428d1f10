#pragma once

#include <cstdint>

// Knobs of the fake FeliCa library, reached by the tests through the same loaded library.
extern "C" {

struct FakeFelicaConfig
{
    int initializeResult;
    int openResult;
    int disposeResult;
    std::uint32_t alive;
    int systemCount; ///< system codes the card answers; 0 = no card
    std::uint16_t systemCodes[4];
    std::uint8_t idm[8];
    std::uint8_t pmm[8];
    int blockCount; ///< blocks of every service; reads past them answer status flag 1
    std::uint8_t blocks[24][16];
    std::uint32_t secondErrorType; ///< reported by get_last_error_types
    char versionText[256];
    int versionResult;
    std::uint32_t versionNumber;
};

using FakeFelicaConfigure = void (*)(const FakeFelicaConfig *);
/// Every call so far, one per line, with the bytes passed.
using FakeFelicaLog = const char *(*)();
using FakeFelicaClearLog = void (*)();
}
