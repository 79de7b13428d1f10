// kesora-cli readers / read-card against the real PC/SC stack.
#include "PcscRig.h"
#include "RigReaders.h"
#include "TestFiles.h"
#include "core/document/ClaimData.h"
#include "core/card/ReaderCatalog.h"
#include "core/document/ClaimFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;
using namespace kesora::test;

namespace {

// Outcome of one CLI run: `status` is the exit code, or -1 when the process did not exit normally,
// so a crash never passes as a success or a plain failure.
struct Result
{
    int status;
    QString out;
    QString err;
};

// Runs the CLI with the given environment and collects both output streams as UTF-8. Every call
// gets the FeliCa library option pointed at a path that does not exist, so no library on the test
// machine can be loaded in place of the rig's PC/SC reader.
Result runCli(const QStringList &args,
              const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KESORA_CLI_PATH),
                  args + QStringList{QStringLiteral("--felica-library"), QStringLiteral("/nonexistent/libfelica.so")});
    // Two minutes is longer than the 60 `--seconds` any read here waits for a card.
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

class CliReadCardTest : public ::testing::Test
{
protected:
    // Skips the whole test, with the reason, when `PcscRig::missingPiece` reports something the
    // rig needs and cannot find.
    void SetUp() override
    {
        const QString missing = PcscRig::missingPiece();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }

    // One rig per test, so each test starts its own daemon and card.
    PcscRig rig;
    // Scratch directory for dumps and claim files; `QTemporaryDir` removes it when the test ends.
    QTemporaryDir dir;
};

TEST_F(CliReadCardTest, ReadsACardAndDumpsItsBlocksForDecode)
{
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("Identiv uTrust 4701 F CL Reader"))) << rig.error().toStdString();
    const Result readers = runCli({QStringLiteral("readers")});
    EXPECT_EQ(readers.status, 0);
    // The rig's one reader shows as two slots, 00 00 and 00 01. The status line names the first
    // slot, and both are listed with the reader's type.
    EXPECT_EQ(readers.out,
              "reader status: Identiv uTrust 4701 F CL Reader 00 00\n"
              "PC/SC readers:\n"
              "  Identiv uTrust 4701 F CL Reader 00 00\ttype 5 CPcscCloud, known reader\n"
              "  Identiv uTrust 4701 F CL Reader 00 01\ttype 5 CPcscCloud, known reader\n");

    // Lays the card image down in the simulator's "pcsc" mode on the rig's reader.
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc")));
    const QString dump = dir.filePath(QStringLiteral("blocks.txt"));
    // `--dump` writes the raw blocks to a text file besides printing the IDm and balance.
    const Result read = runCli({QStringLiteral("read-card"), QStringLiteral("--seconds"), QStringLiteral("60"),
                                QStringLiteral("--dump"), dump});
    ASSERT_EQ(read.status, 0) << read.err.toStdString();
    EXPECT_EQ(read.out, "IDm: 0101021412345678\nbalance: 500\n");

    // Empty parts are dropped, so the file's last newline adds no line to the count.
    const QStringList lines = QString::fromLatin1(readAll(dump)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Four `#` header lines, then one line per history block: 4 + 20 = 24.
    ASSERT_EQ(lines.size(), 4 + 20);
    EXPECT_EQ(lines[0], "# IDm 01 01 02 14 12 34 56 78");
    EXPECT_EQ(lines[3], "# green ticket 2B 1A 0F 0C 2B 1E 00 00 00 00 00 00 00 00 00 00");
    // The newest block comes first. Bytes 10 and 11, `F4 01`, read little-endian give 0x01F4 =
    // 500, the balance printed above.
    EXPECT_EQ(lines[4], "16 01 00 02 30 94 E3 23 E3 43 F4 01 00 00 77 00");

    // Feeds the dump back to the CLI's `decode` command, which prints one `"balance"` key per
    // block, so 20 blocks give 20 keys.
    QProcess decode;
    decode.start(QStringLiteral(KESORA_CLI_PATH), {QStringLiteral("decode"), dump});
    decode.waitForFinished(30000);
    EXPECT_EQ(decode.exitCode(), 0);
    EXPECT_EQ(decode.readAllStandardOutput().count("\"balance\""), 20);
}

TEST_F(CliReadCardTest, ReadsACardIntoAClaimFileAndAddsNothingTwice)
{
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc")));
    // `--db` points the read at the sample station database.
    const QString db = QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(QStringLiteral(KESORA_SAMPLE_DB));
    const QString first = dir.filePath(QStringLiteral("first.ent"));
    const Result read = runCli({QStringLiteral("read-card"), QStringLiteral("--seconds"), QStringLiteral("60"),
                                QStringLiteral("--out"), first, QStringLiteral("--db"), db});
    ASSERT_EQ(read.status, 0) << read.err.toStdString();
    EXPECT_EQ(read.out, "IDm: 0101021412345678\nbalance: 500\nentries added: 20\n");

    ClaimData claim;
    // The loaded file must hold all 20 records as claim entries.
    loadClaimFile(claim, first);
    ASSERT_EQ(claim.entries.size(), 20);
    // Oldest first; each later trip cost the 170 the balance fell by.
    EXPECT_EQ(claim.entries.first()->balance, 500 + 170 * 19);
    // The last entry is the newest trip: the card's current balance, 500, and the fare of 170 that
    // the balance fell by.
    EXPECT_EQ(claim.entries.last()->balance, 500);
    EXPECT_EQ(claim.entries.last()->fare, 170);
    EXPECT_EQ(claim.entries.last()->cardIdm, (Idm{0x01, 0x01, 0x02, 0x14, 0x12, 0x34, 0x56, 0x78}));

    // The same card read into that claim again brings no duplicates.
    const QString second = dir.filePath(QStringLiteral("second.ent"));
    // `--claim` starts from the first file and `--out` writes a second one. Every record read is
    // already in the claim, so none is added and the second file still holds 20.
    const Result again
        = runCli({QStringLiteral("read-card"), QStringLiteral("--seconds"), QStringLiteral("60"),
                  QStringLiteral("--claim"), first, QStringLiteral("--out"), second, QStringLiteral("--db"), db});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.endsWith("entries added: 0\n")) << again.out.toStdString();
    ClaimData kept;
    loadClaimFile(kept, second);
    EXPECT_EQ(kept.entries.size(), 20);

    // A claim that cannot be read stops before the card is read, and nothing is written.
    const QString broken = dir.filePath(QStringLiteral("broken.ent"));
    writeAll(broken, "not a claim");
    // No `--seconds` is given: the unreadable claim must stop the command before any card wait.
    const Result refused = runCli({QStringLiteral("read-card"), QStringLiteral("--claim"), broken,
                                   QStringLiteral("--out"), dir.filePath(QStringLiteral("third.ent"))});
    EXPECT_EQ(refused.status, 1);
    // The error names the file that could not be read.
    EXPECT_TRUE(refused.err.contains(broken)) << refused.err.toStdString();
    // The `--out` path is never created when the claim is refused.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("third.ent"))));
}

TEST_F(CliReadCardTest, ACardLostAfterItsIdFailsTheReadAndLeavesTheClaimAlone)
{
    // The card answers the polling and the IDm, then leaves for good: no history was read, so
    // this is a failed read, not a card without trips.
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    const QString claimPath = dir.filePath(QStringLiteral("claim.ent"));
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("seven.card"), QStringLiteral("pcsc")));
    // A first, good read of the seven-record card creates the claim that the failed read must
    // leave alone.
    ASSERT_EQ(runCli({QStringLiteral("read-card"), QStringLiteral("--seconds"), QStringLiteral("60"),
                      QStringLiteral("--out"), claimPath})
                  .status,
              0);
    rig.takeCard();
    // The claim's bytes and modification time are kept to prove afterwards that the file was not
    // rewritten, not even with the same content.
    const QByteArray before = readAll(claimPath);
    const QDateTime written = QFileInfo(claimPath).lastModified();
    // After two exchanges, the polling and the IDm, the simulator takes the card away for good.
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc"),
                            {QStringLiteral("--remove-after-exchanges"), QStringLiteral("2")}));
    // One second bounds the retries. The claim is both input and output, so any write would change
    // the file compared below.
    const Result read = runCli({QStringLiteral("read-card"), QStringLiteral("--seconds"), QStringLiteral("1"),
                                QStringLiteral("--claim"), claimPath, QStringLiteral("--out"), claimPath});
    EXPECT_EQ(read.status, 1) << read.out.toStdString();
    EXPECT_TRUE(read.err.contains("カードの読み込みに失敗しました。")) << read.err.toStdString();
    // Nothing about the card is printed when its history was never read.
    EXPECT_FALSE(read.out.contains("IDm")) << read.out.toStdString();
    EXPECT_EQ(readAll(claimPath), before);
    EXPECT_EQ(QFileInfo(claimPath).lastModified(), written);
    // Only the claim is in the directory: no temporary or second file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"claim.ent"}));
}

TEST_F(CliReadCardTest, ReadsEveryCardThroughTheLinuxReadersIntoTheSameClaims)
{
    const QString db = QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(QStringLiteral(KESORA_SAMPLE_DB));
    const char *cards[] = {"twenty.card", "seven.card", "regional.card"};
    // The output of the first setup that reads a card becomes the reference; every later setup
    // must print exactly the same for that card.
    QMap<QString, QString> firstOutput; // card -> what the first set-up printed
    for (const RigReaders &setup : linuxReaders()) {
        SCOPED_TRACE(setup.title);
        // Each setup restarts the daemon with its own list of reader names.
        ASSERT_TRUE(rig.startDaemon(setup.readers)) << rig.error().toStdString();
        for (const char *card : cards) {
            SCOPED_TRACE(card);
            // `setup.cardReader` picks which of the setup's readers holds the card, in the setup's
            // simulated mode.
            ASSERT_TRUE(
                rig.putCard(PcscRig::imagePath(card), QString::fromLatin1(setup.simulated), {}, setup.cardReader))
                << rig.error().toStdString();
            const QString readers = runCli({QStringLiteral("readers")}).out;
            const QString used = setup.readers[setup.cardReader];
            // The status line must name the reader holding the card, even when other readers come
            // before it in the list.
            EXPECT_TRUE(readers.startsWith("reader status: " + used + " ")) << readers.toStdString();
            // The listing shows the reader's type number with the module and family names that
            // `ReaderCatalog` gives for that type.
            EXPECT_TRUE(readers.contains(QStringLiteral(" 00\ttype %1 %2, %3\n")
                                             .arg(setup.type)
                                             .arg(readerModuleName(setup.type), readerFamilyName(setup.type))))
                << readers.toStdString();

            // A file per type and card, so no read adds into another's claim.
            const QString out = dir.filePath(QStringLiteral("%1-%2.ent").arg(setup.type).arg(QLatin1String(card)));
            const Result read = runCli({QStringLiteral("read-card"), QStringLiteral("--seconds"), QStringLiteral("60"),
                                        QStringLiteral("--out"), out, QStringLiteral("--db"), db});
            ASSERT_EQ(read.status, 0) << read.err.toStdString();
            EXPECT_TRUE(read.out.contains("entries added: ")) << read.out.toStdString();
            // The first setup's output is stored, so its comparison on the next line always
            // passes; later setups are the ones checked.
            if (!firstOutput.contains(QLatin1String(card)))
                firstOutput[QLatin1String(card)] = read.out;
            EXPECT_EQ(read.out, firstOutput[QLatin1String(card)]);
            rig.takeCard();
        }
    }
    // Pins the reference itself, so all setups cannot agree on a wrong output.
    EXPECT_EQ(firstOutput[QStringLiteral("twenty.card")], "IDm: 0101021412345678\nbalance: 500\nentries added: 20\n");
}

TEST_F(CliReadCardTest, ReadersTellWhyAReaderIsNotUsed)
{
    // A FeliCa card on a reader of unknown name that does not know the Part 3 commands.
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("Maker NFC Reader"))) << rig.error().toStdString();
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc")));
    const Result listing = runCli({QStringLiteral("readers")});
    // The command exits with 1 when no listed reader can be used. Each slot's line says why: a
    // card that did not answer the Part 3 command, or no card to ask.
    EXPECT_EQ(listing.status, 1);
    EXPECT_TRUE(listing.out.endsWith("PC/SC readers:\n"
                                     "  Maker NFC Reader 00 00\tnot used: no answer to Part 3\n"
                                     "  Maker NFC Reader 00 01\tnot used: unknown (no card to ask)\n"))
        << listing.out.toStdString();
    // With zero seconds the read gives up at once; the unusable reader makes opening fail.
    const Result read = runCli({QStringLiteral("read-card"), QStringLiteral("--seconds"), QStringLiteral("0")});
    EXPECT_EQ(read.status, 1);
    EXPECT_TRUE(read.err.contains("カードリーダーのオープンに失敗しました。")) << read.err.toStdString();
}

TEST_F(CliReadCardTest, EveryReadIsJournalledAlsoOneIntoNoClaim)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The journal is written under the data directory taken from `XDG_DATA_HOME`, so it goes into
    // the scratch directory and not the user's own data.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    ASSERT_TRUE(rig.putCard(PcscRig::imagePath("twenty.card"), QStringLiteral("pcsc")));
    const QStringList read{QStringLiteral("read-card"), QStringLiteral("--seconds"), QStringLiteral("60")};

    const Result alone = runCli(read, environment);
    ASSERT_EQ(alone.status, 0) << alone.err.toStdString();
    EXPECT_EQ(alone.out, "IDm: 0101021412345678\nbalance: 500\n");
    // With no claim the read still journals its records; the stderr report counts 20.
    EXPECT_TRUE(alone.err.contains("履歴 20件を保存しました")) << alone.err.toStdString();

    const QString claimPath = dir.filePath(QStringLiteral("claim.ent"));
    const Result intoClaim = runCli(read + QStringList{QStringLiteral("--out"), claimPath}, environment);
    ASSERT_EQ(intoClaim.status, 0) << intoClaim.err.toStdString();
    EXPECT_EQ(intoClaim.out, "IDm: 0101021412345678\nbalance: 500\nentries added: 20\n");
    // The same card read again into a claim adds 20 entries to the claim. The journal report
    // counts 0, since the journal already holds those records.
    EXPECT_TRUE(intoClaim.err.contains("履歴 0件を保存しました")) << intoClaim.err.toStdString();

    QProcess cards;
    cards.setProcessEnvironment(environment);
    // `journal cards` reads the same data directory and lists the card by IDm with its record
    // count.
    cards.start(QStringLiteral(KESORA_CLI_PATH), {QStringLiteral("journal"), QStringLiteral("cards")});
    ASSERT_TRUE(cards.waitForFinished(30000));
    const QString listed = QString::fromUtf8(cards.readAllStandardOutput());
    EXPECT_TRUE(listed.startsWith("0101021412345678 ")) << listed.toStdString();
    EXPECT_TRUE(listed.contains(" 20 records ")) << listed.toStdString();
}

TEST_F(CliReadCardTest, ReportsNoServiceNoReaderAndNoCard)
{
    // No daemon has been started yet, so the service is down for both `read-card` and `readers`.
    const Result noService = runCli({QStringLiteral("read-card"), QStringLiteral("--seconds"), QStringLiteral("0")});
    EXPECT_EQ(noService.status, 1);
    EXPECT_TRUE(noService.err.contains("SmartCardサービスが停止しています。")) << noService.err.toStdString();
    EXPECT_TRUE(
        runCli({QStringLiteral("readers")}).out.startsWith("reader status: SmartCardサービスが停止しています。\n"));

    // An empty name starts the service with no reader at all.
    ASSERT_TRUE(rig.startDaemon(QString())) << rig.error().toStdString();
    const Result noReader = runCli({QStringLiteral("read-card"), QStringLiteral("--seconds"), QStringLiteral("0")});
    EXPECT_EQ(noReader.status, 1);
    EXPECT_TRUE(noReader.err.contains("カードリーダーが接続されていません。")) << noReader.err.toStdString();

    ASSERT_TRUE(rig.startDaemon(QStringLiteral("ACS ACR1252 1S CL Reader PICC"))) << rig.error().toStdString();
    // A reader with no card and zero seconds to wait fails the read.
    const Result noCard = runCli({QStringLiteral("read-card"), QStringLiteral("--seconds"), QStringLiteral("0")});
    EXPECT_EQ(noCard.status, 1);
    EXPECT_TRUE(noCard.err.contains("カードの読み込みに失敗しました。")) << noCard.err.toStdString();
}

} // namespace
