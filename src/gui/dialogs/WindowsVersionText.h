#pragma once

#include <QString>

namespace kesora {

/// What Windows reports about itself: the extended version information, the processor
/// architecture and the product type of the product-information query.
struct WindowsVersionFacts
{
    enum class Architecture { X86 = 0, Itanium = 6, X64 = 9, Other = -1 };
    enum class Suite : unsigned {
        Enterprise = 0x0002,
        Datacenter = 0x0080,
        Personal = 0x0200,
        Blade = 0x0400,
        StorageServer = 0x2000,
        ComputeServer = 0x4000,
        HomeServer = 0x8000,
    };

    /// The bit of a suite in suiteMask.
    static constexpr unsigned bit(Suite suite) { return static_cast<unsigned>(suite); }

    bool queried = true; ///< false when the version query failed
    bool platformNt = true;
    int major = 0;
    int minor = 0;
    int build = 0;
    QString servicePack;
    unsigned suiteMask = 0;
    bool workstation = true; ///< product type 1; otherwise a server
    Architecture architecture = Architecture::X64;
    unsigned productType = 0; ///< the edition code of the product-information query
    bool serverR2 = false;    ///< the system metrics report Windows Server 2003 R2
};

/// The Windows version in words: "Microsoft Windows 11 Professional (build 22631), 64-bit".
/// Empty when the query failed.
QString GetWindowsVersionText(const WindowsVersionFacts &facts);

} // namespace kesora
