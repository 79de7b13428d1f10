/*
 * Exercises CPasoriMod against a fake FeliCa shared library whose behaviour is set through
 * FakeFelicaHandle::config and pushed with apply(), and which records each call it receives in
 * log(). The fixture programs one card with one system code, an idm, a pmm and five history
 * blocks. Tests then edit config, call apply() again, and drive a module through open, polling,
 * block reads, name and version queries and close. The assertions compare both the results and the
 * exact call log, which shows when the library is initialised and disposed. Other tests use a path
 * with no library, and a library lacking functions, to show how either turns into failure.
 */
#include "FakeFelicaHandle.h"
#include "core/card/CPasoriMod.h"

#include <QLibrary>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace kesora;
using namespace kesora::test;

namespace {

// The fixture holds one fake library and the out-parameters each test reuses. SetUp writes the
// card into the fake before any module is created.
class PasoriModTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::uint8_t cardIdm[8] = {0x01, 0x2E, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99};
        const std::uint8_t cardPmm[8] = {0x03, 0x01, 0x4B, 0x02, 0x4F, 0x49, 0x93, 0xFF};
        std::memcpy(lib.config.idm, cardIdm, 8);
        std::memcpy(lib.config.pmm, cardPmm, 8);
        // Only one system code is offered, so polling for any other code finds no card, as the
        // 0x0003 polling in the first test shows.
        lib.config.systemCount = 1;
        lib.config.systemCodes[0] = 0x865E;
        // Blocks 0 to 4 get first byte 0x16 and second byte i+1, so block 4 carries 5. Blocks not
        // written here stay zero and serve as the empty block that ends a read.
        lib.config.blockCount = 5;
        for (int i = 0; i < 5; ++i) {
            lib.config.blocks[i][0] = 0x16;
            lib.config.blocks[i][1] = static_cast<std::uint8_t>(i + 1);
        }
        // Config reaches the fake only through apply(), which is why every test calls it again
        // after editing config.
        lib.apply();
    }

    FakeFelicaHandle lib;
    // Polling fills idm and pmm, and ReadBlocks takes idm back. The second test reads with idm
    // still zeroed and no Polling at all.
    FelicaId idm{};
    FelicaId pmm{};
    QList<CardBlock> blocks;
};

TEST_F(PasoriModTest, OpensPollsReadsAndClosesWithTheGivenBytes)
{
    {
        // The inner scope destroys the module before the log check, so whatever the destruction
        // causes is part of the expected log.
        CPasoriMod module(lib.path());
        ASSERT_TRUE(module.IsAvailable());
        EXPECT_FALSE(module.IsOpened());
        ASSERT_TRUE(module.OpenReader());
        EXPECT_TRUE(module.OpenReader()); // already open: no second initialisation
        // The card has no 0x0003 system, so this polling fails, but it still reaches the library,
        // as its log entry shows.
        EXPECT_FALSE(module.Polling(idm, pmm, 0x0003, 0, 0));
        ASSERT_TRUE(module.Polling(idm, pmm, 0x865E, 0, 0));
        EXPECT_EQ(idm, (FelicaId{0x01, 0x2E, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99}));
        EXPECT_EQ(pmm[0], 0x03);
        // Asked for up to 20 blocks, the read returns 5. The log shows six reads, indexes 00 to
        // 05, and the sixth hits the empty block.
        EXPECT_TRUE(module.ReadBlocks(idm, 0x090F, 0x865E, blocks, 20));
        EXPECT_EQ(blocks.size(), 5);
        EXPECT_EQ(blocks[4][1], 5);
        EXPECT_TRUE(module.CloseReader());
        EXPECT_FALSE(module.IsOpened());
    }
    // Each block read is logged as the idm, then the service low byte first (0x090F appears as 0F
    // 09), then the block index filled in by arg().
    const QString read = QStringLiteral("read 01 2E 44 55 66 77 88 99 services 1 0F 09 blocks 1 80 %1");
    // dispose_library appears only once, at the very end, although both CloseReader and
    // destruction happen in the scope.
    EXPECT_EQ(lib.log(),
              QStringList({
                  "initialize_library",
                  "open_reader_writer_auto",
                  "polling 00 03 slot 0",
                  "polling 86 5E slot 0",
                  read.arg("00"),
                  read.arg("01"),
                  read.arg("02"),
                  read.arg("03"),
                  read.arg("04"),
                  read.arg("05"),
                  "get_last_error_types",
                  "dispose_library",
              }));
}

TEST_F(PasoriModTest, ReadEndsAtTheFirstEmptyBlockAndFailsWholeOnErrorType98)
{
    lib.config.blockCount = 8; // blocks 5 to 7 are all zero
    lib.apply();
    CPasoriMod module(lib.path());
    ASSERT_TRUE(module.OpenReader());
    // With 8 blocks stored and 20 asked, the read still yields 5, because block 5 is the first
    // all-zero block. System code 0 is passed here.
    EXPECT_TRUE(module.ReadBlocks(idm, 0x090F, 0, blocks, 20));
    EXPECT_EQ(blocks.size(), 5);

    // With this second error type set, the whole read fails and the list stays empty instead of
    // keeping the blocks read before.
    lib.config.secondErrorType = 0x98;
    lib.apply();
    blocks.clear();
    EXPECT_FALSE(module.ReadBlocks(idm, 0x090F, 0, blocks, 20));
    EXPECT_TRUE(blocks.isEmpty());
}

TEST_F(PasoriModTest, ReaderNameVersionAndAliveComeFromTheLibrary)
{
    // GetVersionNumber returns versionNumber unchanged, and the reader name comes from
    // versionText.
    lib.config.versionNumber = 215;
    lib.apply();
    CPasoriMod module(lib.path());
    EXPECT_EQ(module.GetReaderName(), "FeliCa Library 2.0");
    EXPECT_EQ(module.GetVersionNumber(), 215u);
    EXPECT_TRUE(module.IsReaderAlive());

    // The same module picks up each change on its next call. An empty text gives an empty name,
    // and alive = 0 makes IsReaderAlive false.
    lib.config.versionText[0] = '\0';
    lib.config.alive = 0;
    lib.apply();
    EXPECT_EQ(module.GetReaderName(), "");
    EXPECT_FALSE(module.IsReaderAlive());
    // With versionResult 0 the call counts as failed, so the text "ignored" is not used and the
    // name stays empty.
    lib.config.versionResult = 0;
    std::strcpy(lib.config.versionText, "ignored");
    lib.apply();
    EXPECT_EQ(module.GetReaderName(), "");
}

TEST_F(PasoriModTest, AReaderThatDoesNotOpenDisposesTheLibraryAgain)
{
    // openResult 0 makes the reader open fail after the library has been initialised.
    lib.config.openResult = 0;
    lib.apply();
    {
        CPasoriMod module(lib.path());
        EXPECT_FALSE(module.OpenReader());
        EXPECT_FALSE(module.IsOpened());
    }
    // There is one dispose_library after the failed open, and destroying the module later adds no
    // second one.
    EXPECT_EQ(lib.log(), QStringList({"initialize_library", "open_reader_writer_auto", "dispose_library"}));
}

TEST_F(PasoriModTest, DestructionDisposesAnOpenLibrary)
{
    {
        CPasoriMod module(lib.path());
        ASSERT_TRUE(module.OpenReader());
    }
    // The module goes away without CloseReader, and the last library call is still
    // dispose_library.
    EXPECT_EQ(lib.log().last(), "dispose_library");
}

TEST(PasoriModMissing, WithoutTheLibraryEveryOperationFails)
{
    // No library exists at this path. IsAvailable is false, and each call below answers false,
    // empty or 0.
    CPasoriMod module(QStringLiteral("/nonexistent/libfelica.so"));
    FelicaId idm{};
    FelicaId pmm{};
    QList<CardBlock> blocks;
    EXPECT_FALSE(module.IsAvailable());
    EXPECT_FALSE(module.OpenReader());
    EXPECT_FALSE(module.CloseReader());
    EXPECT_FALSE(module.Polling(idm, pmm, 0x0003, 0, 0));
    EXPECT_FALSE(module.ReadBlocks(idm, 0x090F, 0x0003, blocks, 20));
    EXPECT_EQ(module.GetReaderName(), "");
    EXPECT_EQ(module.GetVersionNumber(), 0u);
    EXPECT_FALSE(module.IsReaderAlive());
    std::uint8_t value = 0;
    EXPECT_FALSE(module.SetupReaderMode(1));
    EXPECT_FALSE(module.GetReaderParam(value));
}

TEST(PasoriModPartial, AFunctionTheLibraryLacksCountsAsFailing)
{
    // This fake library still loads, so IsAvailable and OpenReader succeed, but it lacks some
    // functions the module uses.
    FakeFelicaHandle partial(QStringLiteral(KESORA_FAKE_FELICA_PARTIAL_PATH));
    partial.config.blockCount = 3; // a card with history: only the missing function hides it
    for (int i = 0; i < 3; ++i) {
        partial.config.blocks[i][0] = 0x16;
        partial.config.blocks[i][1] = std::uint8_t(i + 1);
    }
    partial.apply();
    CPasoriMod module(partial.path());
    ASSERT_TRUE(module.IsAvailable());
    EXPECT_TRUE(module.OpenReader());
    EXPECT_FALSE(module.IsReaderAlive());
    FelicaId idm{};
    QList<CardBlock> blocks;
    // ReadBlocks fails with an empty list even though three history blocks are stored.
    EXPECT_FALSE(module.ReadBlocks(idm, 0x090F, 0x0003, blocks, 20));
    EXPECT_TRUE(blocks.isEmpty());
}

} // namespace

namespace {

TEST_F(PasoriModTest, ModulesAliveAtTheSameTimeKeepTheLibraryUntilTheLastGoes)
{
    // Two modules load the same library; destroying one must not unload it for the other.
    auto first = std::make_unique<CPasoriMod>(lib.path());
    {
        CPasoriMod second(lib.path());
        EXPECT_TRUE(second.IsAvailable());
    }
    // QLibrary on the same path reports whether the library is still loaded in the process after
    // the second module is gone.
    EXPECT_TRUE(QLibrary(lib.path()).isLoaded()); // still loaded for the first module
    // The first module can still open and poll, so what it resolved from the library stays usable.
    EXPECT_TRUE(first->OpenReader());
    EXPECT_TRUE(first->Polling(idm, pmm, 0x865E, 0, 0));
}

} // namespace
