/*
 * Tests KeepDamagedFile, which copies a damaged file beside itself under a day-stamped ".damaged"
 * name, returns the copy's path (or an empty string) and reports through a Notifier. The fixture
 * installs a FixedClock so the day stamp is predictable, writes the file into a temporary folder
 * and records each warning in RecordingNotifier. The tests cover a missing or empty file, repeats
 * and numbering within one day and across days, a name already taken by a folder, and a copy that
 * cannot be made. Clock::install must be undone after each test, so SetUp and TearDown pair up.
 */
#include "core/base/Clock.h"
#include "core/base/Notifier.h"
#include "core/files/DamagedFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

constexpr qint64 kDay1 = 1797123600; // 2026-12-13 10:00 in Tokyo
// Exactly one day later, so the copy's stamp moves to the next day and numbering starts over
// without a "-n" suffix.
constexpr qint64 kDay2 = kDay1 + 86400;

// Keeps warnings in arrival order so a test can count them per call and check their text.
class RecordingNotifier : public Notifier
{
public:
    void warning(const QString &message) override { messages.append(message); }
    QStringList messages;
};

class DamagedFile : public testing::Test
{
protected:
    // Installed before every test so KeepDamagedFile stamps copies from this member's time and not
    // the real clock.
    void SetUp() override { Clock::install(&clock); }
    // Passing nullptr removes the pointer to this fixture's clock, which is destroyed with the
    // fixture.
    void TearDown() override { Clock::install(nullptr); }

    void write(const QByteArray &bytes)
    {
        QFile file(path);
        // A failed ASSERT here returns only from this helper, not from the calling test. WriteOnly
        // truncates, so each call replaces the whole content.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString &file)
    {
        QFile f(file);
        // A missing file reads as an empty array, so comparing a copy that was never made against
        // real bytes fails instead of crashing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    FixedClock clock{kDay1};
    QTemporaryDir dir;
    // Relies on dir being declared above path: members are built in declaration order, so dir
    // exists when filePath is called.
    const QString path = dir.filePath(QStringLiteral("Apply.hst"));
    RecordingNotifier notifier;
};

TEST_F(DamagedFile, NothingToKeepInAMissingOrEmptyFile)
{
    // No file at all: nothing is kept and no message is given.
    EXPECT_EQ(KeepDamagedFile(path, QStringLiteral("印刷履歴ファイル"), notifier), u"");
    write(QByteArray()); // an empty history is a valid file
    EXPECT_EQ(KeepDamagedFile(path, QStringLiteral("印刷履歴ファイル"), notifier), u"");
    EXPECT_TRUE(notifier.messages.isEmpty());
    // Only the original remains, so no empty copy was made.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Apply.hst")});
}

TEST_F(DamagedFile, EveryDamagedFileIsKeptAndTheMessageSaysWhere)
{
    const QString day1 = path + QStringLiteral(".20261213.damaged");
    const QString day1Second = path + QStringLiteral(".20261213-2.damaged");
    const QString day1Third = path + QStringLiteral(".20261213-3.damaged");
    const QString day2 = path + QStringLiteral(".20261214.damaged");
    struct Step
    {
        const char *what;
        QByteArray bytes;
        qint64 time;
        QString kept;
    };
    // Trace: the first bytes give the plain name; the same bytes again return that copy without
    // making another; new bytes the same day take "-2", then "-3"; on kDay2 the stamp changes and
    // the plain name is free again.
    const Step steps[] = {
        {"first damage", "first damage", kDay1, day1},
        {"the same file met again", "first damage", kDay1, day1},
        {"a second damage the same day", "second damage", kDay1, day1Second},
        {"a third one", "third damage", kDay1, day1Third},
        {"the next day", "third damage", kDay2, day2},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        write(step.bytes);
        // Set before the call, since the stamp is taken from the clock at the moment of the copy.
        clock.set(step.time);
        // Cleared so the size check below counts only this step's warning.
        notifier.messages.clear();
        EXPECT_EQ(KeepDamagedFile(path, QStringLiteral("印刷履歴ファイル"), notifier), step.kept);
        EXPECT_EQ(read(step.kept), step.bytes);
        EXPECT_EQ(read(path), step.bytes); // the file itself is left for the next save
        // One warning even when the existing copy is reused.
        ASSERT_EQ(notifier.messages.size(), 1);
        EXPECT_TRUE(notifier.messages[0].startsWith(QStringLiteral("印刷履歴ファイル")));
        // The path in the message uses the platform's separators, so the check converts step.kept
        // the same way.
        EXPECT_TRUE(notifier.messages[0].contains(QDir::toNativeSeparators(step.kept)));
    }
    // Nothing kept earlier was written over.
    EXPECT_EQ(read(day1), "first damage");
    EXPECT_EQ(read(day1Second), "second damage");
    // The original plus four copies: day1, day1Second, day1Third and day2.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

TEST_F(DamagedFile, ANameTakenByAFolderIsPassedOver)
{
    write("damage");
    // A folder holds the plain name, so the copy moves on to the "-2" name instead of failing.
    ASSERT_TRUE(QDir().mkdir(path + QStringLiteral(".20261213.damaged")));
    const QString kept = path + QStringLiteral(".20261213-2.damaged");
    EXPECT_EQ(KeepDamagedFile(path, QStringLiteral("印刷フォーマットファイル"), notifier), kept);
    EXPECT_EQ(read(kept), "damage");
}

TEST_F(DamagedFile, ACopyThatCannotBeMadeIsSaid)
{
    // A name at the file system's length limit leaves no room for the copy's suffix.
    const QString longPath = dir.filePath(QString(240, u'a') + QStringLiteral(".fmt"));
    {
        QFile file(longPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("damage");
    }
    // The name is 244 characters; the day stamp and ".damaged" add 17 more. On failure the result
    // is empty and the warning carries the fixed failure phrase checked below.
    EXPECT_EQ(KeepDamagedFile(longPath, QStringLiteral("印刷フォーマットファイル"), notifier), u"");
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages[0].contains(QStringLiteral("残すことができませんでした")));
}

} // namespace
