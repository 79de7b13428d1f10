// Records the file system calls of the saves made in this process (this executable's fsync and
// rename come before the C library's in symbol lookup, also for calls from libstdc++), so the
// order of sync and rename can be checked without a power cut.
#include "core/document/ApplyHistoryFile.h"
#include "core/document/ClaimData.h"
#include "core/document/ClaimFile.h"
#include "core/document/CsvExport.h"
#include "core/files/SafeSaveFile.h"
#include "core/document/SystemSettingsStore.h"
#include "core/print/PrintFormat.h"
#include "core/print/PrintFormatFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex g_lock;
std::vector<std::string> *g_calls = nullptr;

// A temporary may have no name yet when it is synced (Qt opens it O_TMPFILE and links it when
// its name is asked for), so files are told apart by their inode; a folder by its path.
std::string nameOf(int fd)
{
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        return "inode " + std::to_string(info.st_ino);
    char buffer[4096];
    const ssize_t size = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buffer, sizeof buffer - 1);
    return size > 0 ? std::string(buffer, std::size_t(size)) : std::string("?");
}

std::string inodeOf(const char *path)
{
    struct stat info = {};
    return ::stat(path, &info) == 0 ? "inode " + std::to_string(info.st_ino) : std::string("?");
}

void record(const std::string &call)
{
    const std::lock_guard<std::mutex> guard(g_lock);
    if (g_calls)
        g_calls->push_back(call);
}

template<typename F> F real(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    record("fsync " + nameOf(fd));
    return real<int (*)(int)>("fsync")(fd);
}

extern "C" int fdatasync(int fd)
{
    record("fsync " + nameOf(fd));
    return real<int (*)(int)>("fdatasync")(fd);
}

extern "C" int rename(const char *from, const char *to)
{
    record("rename " + inodeOf(from) + " " + from + " -> " + to);
    return real<int (*)(const char *, const char *)>("rename")(from, to);
}

namespace {

using namespace kesora;

// What a save did to the folder, with the folder's path written as "<dir>" and a temporary's
// random characters as "XXXXXX".
QStringList callsOf(const std::function<bool()> &save, const QString &folder)
{
    std::vector<std::string> calls;
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        g_calls = &calls;
    }
    const bool saved = save();
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        g_calls = nullptr;
    }
    EXPECT_TRUE(saved);
    const QString dir = QDir(folder).canonicalPath();
    // The inode of the renamed temporary, so that its sync can be told from other files'.
    QString renamed;
    for (const std::string &call : calls) {
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("^rename (inode \\d+) ")).match(QString::fromStdString(call));
        if (match.hasMatch())
            renamed = match.captured(1);
    }
    QStringList result;
    for (const std::string &call : calls) {
        QString text = QString::fromStdString(call);
        if (!renamed.isEmpty())
            text.replace(renamed, QStringLiteral("<temporary>"));
        if (!text.contains(dir) && !text.startsWith(QStringLiteral("fsync ")))
            continue;
        text.replace(dir, QStringLiteral("<dir>"));
        text.replace(QRegularExpression(QStringLiteral("kesora-save-\\w{6}")), QStringLiteral("kesora-save-XXXXXX"));
        result << text;
    }
    return result;
}

TEST(DurableSave, EveryFileIsSyncedBeforeItsRenameAndTheFolderAfter)
{
    ClaimData claim;
    claim.entries.push_back(CreateEntry());
    claim.entries.front()->fare = 150;
    ApplyHistoryList history;
    history.push_back(ApplyHistoryRecord{});
    PrintFormatHeader header;
    ElementList elements(1); // an empty format is not written

    struct Writer
    {
        const char *file;
        std::function<bool(const QString &)> save;
    };
    const std::vector<Writer> writers{
        {"plain.bin",
         [](const QString &path) {
             SafeSaveFile file(path);
             return file.open() && file.device().write("bytes") == 5 && file.commit();
         }},
        {"claim.ent", [&](const QString &path) { return saveClaimFile(claim, path).ok; }},
        {"claim.csv",
         [&](const QString &path) {
             return claim.ExportCsv(CsvOptions{{2, 12}}, path).ok();
         }},
        {"Apply.hst", [&](const QString &path) { return SaveApplyHistory(history, path); }},
        {"Default.fmt", [&](const QString &path) { return WriteFormatFile(path, header, elements); }},
    };
    for (const Writer &writer : writers) {
        SCOPED_TRACE(writer.file);
        QTemporaryDir dir;
        const QString target = dir.filePath(QString::fromLatin1(writer.file));
        const QString name = QString::fromLatin1(writer.file);
        const QStringList expected{
            QStringLiteral("fsync <temporary>"),
            QStringLiteral("rename <temporary> <dir>/%1.kesora-save-XXXXXX -> <dir>/%1").arg(name),
            QStringLiteral("fsync <dir>"),
        };
        // Twice: a new file, and one that replaces the file before it.
        EXPECT_EQ(callsOf([&] { return writer.save(target); }, dir.path()), expected);
        EXPECT_EQ(callsOf([&] { return writer.save(target); }, dir.path()), expected);
    }
}

TEST(DurableSave, TheSettingsFileIsSyncedAfterQSettingsWroteIt)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Stanvel.ini"));
    SystemSettingsStore store(ini);
    store.writeText(QStringLiteral("PostName"), QStringLiteral("総務部"));
    const QStringList calls = callsOf([&] { return store.flush(); }, dir.path());
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &info), 0);
    // Whatever QSettings does first, the file it left and then the folder are synced last.
    const QString settingsFile = QStringLiteral("fsync inode %1").arg(info.st_ino);
    ASSERT_GE(calls.size(), 2);
    EXPECT_TRUE(calls.at(calls.size() - 2) == settingsFile
                || calls.at(calls.size() - 2) == QStringLiteral("fsync <temporary>"))
        << calls.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(calls.last(), QStringLiteral("fsync <dir>"));
}

} // namespace
