/*
 * Tests SafeSaveFile, which writes into a temporary beside the target and replaces the target only
 * on commit. The save helper opens, writes every byte and commits in one expression, and the
 * fixture lists the folder's files sorted by name so whole folder contents can be compared. The
 * tests check that temporaries of killed saves are removed by the next save while similar names
 * and a live save's temporary stay, that permissions and symbolic links survive a replace, and
 * that nothing changes without a commit or when the folder is missing.
 */
#include "TestFiles.h"
#include "core/files/SafeSaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;
using kesora::test::readAll;
using kesora::test::writeAll;

namespace {

bool save(const QString &path, const QByteArray &bytes)
{
    SafeSaveFile file(path);
    // Short-circuits: a failed open skips the write, and a short write skips the commit, so false
    // means the target was not replaced.
    return file.open() && file.device().write(bytes) == bytes.size() && file.commit();
}

class SafeSave : public testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // QDir::Hidden lists dot files as well, and QDir::Name sorts, so the result can be compared
    // with a sorted list.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
};

// Stale names end in ".kesora-save-" followed by exactly six letters or digits, whatever file they
// belong to; kept names have five characters, lack the marker, or have it in the middle.
TEST_F(SafeSave, TemporariesOfKilledSavesGoWithTheNextSaveOthersStay)
{
    // What killed saves leave (of any file in the folder), and names that only look alike.
    const QStringList stale{QStringLiteral("claim.ent.kesora-save-AbC123"),
                            QStringLiteral("Apply240131-150000.ent.kesora-save-x1Y2z3")};
    const QStringList kept{QStringLiteral("claim.ent.kesora-save-12345"), QStringLiteral("claim.ent.Ab1234"),
                           QStringLiteral("notes.kesora-save.txt")};
    for (const QString &name : stale + kept)
        writeAll(path(name), "half a file");

    ASSERT_TRUE(save(path(QStringLiteral("claim.ent")), "whole"));
    // Sorted because files() returns names in name order.
    QStringList expected = kept + QStringList{QStringLiteral("claim.ent")};
    expected.sort();
    EXPECT_EQ(files(), expected);
    EXPECT_EQ(readAll(path(QStringLiteral("claim.ent"))), "whole");
}

// The slow save's temporary is open and unfinished while b.ent's save cleans the folder; it must
// survive so that its commit still has the whole content.
TEST_F(SafeSave, ASaveStillWritingKeepsItsTemporaryWhileAnotherSaveCleansUp)
{
    SafeSaveFile slow(path(QStringLiteral("a.ent")));
    ASSERT_TRUE(slow.open());
    // 12 is the byte length of "first half, ", so a short write fails here.
    ASSERT_EQ(slow.device().write("first half, "), 12);

    ASSERT_TRUE(save(path(QStringLiteral("b.ent")), "other"));
    ASSERT_EQ(slow.device().write("second half"), 11);
    ASSERT_TRUE(slow.commit());
    EXPECT_EQ(readAll(path(QStringLiteral("a.ent"))), "first half, second half");
    // No temporary of either save is left after both commits.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("a.ent"), QStringLiteral("b.ent")}));
}

TEST_F(SafeSave, ReplacesTheFileKeepsItsPermissionsAndWritesThroughALink)
{
    const QString target = path(QStringLiteral("claim.ent"));
    writeAll(target, "old");
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(target, mode));
    ASSERT_TRUE(save(target, "new"));
    EXPECT_EQ(readAll(target), "new");
    // QFileDevice's ReadUser, WriteUser and ExeUser bits (0x0700) vary with the process that asks,
    // so the mask keeps only the owner, group and other bits before comparing.
    const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077); // not the bits of whoever asks
    EXPECT_EQ(QFile::permissions(target) & ownerGroupOther, mode);

    const QString link = path(QStringLiteral("link.ent"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(save(link, "through the link"));
    // The link itself is not replaced by a regular file; the new content reaches the file it
    // points to.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(target), "through the link");
}

TEST_F(SafeSave, NothingChangesWithoutACommit)
{
    const QString target = path(QStringLiteral("claim.ent"));
    writeAll(target, "old");
    {
        SafeSaveFile file(target);
        ASSERT_TRUE(file.open());
        // The SafeSaveFile is destroyed without commit, so the old content stays and its temporary
        // is gone.
        file.device().write("never committed");
    }
    EXPECT_EQ(readAll(target), "old");
    EXPECT_EQ(files(), QStringList{QStringLiteral("claim.ent")});

    SafeSaveFile intoMissingFolder(path(QStringLiteral("no/such/folder/claim.ent")));
    // Opening fails when the folder does not exist; commit then also fails, and errorString
    // reports why.
    EXPECT_FALSE(intoMissingFolder.open());
    EXPECT_FALSE(intoMissingFolder.commit());
    EXPECT_FALSE(intoMissingFolder.errorString().isEmpty());
}

} // namespace
