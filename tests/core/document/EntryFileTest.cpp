/*
 * Checks that a claim's entry list survives being written to and read back from the versioned
 * entry archive, byte by byte where the layout is fixed. A fixture installs a fixed clock so that
 * dates the reader takes from the current time are predictable. Its write and read helpers run
 * ClaimData::Write and ClaimData::Read against in-memory buffers. The tests cover the newest
 * header and entry layout, round trips, and reading the two older versions. They also cover
 * refusing damaged, truncated or over-long input without keeping any entries, and the file-level
 * save, load and preload functions in a temporary folder.
 */
#include "TestFiles.h"
#include "core/base/Clock.h"
#include "core/files/ArchiveReader.h"
#include "core/files/ArchiveWriter.h"
#include "core/document/ClaimData.h"
#include "core/document/ClaimFile.h"
#include "core/claim/ClaimPreload.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <iterator>

#include <gtest/gtest.h>

using namespace kesora;
using kesora::test::hex;

namespace {

// The fixed current time for the clock; kYesterday lies one day earlier, so a date written from it
// can be told apart from a date the reader took from the clock.
constexpr qint64 kNow = 1700000000;
constexpr qint64 kYesterday = kNow - 86400;

// Each test runs with Clock answering kNow; TearDown removes the clock again so later tests are
// not left with a fixed time.
class EntryFile : public testing::Test
{
protected:
    void SetUp() override { Clock::install(&clock); }
    void TearDown() override { Clock::install(nullptr); }

    // Serializes the claim into a fresh in-memory buffer and returns its bytes; historyCopy is
    // passed straight to Write, and the history-copy test shows what it changes.
    static QByteArray write(const ClaimData &claim, bool historyCopy = false)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ArchiveWriter writer(buffer);
        claim.Write(writer, historyCopy);
        return buffer.data();
    }

    // Takes the bytes by value because QBuffer reads from a non-const QByteArray; the returned
    // info tells which version was read and whether the date was kept.
    static EntryFileInfo read(ClaimData &claim, QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ArchiveReader reader(buffer);
        return claim.Read(reader);
    }

    // Builds an entry with every field off its default, with n folded into the claim flag, the
    // last card byte, time, balance, fare, serial and remarks, so entries made with different n
    // never compare equal. Example: n = 1 gives claim 1, fare 161, balance 999.
    static EntryPtr sampleEntry(int n)
    {
        EntryPtr e = CreateEntry();
        e->claim = std::uint8_t(n % 2);
        e->cardIdm = {0x01, 0x12, 0x23, 0x34, 0x45, 0x56, 0x67, std::uint8_t(n)};
        e->terminalKind = 22;
        e->processKind = 1;
        e->dateTime = kYesterday + n;
        e->balance = 1000 - n;
        e->fare = 160 + n;
        e->serial = -8388607 + n;
        e->regionByte = 0xC5;
        e->distance = 4321;
        e->bearing = 123.456f;
        e->visitDestination = QStringLiteral("本社");
        e->remarks = QStringLiteral("往復 %1").arg(n);
        e->entryStation = {1,
                           0xE3,
                           0x0C,
                           QStringLiteral("東京"),
                           QStringLiteral("山手"),
                           QStringLiteral("ＪＲ東"),
                           35.681236,
                           139.767125,
                           QStringLiteral("JY01")};
        e->exitStation = {1,
                          0xE3,
                          0x10,
                          QStringLiteral("新宿"),
                          QStringLiteral("山手"),
                          QStringLiteral("ＪＲ東"),
                          35.690921,
                          139.700258,
                          QStringLiteral("JY17")};
        return e;
    }

    // Installed in SetUp; any read that fills a date from the clock gets kNow.
    FixedClock clock{kNow};
};

TEST_F(EntryFile, Version3HeaderBytes)
{
    ClaimData claim;
    claim.applicationDate = kYesterday;
    claim.entries.append(CreateEntry());
    const QByteArray bytes = write(claim);

    // The file opens with four fixed bytes, then the marker as two-byte characters, low byte
    // first; the loop drops the terminating zero of the u-literal and relies on every marker
    // character being ASCII.
    QByteArray expected = hex("FFFEFF18");
    for (char16_t c : u"<## EntryInfoData V3 ##>")
        if (c)
            expected += char(c), expected += '\0';
    expected += hex("00000000 0A000080");
    const qint64 date = kYesterday;
    // The application date follows as the eight raw bytes of the 64-bit value, then an entry count
    // of one.
    expected += QByteArray(reinterpret_cast<const char *>(&date), 8);
    expected += hex("01000000");
    EXPECT_EQ(bytes.left(expected.size()), expected);
}

TEST_F(EntryFile, HandMadeEntryExactBytes)
{
    ClaimData claim;
    // With the date and entry time at zero every field holds its default, so the bytes after the
    // header can be spelled out in full.
    claim.applicationDate = 0;
    EntryPtr e = CreateEntry();
    e->dateTime = 0;
    claim.entries.append(e);
    const QByteArray station = hex("00 00000000 00000000 FFFEFF00 FFFEFF00 FFFEFF00"
                                   "0000000000000000 0000000000000000 FFFEFF00");
    const QByteArray entry = hex("01 0000000000000000 FF FF 0A000080 0000000000000000"
                                 "00000000 00000000 00000000 00000000 00000000 00000000"
                                 "FFFEFF00 FFFEFF00")
        + station + station;
    // Offset 52 skips the four leading bytes and the 24 marker characters of two bytes each,
    // leaving the header fields, the count and the single entry with its two stations.
    EXPECT_EQ(write(claim).mid(52), hex("00000000 0A000080 0000000000000000 01000000") + entry);
}

TEST_F(EntryFile, RoundTripKeepsEveryStoredField)
{
    ClaimData claim;
    for (int n = 0; n < 3; ++n)
        claim.entries.append(sampleEntry(n));
    const QByteArray bytes = write(claim);

    ClaimData back;
    const EntryFileInfo info = read(back, bytes);
    // A freshly written file reads back as version 3.
    EXPECT_EQ(info.version, 3);
    ASSERT_EQ(back.entries.size(), 3);
    for (int n = 0; n < 3; ++n) {
        Entry expected = *claim.entries[n];
        expected.paymentKind = expected.passageKind = 0; // never stored
        EXPECT_EQ(*back.entries[n], expected) << n;
    }
    EXPECT_EQ(write(back), bytes); // bit for bit, the float included
}

TEST_F(EntryFile, ApplicationDateKeptOnlyInHistoryCopies)
{
    ClaimData claim;
    claim.applicationDate = kYesterday;
    for (int n = 0; n < 3; ++n)
        claim.entries.append(sampleEntry(n)); // claims 0, 1, 0

    ClaimData user;
    // A file saved as the user's own claim does not keep its date: keepDate is 0 and the reader
    // takes the date from the clock, here kNow.
    EXPECT_EQ(read(user, write(claim)).keepDate, 0);
    EXPECT_EQ(user.applicationDate, kNow);

    ClaimData copy;
    const EntryFileInfo info = read(copy, write(claim, true));
    // A history copy keeps both the flag and the date; the entry that survives is n = 1, whose
    // fare is 160 + 1 = 161.
    EXPECT_EQ(info.keepDate, 1);
    EXPECT_EQ(copy.applicationDate, kYesterday);
    ASSERT_EQ(copy.entries.size(), 1); // only the claimed entry
    EXPECT_EQ(copy.entries[0]->fare, 161);
}

// Older versions, written field by field as the versions define them.
QByteArray olderFile(int version)
{
    // Mirrors the fields in order: version 2 adds distance and bearing after the four integers,
    // and a latitude and longitude per station; neither version has a station number. The entry
    // count after the date is one.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ArchiveWriter w(buffer);
    w.writeText(version == 1 ? QStringLiteral("<## EntryInfoData ##>") : QStringLiteral("<## EntryInfoData V2 ##>"));
    w.writeInt(0);
    w.writeUInt32(1356966000); // the older 4-byte time form
    w.writeInt(1);
    w.writeByte(0);
    w.writeBytes(hex("0102030405060708"));
    w.writeByte(22);
    w.writeByte(1);
    w.writeTime(1356966000);
    // Four integers; the reader takes the second as the fare, which the test checks against 160.
    for (int v : {830, 160, 300, 0xC5})
        w.writeInt(v);
    if (version >= 2) {
        w.writeInt(6000);
        w.writeFloat(270.5f);
    }
    w.writeBytes(hex("04 967B8ED0")); // "本社" as an untagged code page 932 text
    w.writeText(QString());
    for (const char *name : {"東京", "新宿"}) {
        // Each station gets area code 3, so the test can see it read back.
        w.writeByte(3);
        w.writeInt(0xE3);
        w.writeInt(0x0C);
        w.writeText(QString::fromUtf8(name));
        w.writeText(QStringLiteral("山手"));
        w.writeText(QStringLiteral("ＪＲ東"));
        if (version >= 2) {
            w.writeDouble(35.5);
            w.writeDouble(139.5);
        }
    }
    return buffer.data();
}

TEST_F(EntryFile, ReadsOlderVersions)
{
    for (int version : {1, 2}) {
        ClaimData claim;
        ASSERT_EQ(read(claim, olderFile(version)).version, version);
        ASSERT_EQ(claim.entries.size(), 1);
        const Entry &e = *claim.entries[0];
        EXPECT_EQ(e.claim, 0);
        // The last of the eight card bytes written was 08.
        EXPECT_EQ(e.cardIdm[7], 0x08);
        EXPECT_EQ(e.fare, 160);
        EXPECT_EQ(e.visitDestination, QStringLiteral("本社"));
        EXPECT_EQ(e.exitStation.stationName, QStringLiteral("新宿"));
        EXPECT_EQ(e.exitStation.areaCode, 3);
        // Older versions carry no station number, and version 1 has no distance, bearing or
        // coordinates, so these stay at their zero defaults.
        EXPECT_TRUE(e.entryStation.stationNumber.isEmpty());
        EXPECT_EQ(e.distance, version == 1 ? 0 : 6000);
        EXPECT_EQ(e.bearing, version == 1 ? 0.0f : 270.5f);
        EXPECT_EQ(e.exitStation.longitude, version == 1 ? 0.0 : 139.5);

        ClaimData again; // saving converts to the newest version
        EXPECT_EQ(read(again, write(claim)).version, 3);
        EXPECT_EQ(*again.entries[0], e);
    }
}

TEST_F(EntryFile, BadInputLeavesAnEmptyClaim)
{
    ClaimData good;
    good.entries.append(sampleEntry(1));
    const QByteArray bytes = write(good);

    QByteArray v4 = bytes;
    // Index 4 + 2 * 19 skips the four leading bytes and the 19 two-byte marker characters before
    // the version digit.
    v4[4 + 2 * 19] = '4'; // "V3" becomes "V4"
    // The four bytes at offset 68 (52 marker bytes plus the 16 bytes of fields before the count)
    // are the entry count; a huge count makes the reader run out of data long before it is
    // reached.
    QByteArray hugeCount = bytes.left(68) + hex("FFFFFF7F") + bytes.mid(72);

    struct Case
    {
        const char *name;
        QByteArray data;
        ArchiveCause cause;
    } cases[] = {
        {"empty", QByteArray(), ArchiveCause::EndOfFile},
        {"v4 header", v4, ArchiveCause::BadIndex},
        {"not an entry file", QByteArray("hello world, this is text"), ArchiveCause::EndOfFile},
        {"huge count", hugeCount, ArchiveCause::EndOfFile},
        {"cut in the last text", bytes.left(bytes.size() - 1), ArchiveCause::EndOfFile},
    };
    // Each case starts from a claim that already holds an entry, so the checks show that a failed
    // read clears it and resets the date to the clock's kNow instead of leaving partial results.
    for (const Case &c : cases) {
        ClaimData claim;
        claim.entries.append(sampleEntry(2));
        try {
            read(claim, c.data);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const ArchiveException &e) {
            EXPECT_EQ(e.cause(), c.cause) << c.name;
        }
        EXPECT_TRUE(claim.entries.isEmpty()) << c.name;
        EXPECT_EQ(claim.applicationDate, kNow) << c.name;
    }

    // Every truncation fails cleanly.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        ClaimData claim;
        EXPECT_THROW(read(claim, bytes.left(n)), ArchiveException) << n;
        EXPECT_TRUE(claim.entries.isEmpty());
    }
}

TEST_F(EntryFile, TextsLongerThanTheTwoByteLengthCarriesAreRefused)
{
    // Every text field of an entry; each gets the longest text an entry holds, then one more.
    const std::function<QString &(Entry &)> fields[] = {
        [](Entry &e) -> QString & { return e.visitDestination; },
        [](Entry &e) -> QString & { return e.remarks; },
        [](Entry &e) -> QString & { return e.entryStation.stationName; },
        [](Entry &e) -> QString & { return e.entryStation.lineName; },
        [](Entry &e) -> QString & { return e.exitStation.companyName; },
        [](Entry &e) -> QString & { return e.exitStation.stationNumber; },
    };
    // The longest text the test expects any one field to carry; one character more is refused both
    // on reading and on writing.
    constexpr qsizetype kLongest = 0xFFFD;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        ClaimData claim;
        claim.entries.append(sampleEntry(1));
        // text refers into the claim's first entry, so assigning to it changes what write stores.
        QString &text = fields[i](*claim.entries.first());
        text = QString(kLongest, u'長');
        ClaimData read1;
        read(read1, write(claim));
        EXPECT_EQ(fields[i](*read1.entries.first()).size(), kLongest) << i;

        // A file holding a longer text (written as another program would): refused, nothing kept.
        text = QStringLiteral("#");
        const QByteArray marker = hex("FFFEFF01 2300");
        QBuffer longer;
        longer.open(QIODevice::WriteOnly);
        ArchiveWriter(longer).writeText(QString(kLongest + 1, u'長'));
        QByteArray bytes = write(claim);
        // The marker must occur exactly once, so the replacement hits only the field under test.
        ASSERT_EQ(bytes.count(marker), 1) << i;
        bytes.replace(marker, longer.data());
        ClaimData refused;
        try {
            read(refused, bytes);
            ADD_FAILURE() << i << ": no failure";
        } catch (const ArchiveException &e) {
            EXPECT_EQ(e.cause(), ArchiveCause::BadIndex) << i;
        }
        EXPECT_TRUE(refused.entries.isEmpty()) << i;

        // Nor is a claim with one written: the file would not open again.
        text = QString(kLongest + 1, u'長');
        EXPECT_THROW(write(claim), ArchiveException) << i;
    }
}

TEST_F(EntryFile, ZeroOrNegativeCountIsAnEmptyClaim)
{
    ClaimData good;
    good.entries.append(sampleEntry(1));
    const QByteArray bytes = write(good);
    for (const char *count : {"00000000", "FFFFFFFF"}) {
        ClaimData claim;
        // The file ends right after the count; a count of zero or minus one reads no entries and
        // needs no more bytes, so nothing is thrown.
        EXPECT_NO_THROW(read(claim, bytes.left(68) + hex(count)));
        EXPECT_TRUE(claim.entries.isEmpty());
    }
}

TEST_F(EntryFile, SavingNeverDestroysThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("claim.ent"));
    ClaimData claim;
    claim.entries.append(sampleEntry(1));
    saveClaimFile(claim, path);
    const QByteArray before = test::readAll(path);

    ClaimData empty;
    // An empty claim is not saved: the call reports failure and the earlier file stays byte for
    // byte.
    EXPECT_FALSE(saveClaimFile(empty, path));
    EXPECT_EQ(test::readAll(path), before);

    // A folder that cannot take the temporary file: the old file stays as it was.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(dir.path()).isWritable()) { // root may write anyway
        claim.entries.append(sampleEntry(2));
        const ClaimFileResult saved = saveClaimFile(claim, path);
        EXPECT_FALSE(saved) << "saved into a read-only folder";
        // A folder that refuses the temporary file is reported as a file error.
        EXPECT_EQ(saved.cause, ArchiveCause::FileError);
        EXPECT_EQ(test::readAll(path), before);
    }
    // Write permission is restored so the load below works and QTemporaryDir can remove the
    // folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ClaimData back;
    loadClaimFile(back, path);
    EXPECT_EQ(back.entries.size(), 1);
    // A missing file is reported as a file error.
    EXPECT_EQ(loadClaimFile(back, dir.filePath(QStringLiteral("missing.ent"))).cause, ArchiveCause::FileError);
}

TEST_F(EntryFile, APreloadedClaimIsWhatLoadingWouldHaveGiven)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("claim.ent"));
    ClaimData claim;
    for (int i = 1; i <= 3; ++i)
        claim.entries.append(sampleEntry(i));
    ASSERT_TRUE(saveClaimFile(claim, good));
    const QString damaged = dir.filePath(QStringLiteral("damaged.ent"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first 80 bytes hold the header, the count and only part of the first entry, so loading
    // it fails.
    file.write(test::readAll(good).left(80));
    file.close();
    const QString missing = dir.filePath(QStringLiteral("missing.ent"));

    for (const QString &path : {good, damaged, missing}) {
        ClaimData loaded;
        const ClaimFileResult direct = loadClaimFile(loaded, path);
        ClaimPreload preload(path);
        // isFor matches paths after normalising them, so a path with a '/./' step still names the
        // same file, while another file in the folder does not.
        EXPECT_TRUE(preload.isFor(dir.path() + QStringLiteral("/./") + QFileInfo(path).fileName()));
        EXPECT_FALSE(preload.isFor(dir.filePath(QStringLiteral("other.ent"))));
        ClaimData taken;
        taken.entries.append(sampleEntry(9)); // replaced, as loading replaces
        const ClaimFileResult result = preload.takeInto(taken);
        // The result is handed over once; after takeInto the preload no longer answers for its
        // path.
        EXPECT_FALSE(preload.isFor(path)) << "taken twice";
        EXPECT_EQ(result.ok, direct.ok) << path.toStdString();
        EXPECT_EQ(result.cause, direct.cause) << path.toStdString();
        // Success is compared through the written bytes, which cover every stored field; a failure
        // must leave the target as empty as a failed direct load does.
        if (direct)
            EXPECT_EQ(write(taken), write(loaded));
        else
            EXPECT_TRUE(taken.entries.isEmpty()) << path.toStdString();
    }
    ClaimPreload untaken(good); // destroyed while perhaps still reading
}

} // namespace
