#include "base/Clock.h"
#include "base/Notifier.h"
#include "document/DamagedFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

constexpr qint64 kDay1 = 1797123600; // 2026-12-13 10:00 in Tokyo
constexpr qint64 kDay2 = kDay1 + 86400;

class RecordingNotifier : public Notifier
{
public:
    void warning(const QString &message) override { messages.append(message); }
    QStringList messages;
};

class DamagedFile : public testing::Test
{
protected:
    void SetUp() override { Clock::install(&clock); }
    void TearDown() override { Clock::install(nullptr); }

    void write(const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    FixedClock clock{kDay1};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Apply.hst"));
    RecordingNotifier notifier;
};

TEST_F(DamagedFile, NothingToKeepInAMissingOrEmptyFile)
{
    EXPECT_EQ(KeepDamagedFile(path, QStringLiteral("印刷履歴ファイル"), notifier), u"");
    write(QByteArray()); // an empty history is a valid file
    EXPECT_EQ(KeepDamagedFile(path, QStringLiteral("印刷履歴ファイル"), notifier), u"");
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Apply.hst")});
}

TEST_F(DamagedFile, OneCopyADayAndAMessageEachTime)
{
    write("first damage");
    const QString today = path + QStringLiteral(".20261213.damaged");
    EXPECT_EQ(KeepDamagedFile(path, QStringLiteral("印刷履歴ファイル"), notifier), today);
    EXPECT_EQ(read(today), "first damage");
    EXPECT_EQ(read(path), "first damage"); // the file itself is left for the next save
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages[0].startsWith(QStringLiteral("印刷履歴ファイル")));
    EXPECT_TRUE(notifier.messages[0].contains(QDir::toNativeSeparators(today)));

    write("second damage");
    EXPECT_EQ(KeepDamagedFile(path, QStringLiteral("印刷履歴ファイル"), notifier), today);
    EXPECT_EQ(read(today), "first damage");
    EXPECT_EQ(notifier.messages.size(), 2);

    clock.set(kDay2);
    const QString tomorrow = path + QStringLiteral(".20261214.damaged");
    EXPECT_EQ(KeepDamagedFile(path, QStringLiteral("印刷履歴ファイル"), notifier), tomorrow);
    EXPECT_EQ(read(tomorrow), "second damage");
}

TEST_F(DamagedFile, ACopyThatCannotBeMadeIsSaid)
{
    write("damage");
    ASSERT_TRUE(QDir().mkdir(path + QStringLiteral(".20261213.damaged"))); // the name is taken
    EXPECT_EQ(KeepDamagedFile(path, QStringLiteral("印刷フォーマットファイル"), notifier), u"");
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages[0].contains(QStringLiteral("残すことができませんでした")));
}

} // namespace
