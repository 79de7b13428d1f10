// Processes that save are killed (SIGKILL) at random moments spread over a whole run, half of
// them in its last third where the saving happens. Every time the file must be the old one or the
// new one, complete; anything else beside it may only be a temporary of ours, and the next save
// that gets that far removes it. A print-history copy whose record was not written yet gets it
// back at the next history operation.
#include "TestFiles.h"
#include "core/document/ApplyHistoryFile.h"
#include "core/document/ClaimFile.h"
#include "core/files/SafeSaveFile.h"
#include "core/document/SystemSettingsStore.h"
#include "core/print/PrintFormatFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

using namespace kesora;
using kesora::test::readAll;
using kesora::test::writeAll;

namespace {

constexpr int kKills = 100;
constexpr int kEntries = 10000;
constexpr int kWaitMs = 120000; // generous: a loaded machine under the sanitizers

// The 10,000-entry claim, stored with its application date kept so that every save of it
// writes the same bytes.
QByteArray bigClaimBytes(const QString &scratch)
{
    ClaimData claim;
    claim.applicationDate = 1706680800;
    for (int n = 0; n < kEntries; ++n) {
        EntryPtr e = CreateEntry();
        e->dateTime = 1700000000 + 3600 * n;
        e->fare = 160 + n % 500;
        e->visitDestination = QStringLiteral("大阪支店 %1").arg(n);
        e->entryStation.stationName = QStringLiteral("東京");
        e->exitStation.stationName = QStringLiteral("新宿");
        claim.entries.append(e);
    }
    saveClaimFile(claim, scratch, true);
    return readAll(scratch);
}

bool isOurTemporary(const QString &name)
{
    const qsizetype mark = name.lastIndexOf(SafeSaveFile::kTemporaryMark);
    return mark > 0 && name.size() == mark + SafeSaveFile::kTemporaryMark.size() + 6;
}

// One kind of save: how to start it, how to put the old state back, and what may be found after.
struct SaveUnderTest
{
    QString program;
    QStringList arguments;
    QString folder;                                    ///< where the saved file and its temporaries live
    std::function<void()> restoreOld;                  ///< puts the old file back (never through a save)
    std::function<bool()> checkOldOrNew;               ///< the saved file is complete, old or new (true)
    std::function<bool(const QString &)> expectedFile; ///< a file that may lie in the folder
};

class KilledSaves : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SystemSettingsStore store(settingsFile());
        store.writeText(QStringLiteral("DefaultPath"), dir.path());
        ASSERT_TRUE(store.flush());
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        QDir(dir.path()).mkpath(QStringLiteral("save"));
        std::random_device seeder;
        seed = seeder();
        random.seed(seed);
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    QString settingsFile() const { return path(QStringLiteral("settings.ini")); }

    // Runs the save to its end; the run's length sets the range of the kill moments.
    std::chrono::microseconds runToEnd(const SaveUnderTest &save)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        process.start(save.program, save.arguments);
        EXPECT_TRUE(process.waitForFinished(kWaitMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
        return std::chrono::microseconds(timer.nsecsElapsed() / 1000);
    }

    QStringList unexpectedFiles(const SaveUnderTest &save, int *temporaries) const
    {
        QStringList unexpected;
        for (const QString &name : QDir(save.folder).entryList(QDir::Files | QDir::Hidden)) {
            if (isOurTemporary(name))
                ++*temporaries;
            else if (!save.expectedFile(name))
                unexpected.append(name);
        }
        return unexpected;
    }

    void killRepeatedly(const SaveUnderTest &save)
    {
        SCOPED_TRACE(testing::Message() << "random seed " << seed);
        save.restoreOld();
        const std::chrono::microseconds length = runToEnd(save);
        EXPECT_TRUE(save.checkOldOrNew());
        std::uniform_int_distribution<qint64> anyMoment(0, length.count());
        std::uniform_int_distribution<qint64> lateMoment(length.count() * 2 / 3, length.count());

        int killedOld = 0;
        int killedNew = 0;
        int leftTemporary = 0;
        for (int n = 0; n < kKills && !HasFatalFailure(); ++n) {
            SCOPED_TRACE(testing::Message() << "kill " << n);
            save.restoreOld();
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(save.program, save.arguments);
            ASSERT_TRUE(process.waitForStarted(kWaitMs));
            const qint64 moment = n % 2 ? anyMoment(random) : lateMoment(random);
            std::this_thread::sleep_for(std::chrono::microseconds(moment)); // the random moment, not a wait
            process.kill();
            ASSERT_TRUE(process.waitForFinished(kWaitMs));
            const bool killed = process.exitStatus() == QProcess::CrashExit;

            const bool isNew = save.checkOldOrNew();
            killedOld += killed && !isNew;
            killedNew += killed && isNew;
            int temporaries = 0;
            EXPECT_EQ(unexpectedFiles(save, &temporaries).join(u' ').toStdString(), "");
            leftTemporary += temporaries > 0;
        }
        // A save that runs to its end leaves nothing but its file, whatever earlier kills left.
        save.restoreOld();
        runToEnd(save);
        EXPECT_TRUE(save.checkOldOrNew());
        int temporaries = 0;
        EXPECT_EQ(unexpectedFiles(save, &temporaries).join(u' ').toStdString(), "");
        EXPECT_EQ(temporaries, 0);
        std::printf("%d runs: killed with the old file %d, killed with the new file %d, ran to the end %d; "
                    "%d left a temporary for the next save\n",
                    kKills, killedOld, killedNew, kKills - killedOld - killedNew, leftTemporary);
    }

    // A claim saved over itself: the file is byte for byte the old claim or the one a whole run
    // writes (a file equal to a complete one reads back as that one).
    SaveUnderTest claimSave(const QString &program, const QStringList &arguments, const QString &target)
    {
        const QByteArray oldBytes = bigClaimBytes(path(QStringLiteral("scratch.ent")));
        auto newBytes = std::make_shared<QByteArray>();
        SaveUnderTest save{program,
                           arguments,
                           QFileInfo(target).absolutePath(),
                           [=] { writeAll(target, oldBytes); },
                           nullptr,
                           [=](const QString &name) { return name == QFileInfo(target).fileName(); }};
        save.restoreOld();
        runToEnd(save);
        *newBytes = readAll(target);
        ClaimData claim;
        EXPECT_EQ(loadClaimFile(claim, target).info.version, 3);
        EXPECT_EQ(claim.entries.size(), kEntries + 1);
        EXPECT_NE(*newBytes, oldBytes);
        save.checkOldOrNew = [=] {
            const QByteArray now = readAll(target);
            EXPECT_TRUE(now == oldBytes || now == *newBytes) << "a claim of " << now.size() << " bytes";
            return now == *newBytes;
        };
        return save;
    }

    QTemporaryDir dir;
    QProcessEnvironment environment;
    unsigned seed = 0;
    std::mt19937 random;
};

TEST_F(KilledSaves, ClaimConvertedOverItselfOnTheCommandLine)
{
    const QString target = path(QStringLiteral("save/claim.ent"));
    writeAll(path(QStringLiteral("history.txt")), "16 01 00 00 2C 8F 01 01 01 02 E8 03 00 00 01 00\n");
    killRepeatedly(
        claimSave(QStringLiteral(KESORA_CLI_PATH),
                  {QStringLiteral("convert"), QStringLiteral("--history"), path(QStringLiteral("history.txt")),
                   QStringLiteral("--idm"), QStringLiteral("0102030405060708"), QStringLiteral("--claim"), target,
                   QStringLiteral("--out"), target, QStringLiteral("--db"), QStringLiteral("Driver=none")},
                  target));
}

TEST_F(KilledSaves, ClaimSavedByTheDocument)
{
    const QString target = path(QStringLiteral("save/claim.ent"));
    killRepeatedly(claimSave(QStringLiteral(KESORA_DOCUMENT_SAVE_PATH), {target}, target));
}

TEST_F(KilledSaves, PrintHistoryWithItsCopy)
{
    const QString claimFile = path(QStringLiteral("claim.ent"));
    writeAll(claimFile, bigClaimBytes(path(QStringLiteral("scratch.ent"))));
    const QString folder = path(QStringLiteral("ApplyHistory"));
    const QString historyFile = folder + QStringLiteral("/Apply.hst");
    SaveUnderTest save{
        QStringLiteral(KESORA_CLI_PATH),
        {QStringLiteral("history"), QStringLiteral("add"), claimFile, QStringLiteral("--settings"), settingsFile()},
        folder,
        nullptr,
        nullptr,
        nullptr};

    // The old state: a history of one print with its copy.
    runToEnd(save);
    const QByteArray oldHistory = readAll(historyFile);
    ApplyHistoryList oldList;
    ASSERT_TRUE(LoadApplyHistory(oldList, historyFile));
    ASSERT_EQ(oldList.size(), 1);
    const QString oldCopy = QFileInfo(oldList[0].copyPath).fileName();
    const QByteArray copyBytes = readAll(oldList[0].copyPath); // every copy of this claim is the same
    ClaimData copy;
    ASSERT_EQ(loadClaimFile(copy, oldList[0].copyPath).info.keepDate, 1);
    ASSERT_EQ(copy.entries.size(), kEntries);

    const QString settings = settingsFile();
    const auto isCopy = [=](const QString &name) {
        return name.startsWith(QStringLiteral("Apply")) && name.endsWith(QStringLiteral(".ent"));
    };
    save.restoreOld = [=] {
        writeAll(historyFile, oldHistory);
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            if (isCopy(name) && name != oldCopy)
                QFile::remove(QDir(folder).filePath(name));
        }
    };
    save.checkOldOrNew = [=] {
        ApplyHistoryList list;
        EXPECT_TRUE(LoadApplyHistory(list, historyFile));
        EXPECT_TRUE(list.size() == 1 || list.size() == 2) << list.size() << " records";
        if (list.isEmpty())
            return false;
        EXPECT_EQ(list[0], oldList[0]);
        if (list.size() == 2) {
            EXPECT_TRUE(QFileInfo::exists(list[1].copyPath)) << "the new record names a missing copy";
            EXPECT_EQ(list[1].claimTotal, oldList[0].claimTotal);
        }
        // A copy the history does not name yet (killed between the two files) is complete too.
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            if (isCopy(name)) {
                EXPECT_TRUE(readAll(QDir(folder).filePath(name)) == copyBytes) << qPrintable(name);
            }
        }
        // The next history operation leaves no copy without its record.
        QProcess next;
        next.start(QStringLiteral(KESORA_CLI_PATH),
                   {QStringLiteral("history"), QStringLiteral("list"), QStringLiteral("--settings"), settings});
        EXPECT_TRUE(next.waitForFinished(kWaitMs));
        EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().constData();
        ApplyHistoryList after;
        EXPECT_TRUE(LoadApplyHistory(after, historyFile));
        QStringList named;
        for (const ApplyHistoryRecord &record : after) {
            EXPECT_TRUE(QFileInfo::exists(record.copyPath)) << "a record names a missing copy";
            named.append(QFileInfo(record.copyPath).fileName());
        }
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            if (isCopy(name)) {
                EXPECT_TRUE(named.contains(name)) << "no record names the copy " << qPrintable(name);
            }
        }
        return list.size() == 2;
    };
    save.expectedFile = [=](const QString &name) { return name == u"Apply.hst" || isCopy(name); };
    killRepeatedly(save);
}

TEST_F(KilledSaves, PrintFormat)
{
    const QString target = path(QStringLiteral("save/Claim.fmt"));
    const QByteArray json = readAll(QStringLiteral(KESORA_DEFAULT_FORMAT));
    ASSERT_TRUE(json.contains("\"leftMargin\": 0,"));
    writeAll(path(QStringLiteral("old.json")), json);
    writeAll(path(QStringLiteral("new.json")), QByteArray(json).replace("\"leftMargin\": 0,", "\"leftMargin\": 15,"));

    const auto writeFormat = [&](const QString &from) {
        SaveUnderTest save{QStringLiteral(KESORA_CLI_PATH),
                           {QStringLiteral("format"), QStringLiteral("write"), from, target},
                           path(QStringLiteral("save")),
                           [] {},
                           [] { return true; },
                           [](const QString &) { return true; }};
        QFile::remove(target);
        runToEnd(save);
        return readAll(target);
    };
    const QByteArray oldBytes = writeFormat(path(QStringLiteral("old.json")));
    const QByteArray newBytes = writeFormat(path(QStringLiteral("new.json")));
    ASSERT_NE(oldBytes, newBytes);

    SaveUnderTest save{QStringLiteral(KESORA_CLI_PATH),
                       {QStringLiteral("format"), QStringLiteral("write"), path(QStringLiteral("new.json")), target},
                       path(QStringLiteral("save")),
                       [=] { writeAll(target, oldBytes); },
                       [=] {
                           PrintFormatHeader header;
                           ElementList elements;
                           EXPECT_TRUE(ReadFormatFile(target, header, elements));
                           EXPECT_EQ(header.leftMargin == 15 ? newBytes : oldBytes, readAll(target));
                           return header.leftMargin == 15;
                       },
                       [](const QString &name) { return name == u"Claim.fmt"; }};
    killRepeatedly(save);
}

} // namespace
