/*
 * Starts the whole application in-process on a fixed clock. SetUp writes settings, a print format,
 * a print history and a claim file into a temporary home. A callback takes the event loop's place,
 * inspects the main frame and document, and returns the exit code. The tests check that the format
 * and history reach the first claim however it is opened, and that damaged files are copied aside
 * and reported once. They also check that window geometry survives a restart and that the reader
 * pane reports a stopped service. TearDown removes the clock.
 */
#include "AnswerRecorder.h"
#include "NoPcscService.h"
#include "core/base/Clock.h"
#include "core/station/CStationDb.h"
#include "core/document/AppSettings.h"
#include "core/document/ApplyCopy.h"
#include "core/document/ApplyHistoryFile.h"
#include "core/document/ClaimFile.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/SystemSettingsStore.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandNames.h"
#include "gui/main/DocumentActions.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/CNorvaneApp.h"
#include "core/print/PrintFormatFile.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

constexpr qint64 kNow = 1797123600; // 2026-12-13 10:00 in Tokyo

// A file that cannot be opened gives an empty array, so a missing file compares equal to empty
// content.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The format as its file holds it (editors and the window add on-screen boxes in memory).
QByteArray stored(const PrintFormat &format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeFormat(buffer, format, format.elements);
    return buffer.data();
}

// The file is overwritten. If it cannot be opened, ASSERT fails the test and returns before
// anything is written.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// The whole program started as the desktop starts it, on the user's settings (in the test's
/// own home), with a print format and a print history of the user's own.
class AppStart : public testing::Test
{
protected:
    void SetUp() override
    {
        // The clock goes in first, so every time the program reads during the test is kNow.
        Clock::install(&clock);
        // The settings are loaded from the system store, pointed at the temporary folder and saved
        // back, so the program reads them later as a desktop start would.
        SystemSettingsStore store;
        AppSettings settings;
        settings.LoadSettings(store, ProbeStationDb);
        settings.DefaultPath = dir.path();
        settings.EntryPath = dir.path();
        settings.FormatFilePath = formatPath;
        settings.SaveSettings(store);
        // The flush must succeed, so the settings are stored before the program starts.
        ASSERT_TRUE(store.flush());
        // The folder is made first, because both the history file and its records' paths lie
        // inside it.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ApplyHistory")));

        // Empty paths give the fall-back format. The added title element makes the saved file
        // differ from that fall-back, so a match shows the file itself was read.
        format.Load(QString(), QString());
        format.elements.push_back(CreateElement(KIND_TITLE)); // not what the fall-backs give
        ASSERT_TRUE(format.Save(formatPath));
        // Two records, stamped one day and one hour before kNow.
        history = {{kNow - 86400, 1200, dir.filePath(QStringLiteral("ApplyHistory/Apply1.ent"))},
                   {kNow - 3600, 800, dir.filePath(QStringLiteral("ApplyHistory/Apply2.ent"))}};
        ASSERT_TRUE(SaveApplyHistory(history, historyPath));
        // A claim with one ticked entry of 200, which the command-line case expects to see as one
        // row.
        ClaimData claim;
        EntryPtr entry = CreateEntry();
        entry->fare = 200;
        entry->claim = 1;
        claim.entries.append(entry);
        saveClaimFile(claim, claimPath);
    }
    void TearDown() override { Clock::install(nullptr); }

    /// Runs the program with the given arguments; look runs instead of the event loop.
    int start(const QStringList &arguments, CNorvaneApp::EventLoop look)
    {
        CNorvaneApp app(test::NoPcscService::instance());
        app.setEventLoop(std::move(look));
        // The program name goes first, as on a real command line.
        return app.run(QStringList{QStringLiteral("kesora")} + arguments);
    }

    FixedClock clock{kNow};
    // The folder is declared before the paths, because members are built in order and the paths
    // are built from it.
    QTemporaryDir dir;
    const QString formatPath = dir.filePath(QStringLiteral("mine.fmt"));
    const QString historyPath = dir.filePath(QStringLiteral("ApplyHistory/Apply.hst"));
    const QString claimPath = dir.filePath(QStringLiteral("Entry.ent"));
    PrintFormat format;
    ApplyHistoryList history;
};

TEST_F(AppStart, TheFirstClaimLoadsFormatAndHistoryWhicheverWayItArrives)
{
    const struct
    {
        const char *way;
        QStringList arguments;
        int rows;
    } cases[] = {{"new claim", {}, 0}, {"claim on the command line", {claimPath}, 1}};
    for (const auto &c : cases) {
        bool looked = false;
        EXPECT_EQ(start(c.arguments,
                        [&](CMainFrame &frame, CNorvaneDoc &doc) {
                            looked = true;
                            EXPECT_EQ(frame.form().rowCount(), c.rows) << c.way;
                            EXPECT_TRUE(frame.action(cmd::kApplyHistory)->isEnabled()) << c.way;
                            EXPECT_EQ(doc.applyHistory(), history) << c.way;
                            // The document's format, written out, must match the file SetUp saved
                            // byte for byte.
                            EXPECT_EQ(stored(doc.printFormat()), contents(formatPath)) << c.way;
                            return 0;
                        }),
                  0);
        EXPECT_TRUE(looked) << c.way;
    }
}

TEST_F(AppStart, DamagedFormatAndHistoryAreKeptBesideThemselvesAndToldOnce)
{
    // Keeps only the first 60 bytes of a good format file, so it no longer reads as a whole
    // format.
    const QByteArray damagedFormat = contents(formatPath).left(60);
    const QByteArray damagedHistory = QByteArrayLiteral("not a print history");
    writeBytes(formatPath, damagedFormat);
    writeBytes(historyPath, damagedHistory);
    // Each copy is named after its file, with kNow's day and ".damaged" appended.
    const QString formatCopy = formatPath + QStringLiteral(".20261213.damaged");
    const QString historyCopy = historyPath + QStringLiteral(".20261213.damaged");

    test::AnswerRecorder boxes;
    start({claimPath}, [&](CMainFrame &frame, CNorvaneDoc &doc) {
        // Exactly two boxes must have been shown before the loop, one naming the format copy and
        // one naming the history copy, in that order. Otherwise the loop returns 1 at once.
        if (boxes.texts.size() != 2) {
            ADD_FAILURE() << "boxes: " << boxes.texts.join(u'|').toStdString();
            return 1;
        }
        EXPECT_TRUE(boxes.texts[0].contains(QDir::toNativeSeparators(formatCopy)));
        EXPECT_TRUE(boxes.texts[1].contains(QDir::toNativeSeparators(historyCopy)));
        EXPECT_EQ(contents(formatCopy), damagedFormat);
        EXPECT_EQ(contents(historyCopy), damagedHistory);
        EXPECT_NE(doc.printFormat().List(), nullptr); // the program goes on with a usable format

        // A print's end writes the history; other claims load nothing again.
        EXPECT_TRUE(SaveApplyCopy(doc.claim(), 200, doc.applyHistory(), doc.settings()));
        // A new claim and a reopened claim show no further boxes.
        frame.action(cmd::kFileNew)->trigger();
        frame.documentActions().openFile(claimPath);
        EXPECT_EQ(boxes.texts.size(), 2);
        return 0;
    });
    ApplyHistoryList written;
    EXPECT_TRUE(LoadApplyHistory(written, historyPath));
    EXPECT_EQ(written.size(), 1);
    EXPECT_EQ(contents(historyCopy), damagedHistory);

    // Started again the same day: the format is still damaged and is told again, but today's
    // copy is not replaced.
    writeBytes(formatPath, damagedFormat + "more");
    boxes.texts.clear();
    start({}, [&](CMainFrame &, CNorvaneDoc &) {
        EXPECT_EQ(boxes.texts.size(), 1);
        return 0;
    });
    EXPECT_EQ(contents(formatCopy), damagedFormat);
}

TEST_F(AppStart, WindowPlacementIsKeptAcrossStarts)
{
    const QRect placed(70, 40, 640, 430);
    start({}, [&](CMainFrame &frame, CNorvaneDoc &) {
        // close must accept, and closing stores the placement that the second run reads back.
        frame.setGeometry(placed);
        EXPECT_TRUE(frame.close());
        return 0;
    });
    start({}, [&](CMainFrame &frame, CNorvaneDoc &) {
        EXPECT_EQ(frame.geometry(), placed);
        return 0;
    });
}

TEST_F(AppStart, TheReaderPaneFollowsTheServiceUntilTheWindowCloses)
{
    start({}, [&](CMainFrame &frame, CNorvaneDoc &) {
        CardStatusBar &status = frame.cardStatusBar();
        // Waits up to 60 seconds, running events, because the pane changes only once the watch has
        // reported.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return status.readerText() == u"SmartCardサービスが停止しています。"; }, 60000))
            << status.readerText().toStdString();
        EXPECT_TRUE(frame.close()); // and the watch ends with the window
        return 0;
    });
}

} // namespace
