/*
 * Checks GetWindowsVersionText against a table of version facts and the exact text each must give.
 * Every row sets version numbers, workstation flag, architecture, suite bits, product type and
 * service pack. From version 6 on, X64 and X86 add ", 64-bit" or ", 32-bit", while version 5 names
 * x64 or Itanium inside the edition text instead. After the table, one facts object shows how the
 * R2, NT-platform and queried flags change the result.
 */
#include "gui/dialogs/WindowsVersionText.h"

#include <gtest/gtest.h>

using namespace kesora;

namespace {

using F = WindowsVersionFacts;

// One row of the table: the facts loaded into WindowsVersionFacts and the text expected from them.
struct Case
{
    int major, minor, build;
    bool workstation;
    WindowsVersionFacts::Architecture architecture;
    // A mask built with F::bit from Suite values, set only in the version 5 rows; productType is
    // set in the version 6 and 10 rows.
    unsigned suite;
    unsigned productType;
    const char *servicePack;
    const char *expected;
};

TEST(WindowsVersionText, NamesEveryVersionOfTheTable)
{
    // With major 10, the build picks 11 or 10 for workstations and 2019 or 2016 for servers. A
    // product type with no edition name leaves a double space before the build, as in the 22000
    // row and the second 7601 row.
    const Case cases[] = {
        {10, 0, 22631, true, F::Architecture::X64, 0, 48, "",
         "Microsoft Windows 11 Professional (build 22631), 64-bit"},
        {10, 0, 19045, true, F::Architecture::X86, 0, 101, "", "Microsoft Windows 10 Home (build 19045), 32-bit"},
        {10, 0, 19045, true, F::Architecture::X64, 0, 99, "", "Microsoft Windows 10 Home(中国) (build 19045), 64-bit"},
        {10, 0, 17763, false, F::Architecture::X64, 0, 8, "",
         "Microsoft Windows Server 2019 Datacenter Edition (build 17763), 64-bit"},
        {10, 0, 14393, false, F::Architecture::X64, 0, 7, "",
         "Microsoft Windows Server 2016 Standard Edition (build 14393), 64-bit"},
        {10, 0, 22000, true, F::Architecture::Other, 0, 500, "", "Microsoft Windows 11  (build 22000)"},
        {6, 1, 7601, true, F::Architecture::X64, 0, 1, "Service Pack 1",
         "Microsoft Windows 7 Ultimate Edition Service Pack 1 (build 7601), 64-bit"},
        {6, 1, 7601, true, F::Architecture::X64, 0, 101, "", "Microsoft Windows 7  (build 7601), 64-bit"},
        {6, 0, 6002, false, F::Architecture::X86, 0, 9, "",
         "Microsoft Windows Server 2008 Small Business Server (build 6002), 32-bit"},
        {6, 1, 7600, false, F::Architecture::X64, 0, 18, "",
         "Microsoft Windows Server 2008 R2 Cluster Server Edition (build 7600), 64-bit"},
        {6, 2, 9200, true, F::Architecture::X64, 0, 4, "",
         "Microsoft Windows 8 Enterprise Edition (build 9200), 64-bit"},
        {6, 3, 9600, true, F::Architecture::X64, 0, 48, "", "Microsoft Professional (build 9600), 64-bit"},
        {6, 0, 6000, true, F::Architecture::X86, 0, 3, "",
         "Microsoft Windows Vista Home Premium Edition (build 6000), 32-bit"},
        {5, 2, 3790, false, F::Architecture::X64, F::bit(F::Suite::Datacenter), 0, "",
         "Microsoft Windows Server 2003, Datacenter x64 Edition (build 3790)"},
        {5, 2, 3790, false, F::Architecture::Itanium, F::bit(F::Suite::Enterprise), 0, "",
         "Microsoft Windows Server 2003, Enterprise Edition for Itanium-based Systems (build 3790)"},
        {5, 2, 3790, false, F::Architecture::X86, F::bit(F::Suite::Blade), 0, "Service Pack 2",
         "Microsoft Windows Server 2003, Web Edition Service Pack 2 (build 3790)"},
        {5, 2, 3790, false, F::Architecture::X86, F::bit(F::Suite::ComputeServer) | F::bit(F::Suite::Datacenter), 0, "",
         "Microsoft Windows Server 2003, Compute Cluster Edition (build 3790)"},
        {5, 2, 3790, true, F::Architecture::X64, 0, 0, "",
         "Microsoft Windows XP Professional x64 Edition (build 3790)"},
        {5, 2, 3790, false, F::Architecture::X86, F::bit(F::Suite::StorageServer), 0, "",
         "Microsoft Windows Storage Server 2003Standard Edition (build 3790)"},
        {5, 1, 2600, true, F::Architecture::X86, F::bit(F::Suite::Personal), 0, "Service Pack 3",
         "Microsoft Windows XP Home Edition Service Pack 3 (build 2600)"},
        {5, 1, 2600, true, F::Architecture::X86, 0, 0, "", "Microsoft Windows XP Professional (build 2600)"},
        {5, 0, 2195, false, F::Architecture::X86, F::bit(F::Suite::Enterprise), 0, "",
         "Microsoft Windows 2000 Advanced Server (build 2195)"},
        {5, 0, 2195, true, F::Architecture::X86, 0, 0, "", "Microsoft Windows 2000 Professional (build 2195)"},
        {4, 0, 1381, true, F::Architecture::X86, 0, 0, "", "Unknown Windows"},
    };
    // Loads each row into a fresh facts object; serverR2, platformNt and queried keep their
    // defaults.
    for (const Case &c : cases) {
        F facts;
        facts.major = c.major;
        facts.minor = c.minor;
        facts.build = c.build;
        facts.workstation = c.workstation;
        facts.architecture = c.architecture;
        facts.suiteMask = c.suite;
        facts.productType = c.productType;
        facts.servicePack = QString::fromUtf8(c.servicePack);
        // The expected text is streamed as the failure message, naming the failing row.
        EXPECT_EQ(GetWindowsVersionText(facts), QString::fromUtf8(c.expected)) << c.expected;
    }

    F r2;
    r2.major = 5;
    r2.minor = 2;
    r2.build = 3790;
    r2.workstation = false;
    r2.architecture = F::Architecture::X86;
    // serverR2 turns a 5.2 server into "2003 R2"; with no suite bits the edition is Standard.
    r2.serverR2 = true;
    EXPECT_EQ(GetWindowsVersionText(r2), "Microsoft Windows Server 2003 R2, Standard Edition (build 3790)");
    // Without the NT platform flag the version numbers no longer count and the text is "Unknown
    // Windows", as for version 4 in the table.
    r2.platformNt = false;
    EXPECT_EQ(GetWindowsVersionText(r2), "Unknown Windows");
    // An unqueried facts object gives an empty text even with platformNt off, so queried is
    // decided first.
    r2.queried = false;
    EXPECT_EQ(GetWindowsVersionText(r2), "");
}

} // namespace
