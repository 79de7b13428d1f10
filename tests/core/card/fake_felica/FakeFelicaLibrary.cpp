// A stand-in for the reader vendor's FeliCa library: the nine C functions, with a card and a
// reader whose behaviour the tests set, and a log of every call with the bytes it received.
#include "FakeFelicaControl.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#if defined(_WIN32)
#define FAKE_EXPORT extern "C" __declspec(dllexport)
#else
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

// The layouts as the library's callers must lay them out, written down independently of the
// program's own header so that a wrong field order or size shows up here.
struct PollingRequest
{
    std::uint8_t *systemCode;
    std::uint8_t timeSlot;
};
struct CardInformation
{
    std::uint8_t *idm;
    std::uint8_t *pmm;
};
struct ReadRequest
{
    std::uint8_t *idm;
    std::uint8_t serviceCount;
    std::uint8_t *serviceCodes;
    std::uint8_t blockCount;
    std::uint8_t *blocks;
};
struct ReadResponse
{
    std::uint8_t *statusFlag1;
    std::uint8_t *statusFlag2;
    std::uint8_t *resultBlockCount;
    std::uint8_t *blockData;
};
static_assert(offsetof(ReadRequest, serviceCount) == sizeof(void *));
static_assert(offsetof(ReadRequest, serviceCodes) == 2 * sizeof(void *));
static_assert(offsetof(ReadRequest, blocks) == 4 * sizeof(void *));
static_assert(offsetof(PollingRequest, timeSlot) == sizeof(void *));

FakeFelicaConfig g_config{};
std::string g_log;

void note(const std::string &line)
{
    g_log += line;
    g_log += '\n';
}

std::string hex(const std::uint8_t *bytes, int size)
{
    std::string text;
    char digits[4];
    for (int i = 0; i < size; ++i) {
        std::snprintf(digits, sizeof digits, i ? " %02X" : "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

} // namespace

FAKE_EXPORT void fake_felica_configure(const FakeFelicaConfig *config)
{
    g_config = *config;
}

FAKE_EXPORT const char *fake_felica_log()
{
    return g_log.c_str();
}

FAKE_EXPORT void fake_felica_clear_log()
{
    g_log.clear();
}

FAKE_EXPORT int initialize_library()
{
    note("initialize_library");
    return g_config.initializeResult;
}

FAKE_EXPORT int dispose_library()
{
    note("dispose_library");
    return g_config.disposeResult;
}

FAKE_EXPORT int open_reader_writer_auto()
{
    note("open_reader_writer_auto");
    return g_config.openResult;
}

FAKE_EXPORT int polling_and_get_card_information(PollingRequest *request, std::uint8_t *cardCount,
                                                 CardInformation *information)
{
    note("polling " + hex(request->systemCode, 2) + " slot " + std::to_string(request->timeSlot));
    const std::uint16_t systemCode = static_cast<std::uint16_t>(request->systemCode[0] << 8 | request->systemCode[1]);
    *cardCount = 0;
    for (int i = 0; i < g_config.systemCount; ++i) {
        if (g_config.systemCodes[i] == systemCode) {
            *cardCount = 1;
            std::memcpy(information->idm, g_config.idm, 8);
            std::memcpy(information->pmm, g_config.pmm, 8);
        }
    }
    return 1;
}

#ifndef FAKE_FELICA_PARTIAL
FAKE_EXPORT int read_block_without_encryption(ReadRequest *request, ReadResponse *response)
{
    note("read " + hex(request->idm, 8) + " services " + std::to_string(request->serviceCount) + " "
         + hex(request->serviceCodes, 2) + " blocks " + std::to_string(request->blockCount) + " "
         + hex(request->blocks, 2));
    const int index = request->blocks[1];
    *response->resultBlockCount = 0;
    if (index >= g_config.blockCount) {
        *response->statusFlag1 = 0xFF;
        *response->statusFlag2 = 0xA8;
        return 1;
    }
    *response->statusFlag1 = 0;
    *response->statusFlag2 = 0;
    *response->resultBlockCount = 1;
    std::memcpy(response->blockData, g_config.blocks[index], 16);
    return 1;
}
#endif

FAKE_EXPORT int get_last_error_types(std::uint32_t *first, std::uint32_t *second)
{
    note("get_last_error_types");
    *first = 0;
    *second = g_config.secondErrorType;
    return 1;
}

FAKE_EXPORT int get_version_information(char *text)
{
    note("get_version_information");
    std::memcpy(text, g_config.versionText, 256);
    return g_config.versionResult;
}

FAKE_EXPORT int get_version_number(std::uint32_t *number)
{
    note("get_version_number");
    *number = g_config.versionNumber;
    return 1;
}

#ifndef FAKE_FELICA_PARTIAL
FAKE_EXPORT int reader_writer_is_alive(std::uint32_t *alive)
{
    note("reader_writer_is_alive");
    *alive = g_config.alive;
    return 1;
}
#endif
