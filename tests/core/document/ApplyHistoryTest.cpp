#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "core/base/Clock.h"
#include "core/document/AppSettings.h"
#include "core/document/ApplyCopy.h"
#include "core/document/ApplyHistoryFile.h"
#include "core/document/ApplyHistoryStart.h"
#include "core/base/Notifier.h"
#include "core/document/ClaimFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace kesora;
using kesora::test::hex;
using kesora::test::readAll;
using kesora::test::writeAll;

namespace {

constexpr qint64 kNow = 1700000000;     // 2023-11-15 07:13:20 in Tokyo
constexpr qint64 kApplied = 1706680800; // 2024-01-31 15:00 in Tokyo

QByteArray le32(qint32 v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 4);
}

QByteArray le64(qint64 v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 8);
}

// A text as the archive writes it: tag, one-byte length, UTF-16LE.
QByteArray text(const QString &s)
{
    QByteArray bytes = hex("FFFEFF") + char(s.size());
    for (const QChar c : s)
        bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
    return bytes;
}

QByteArray header()
{
    return text(QStringLiteral("<## ApplyHistoryInfo ##>"));
}

QByteArray recordBytes(qint64 date, qint32 total, const QString &path)
{
    return hex("0A000080") + le64(date) + le32(total) + text(path);
}

class ApplyHistory : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock::install(&clock);
        settings.DefaultPath = base.path();
    }
    void TearDown() override { Clock::install(nullptr); }

    QString historyFolder() const { return base.path() + QStringLiteral("/ApplyHistory"); }
    QString historyFile() const { return historyFolder() + QStringLiteral("/Apply.hst"); }

    static ClaimData claimOf(std::initializer_list<std::pair<int, int>> claimAndFare)
    {
        ClaimData claim;
        claim.applicationDate = kApplied;
        for (const auto &[claimed, fare] : claimAndFare) {
            EntryPtr e = CreateEntry();
            e->claim = std::uint8_t(claimed);
            e->fare = fare;
            claim.entries.append(e);
        }
        return claim;
    }

    FixedClock clock{kNow};
    QTemporaryDir base;
    AppSettings settings;
};

TEST_F(ApplyHistory, WrittenBytesFollowTheLayoutAndReadBack)
{
    const ApplyHistoryList list{{kApplied, 500, QStringLiteral("/h/Apply240131-150000.ent")},
                                {-1, -20, QStringLiteral("申請の写し.ent")}};
    ASSERT_TRUE(SaveApplyHistory(list, settings));
    const QByteArray expected
        = header() + le32(2) + recordBytes(kApplied, 500, list[0].copyPath) + recordBytes(-1, -20, list[1].copyPath);
    EXPECT_EQ(readAll(historyFile()), expected);

    ApplyHistoryList back{{1, 2, QStringLiteral("stale")}};
    ASSERT_TRUE(LoadApplyHistory(back, historyFile()));
    EXPECT_EQ(back, list);
}

TEST_F(ApplyHistory, EmptyHistoryIsAFileOfLengthZero)
{
    const ApplyHistoryList one{{kApplied, 1, QStringLiteral("a.ent")}};
    ASSERT_TRUE(SaveApplyHistory(one, settings));

    QString error = QStringLiteral("unset");
    EXPECT_FALSE(SaveApplyHistory({}, settings, &error)); // no records written...
    EXPECT_TRUE(error.isEmpty());                         // ...but no failure either
    ASSERT_TRUE(QFileInfo::exists(historyFile()));
    EXPECT_EQ(QFileInfo(historyFile()).size(), 0);

    ApplyHistoryList back = one;
    EXPECT_FALSE(LoadApplyHistory(back, historyFile()));
    EXPECT_TRUE(back.isEmpty());
}

TEST_F(ApplyHistory, HandBuiltFilesLoad)
{
    const QString path = QDir(base.path()).filePath(QStringLiteral("Apply.hst"));
    const ApplyHistoryRecord record{kApplied, 1200, QStringLiteral("C:\\x\\Apply.ent")};
    const QByteArray good = header() + le32(1) + recordBytes(kApplied, 1200, record.copyPath);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool ok;
        qsizetype count;
    };
    const Case cases[] = {
        {"one record", good, true, 1},
        {"count zero", header() + le32(0), true, 0},
        {"negative count", header() + le32(-3), true, 0},
        {"older 4-byte time", header() + le32(1) + le32(qint32(kApplied)) + le32(1200) + text(record.copyPath), true,
         1},
        {"bytes after the records", good + "junk", true, 1},
        {"empty file", {}, false, 0},
        {"foreign header", text(QStringLiteral("<## EntryInfoData V3 ##>")) + le32(0), false, 0},
        {"cut inside a record", good.left(good.size() - 3), false, 0},
        {"count beyond the records", header() + le32(0x7FFFFFFF) + recordBytes(kApplied, 1, {}), false, 0},
    };
    for (const Case &c : cases) {
        writeAll(path, c.bytes);
        ApplyHistoryList list{{1, 2, QStringLiteral("stale")}};
        EXPECT_EQ(LoadApplyHistory(list, path), c.ok) << c.name;
        ASSERT_EQ(list.size(), c.count) << c.name;
        if (c.count == 1) {
            EXPECT_EQ(list[0], record) << c.name;
        }
    }

    ApplyHistoryList untouched{{1, 2, QStringLiteral("kept")}};
    EXPECT_FALSE(LoadApplyHistory(untouched, path + QStringLiteral(".missing")));
    EXPECT_EQ(untouched.size(), 1); // a file that cannot be opened changes nothing
}

TEST_F(ApplyHistory, FailedSaveReportsAndKeepsThePreviousFile)
{
    if (!kesora::test::FileSizeLimit::supported())
        GTEST_SKIP() << "no file-size limits here";
    ASSERT_TRUE(SaveApplyHistory({{kApplied, 1, QStringLiteral("a.ent")}}, settings));
    const QByteArray before = readAll(historyFile());
    ApplyHistoryList longer;
    for (int i = 0; i < 20; ++i)
        longer.append({kApplied, i, QStringLiteral("copy%1.ent").arg(i)});
    QString error;
    {
        kesora::test::FileSizeLimit diskFull(before.size() + 10);
        EXPECT_FALSE(SaveApplyHistory(longer, settings, &error));
        // A copy that cannot be written whole gives no record.
        EXPECT_FALSE(SaveApplyCopy(claimOf({{1, 100}, {1, 200}}), 300, longer, settings));
        EXPECT_EQ(longer.size(), 20);
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(historyFile()), before);
    EXPECT_EQ(QDir(historyFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Apply.hst")});
}

TEST_F(ApplyHistory, PrintKeepsClaimedEntriesAndRecordsTheTotal)
{
    const ClaimData claim = claimOf({{1, 200}, {0, 1000}, {1, 300}});
    ApplyHistoryList list;
    ASSERT_TRUE(SaveApplyCopy(claim, qint32(claim.ClaimTotal()), list, settings));

    // A fresh account: the folder, the history file and one copy appear.
    const QString copy = historyFolder() + QStringLiteral("/Apply231115-071320.ent");
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0], (ApplyHistoryRecord{kApplied, 500, copy}));
    ApplyHistoryList stored;
    ASSERT_TRUE(LoadApplyHistory(stored, historyFile()));
    EXPECT_EQ(stored, list);

    ClaimData kept;
    const EntryFileInfo info = loadClaimFile(kept, copy).info;
    EXPECT_EQ(info.keepDate, 1);
    EXPECT_EQ(kept.applicationDate, kApplied);
    ASSERT_EQ(kept.entries.size(), 2);
    EXPECT_EQ(kept.entries[0]->fare, 200);
    EXPECT_EQ(kept.entries[1]->fare, 300);

    // A second print within the same second must not replace the first copy.
    ASSERT_TRUE(SaveApplyCopy(claimOf({{1, 80}}), 80, list, settings));
    ASSERT_EQ(list.size(), 2);
    EXPECT_NE(list[1].copyPath, copy);
    EXPECT_EQ(loadClaimFile(kept, copy).info.keepDate, 1);
    EXPECT_EQ(kept.entries.size(), 2);

    // An empty claim gives no copy and no record.
    EXPECT_FALSE(SaveApplyCopy(ClaimData(), 0, list, settings));
    EXPECT_EQ(list.size(), 2);
}

TEST_F(ApplyHistory, DeletionRemovesOnlyCopiesInsideTheHistoryFolder)
{
    ApplyHistoryList list;
    ASSERT_TRUE(SaveApplyCopy(claimOf({{1, 100}}), 100, list, settings));
    const QString inside = list[0].copyPath;

    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("Mine.ent"));
    writeAll(outside, "precious");
    const QString link = historyFolder() + QStringLiteral("/Link.ent");
    ASSERT_TRUE(QFile::link(outside, link));
    const QString climbing = historyFolder() + QStringLiteral("/../") + QDir(base.path()).relativeFilePath(outside);
    struct Case
    {
        const char *name;
        QString copyPath;
        bool deleted;
    };
    const Case refused[] = {
        {"absolute path elsewhere", outside, false},
        {"climbs out with ..", climbing, false},
        {"link inside pointing out", link, false},
        {"the history file itself", historyFile(), false},
        {"missing copy", historyFolder() + QStringLiteral("/Gone.ent"), false},
    };
    QStringList stillThere;
    for (const Case &c : refused) {
        list.append({kApplied, 1, c.copyPath});
        if (QFileInfo::exists(c.copyPath))
            stillThere.append(c.copyPath);
    }
    ASSERT_EQ(stillThere.size(), 4); // all but the missing one

    const ApplyRecordDeletion deletion = DeleteApplyRecords(list, list, settings);
    EXPECT_EQ(deletion.recordsDeleted, 6);
    EXPECT_EQ(deletion.copiesDeleted, 1);
    EXPECT_EQ(deletion.copiesRefused, stillThere);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(inside));
    EXPECT_EQ(readAll(outside), "precious");
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // Deleting everything and saving leaves an empty history file for the next start.
    SaveApplyHistory(list, settings);
    EXPECT_EQ(QFileInfo(historyFile()).size(), 0);
}

TEST_F(ApplyHistory, MarkedRecordsNoLongerListedAreSkipped)
{
    ApplyHistoryList list{{kApplied, 1, QStringLiteral("a.ent")}, {kApplied, 2, QStringLiteral("b.ent")}};
    const ApplyRecordDeletion deletion
        = DeleteApplyRecords(list, {list[1], {kApplied, 9, QStringLiteral("z.ent")}, list[1]}, settings);
    EXPECT_EQ(deletion.recordsDeleted, 1);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].claimTotal, 1);
}

TEST_F(ApplyHistory, ATotalARecordCannotHoldIsRefusedNotClamped)
{
    ClaimData claim = claimOf({{1, std::numeric_limits<qint32>::max()}, {1, 1}});
    ASSERT_EQ(claim.ClaimTotal(), qint64(std::numeric_limits<qint32>::max()) + 1);
    ApplyHistoryList list;
    QString error;
    EXPECT_FALSE(SaveApplyCopy(claim, claim.ClaimTotal(), list, settings, &error));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("2,147,483,648"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("2,147,483,647"))) << error.toStdString();
    EXPECT_TRUE(QDir(historyFolder()).entryList(QDir::Files).isEmpty()); // no copy without its record

    // The largest total a record holds is still recorded as it is.
    claim = claimOf({{1, std::numeric_limits<qint32>::max()}});
    ASSERT_TRUE(SaveApplyCopy(claim, claim.ClaimTotal(), list, settings, &error));
    EXPECT_EQ(list.value(0).claimTotal, std::numeric_limits<qint32>::max());
}

// The history lives in the folder the settings name, or nowhere: never in the process's
// current folder.
TEST_F(ApplyHistory, AMissingHistoryFolderIsMadeWholeOrTheWriteFails)
{
    QTemporaryDir current;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    struct Restore
    {
        QString path;
        ~Restore() { QDir::setCurrent(path); }
    } restore{before};

    settings.DefaultPath = base.filePath(QStringLiteral("share/ケソラ")); // the share's folder is not there yet
    ApplyHistoryList list;
    QString error;
    ASSERT_TRUE(SaveApplyCopy(claimOf({{1, 100}}), 100, list, settings, &error)) << error.toStdString();
    const QString made = settings.DefaultPath + QStringLiteral("/ApplyHistory");
    EXPECT_EQ(QFileInfo(list.value(0).copyPath).absolutePath(), made);
    EXPECT_TRUE(QFileInfo::exists(made + QStringLiteral("/Apply.hst")));

    writeAll(base.filePath(QStringLiteral("a file")), "not a folder");
    settings.DefaultPath = base.filePath(QStringLiteral("a file/ケソラ")); // cannot be made
    list.clear();
    error.clear();
    EXPECT_FALSE(SaveApplyCopy(claimOf({{1, 100}}), 100, list, settings, &error));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(settings.DefaultPath + QStringLiteral("/ApplyHistory"))))
        << error.toStdString();
    error.clear();
    EXPECT_FALSE(SaveApplyHistory({{kApplied, 1, QStringLiteral("a.ent")}}, settings, &error));
    EXPECT_FALSE(error.isEmpty());
    ApplyHistoryList untouched{{kApplied, 1, QStringLiteral("kept")}};
    SilentNotifier silent;
    EXPECT_EQ(StartApplyHistory(untouched, settings, silent), ApplyHistoryState::NoFolder);
    EXPECT_EQ(untouched.size(), 1);
    EXPECT_TRUE(QDir(current.path()).isEmpty());
}

TEST_F(ApplyHistory, CopiesNoRecordNamesGetTheirRecordsBack)
{
    ApplyHistoryList list;
    ASSERT_TRUE(SaveApplyCopy(claimOf({{1, 100}}), 100, list, settings));
    const ApplyHistoryRecord recorded = list[0];
    // Copies whose records never reached the history (prints stopped in between), made later.
    clock.set(kNow + 60);
    ApplyHistoryList lostRecords;
    ASSERT_TRUE(SaveApplyCopy(claimOf({{1, 200}, {1, 300}}), 500, lostRecords, settings));
    ASSERT_TRUE(SaveApplyCopy(claimOf({{1, 40}}), 40, lostRecords, settings)); // same second: "-2"
    ASSERT_EQ(lostRecords.size(), 2);
    ASSERT_TRUE(lostRecords[1].copyPath.endsWith(QStringLiteral("-2.ent")));
    // Files that are not copies of ours stay unrecorded.
    ClaimData plain = claimOf({{1, 7}});
    saveClaimFile(plain, historyFolder() + QStringLiteral("/Apply231115-080000.ent")); // no history copy
    writeAll(historyFolder() + QStringLiteral("/Apply231115-090000.ent"), "damaged");
    saveClaimFile(plain, historyFolder() + QStringLiteral("/Mine.ent"), true);
    ASSERT_TRUE(SaveApplyHistory(list, settings));

    EXPECT_EQ(AdoptUnrecordedCopies(list, settings), 2);
    EXPECT_EQ(list,
              (ApplyHistoryList{
                  recorded, {kApplied, 500, lostRecords[0].copyPath}, {kApplied, 40, lostRecords[1].copyPath}}));
    EXPECT_EQ(AdoptUnrecordedCopies(list, settings), 0); // named now

    // A history whose folder was moved names its copies by their old paths: still named.
    ApplyHistoryList moved = list;
    for (ApplyHistoryRecord &record : moved)
        record.copyPath = QStringLiteral("/old/share/ApplyHistory/") + QFileInfo(record.copyPath).fileName();
    EXPECT_EQ(AdoptUnrecordedCopies(moved, settings), 0);
}

TEST_F(ApplyHistory, StartingKeepsADamagedHistoryAsideAndSavesAdoptedRecordsOnlyOverAGoodOne)
{
    ApplyHistoryList lost;
    ASSERT_TRUE(SaveApplyCopy(claimOf({{1, 100}}), 100, lost, settings)); // also writes the history
    SilentNotifier silent;

    writeAll(historyFile(), QByteArray()); // an empty history: the copy is orphaned
    ApplyHistoryList list;
    EXPECT_EQ(StartApplyHistory(list, settings, silent), ApplyHistoryState::Read);
    EXPECT_EQ(list, lost);
    ApplyHistoryList stored;
    ASSERT_TRUE(LoadApplyHistory(stored, historyFile()));
    EXPECT_EQ(stored, lost); // saved at once

    writeAll(historyFile(), "damaged");
    list.clear();
    EXPECT_EQ(StartApplyHistory(list, settings, silent), ApplyHistoryState::Damaged);
    EXPECT_EQ(list, lost);                        // rebuilt in memory...
    EXPECT_EQ(readAll(historyFile()), "damaged"); // ...but nothing written over the file yet
    EXPECT_EQ(readAll(historyFile() + QStringLiteral(".20231115.damaged")), "damaged");

    settings.DefaultPath = historyFile() + QStringLiteral("/below a file");
    EXPECT_EQ(StartApplyHistory(list, settings, silent), ApplyHistoryState::NoFolder);
}

TEST_F(ApplyHistory, CopyFactsComeFromTheCopysNameAndHead)
{
    ApplyHistoryList list;
    ASSERT_TRUE(SaveApplyCopy(claimOf({{1, 1}, {0, 2}, {1, 3}, {1, 4}}), 8, list, settings));
    ApplyCopyFacts facts = ReadApplyCopyFacts(list[0].copyPath);
    EXPECT_TRUE(facts.knownTime);
    EXPECT_EQ(facts.printedAt, kNow);
    EXPECT_EQ(facts.entryCount, 3); // the claimed entries the copy holds

    facts = ReadApplyCopyFacts(historyFolder() + QStringLiteral("/Apply240131-153000-3.ent")); // gone
    EXPECT_TRUE(facts.knownTime);
    EXPECT_EQ(facts.printedAt, kApplied + 30 * 60);
    EXPECT_EQ(facts.entryCount, -1);

    writeAll(base.filePath(QStringLiteral("mine.ent")), "not an entry file");
    facts = ReadApplyCopyFacts(base.filePath(QStringLiteral("mine.ent")));
    EXPECT_FALSE(facts.knownTime);
    EXPECT_EQ(facts.entryCount, -1);
}

} // namespace
