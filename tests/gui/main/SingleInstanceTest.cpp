/*
 * Checks the lock file that lets only one copy run. A helper process (KESORA_LOCK_HOLDER) takes
 * the lock and reports on its output, this process and a second helper are refused while it lives,
 * and the lock is free again once the first helper is killed.
 */
#include "gui/main/SingleInstance.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;

TEST(SingleInstance, SecondProcessIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("kesora.lock"));
    QProcess first;
    first.start(QStringLiteral(KESORA_LOCK_HOLDER), {lock});
    // Waits up to ten seconds for the first line, so the lock is held before anything else tries
    // it.
    ASSERT_TRUE(first.waitForReadyRead(10000));
    EXPECT_EQ(first.readLine().trimmed(), "locked");

    EXPECT_FALSE(SingleInstance(lock).acquire());

    QProcess second;
    second.start(QStringLiteral(KESORA_LOCK_HOLDER), {lock});
    ASSERT_TRUE(second.waitForReadyRead(10000));
    EXPECT_EQ(second.readLine().trimmed(), "refused");
    second.closeWriteChannel();
    second.waitForFinished();

    first.kill(); // even a crashed first copy gives the lock up
    first.waitForFinished();
    EXPECT_TRUE(SingleInstance(lock).acquire());
}
