#include "TestFiles.h"
#include "core/base/Clock.h"
#include "core/base/Notifier.h"
#include "core/document/AppSettings.h"
#include "core/document/ClaimFile.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/files/DamagedFile.h"
#include "core/document/RecentFileList.h"
#include "core/document/SystemSettingsStore.h"
#include "core/print/PrintFormatFile.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

constexpr qint64 kNow = 1706682600; // 2024-01-31 15:30:00 in Tokyo

class Document : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock::install(&clock);
        settings.EntryPath = dir.path();
        QObject::connect(&doc, &CNorvaneDoc::updateViews, [this](CNorvaneDoc::Hint hint) { hints.append(int(hint)); });
    }
    void TearDown() override { Clock::install(nullptr); }

    void addEntry(int fare)
    {
        EntryPtr e = CreateEntry();
        e->fare = fare;
        doc.claim().entries.append(e);
    }

    FixedClock clock{kNow};
    QTemporaryDir dir;
    AppSettings settings;
    CNorvaneDoc doc{settings};
    QList<int> hints;
};

TEST_F(Document, NewDocumentClearsTheClaimAndLoadsOnce)
{
    int loads = 0;
    doc.setFirstNewDocumentLoader([&] { ++loads; });
    doc.onNewDocument();
    addEntry(160);
    doc.claim().balanceList.append(BalanceRecord{});
    doc.claim().cardHeader.value = 3;
    doc.claim().greenTicket.fromStationCode = 5;
    doc.setModified(true);

    doc.onNewDocument();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(doc.claim().entries.isEmpty());
    EXPECT_TRUE(doc.claim().balanceList.isEmpty());
    EXPECT_EQ(doc.claim().cardHeader.value, 0);
    EXPECT_FALSE(doc.claim().greenTicket.isPresent());
    EXPECT_EQ(doc.claim().applicationDate, kNow);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(hints, (QList<int>{3, 3}));
    EXPECT_EQ(doc.windowCaption(), u"交通費精算書作成システム - ケソラ  Stanvel Edition");
}

TEST_F(Document, AnOpenedFirstClaimLoadsOnceToo)
{
    int loads = 0;
    doc.setFirstNewDocumentLoader([&] { ++loads; });
    addEntry(160);
    const QString path = dir.filePath(QStringLiteral("first.ent"));
    saveClaimFile(doc.claim(), path);
    QString error;
    EXPECT_EQ(doc.openDocument(path, &error), CNorvaneDoc::OpenResult::Opened);
    EXPECT_EQ(loads, 1);
    doc.onNewDocument();
    doc.openDocument(path, &error);
    EXPECT_EQ(loads, 1);
}

TEST(DocumentStart, FirstNewDocumentLoadsAFormatEvenWithoutItsFile)
{
    QTemporaryDir dir;
    AppSettings settings;
    settings.FormatFilePath = dir.filePath(QStringLiteral("missing.fmt"));
    settings.DefaultPath = dir.path();
    CNorvaneDoc doc(settings);
    doc.onNewDocument();
    ASSERT_NE(doc.printFormat().List(), nullptr); // the shipped form, or the built-in list
    EXPECT_TRUE(doc.applyHistory().isEmpty());
}

class RecordingNotifier : public Notifier
{
public:
    void warning(const QString &message) override { messages.append(message); }
    QStringList messages;
};

TEST(DocumentStart, AFormatOutsideTheEditorsRangesIsKeptAsDamagedAndTheValueNamed)
{
    FixedClock clock{kNow};
    Clock::install(&clock);
    QTemporaryDir dir;
    AppSettings settings;
    settings.FormatFilePath = dir.filePath(QStringLiteral("own.fmt"));
    settings.DefaultPath = dir.path();
    PrintElement list = CreateDefaultList();
    list.rowCount = 2147483647;
    list.outputCondition = LIST_FIXED_ROWS;
    ASSERT_TRUE(WriteFormatFile(settings.FormatFilePath, PrintFormatHeader(), {list, CreateElement(KIND_COL_FARE)}));
    const QByteArray own = test::readAll(settings.FormatFilePath);

    RecordingNotifier notifier;
    CNorvaneDoc doc(settings);
    doc.setNotifier(&notifier);
    doc.onNewDocument();
    // The first damaged copy of the day.
    const QString copy = settings.FormatFilePath + u'.'
        + QDateTime::fromSecsSinceEpoch(kNow).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".damaged");
    Clock::install(nullptr);

    ASSERT_NE(doc.printFormat().List(), nullptr);
    EXPECT_LE(doc.printFormat().List()->rowCount, 50); // the shipped form or the built-in list
    EXPECT_EQ(test::readAll(copy), own);
    EXPECT_EQ(test::readAll(settings.FormatFilePath), own);
    ASSERT_EQ(notifier.messages.size(), 1); // one box: the copy kept, and why
    EXPECT_TRUE(notifier.messages[0].contains(QDir::toNativeSeparators(copy))) << notifier.messages[0].toStdString();
    EXPECT_TRUE(notifier.messages[0].contains(u"「リスト」の行数 2147483647")) << notifier.messages[0].toStdString();
}

TEST(DocumentStart, AFormatFileThatLoadsIsUsedAndNothingIsKept)
{
    QTemporaryDir dir;
    AppSettings settings;
    settings.FormatFilePath = dir.filePath(QStringLiteral("own.fmt"));
    settings.DefaultPath = dir.path();
    const PrintFormatHeader landscape{kPaperB5, kOrientationLandscape, 3, 4};
    ASSERT_TRUE(WriteFormatFile(settings.FormatFilePath, landscape, {CreateElement(KIND_TITLE)}));

    RecordingNotifier notifier;
    CNorvaneDoc doc(settings);
    doc.setNotifier(&notifier);
    doc.onNewDocument();

    EXPECT_EQ(static_cast<const PrintFormatHeader &>(doc.printFormat()), landscape);
    ASSERT_EQ(doc.printFormat().elements.size(), 1u);
    EXPECT_EQ(doc.printFormat().elements[0].kind, KIND_TITLE);
    EXPECT_TRUE(notifier.messages.isEmpty()) << notifier.messages.join(u'\n').toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.damaged")}, QDir::Files), QStringList());
}

TEST_F(Document, SaveWithoutAPathAsksTheCallerForOne)
{
    addEntry(160);
    doc.setModified(true);
    QString error;
    EXPECT_EQ(doc.doSave(QString(), &error), CNorvaneDoc::SaveResult::NeedsPath);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(hints.isEmpty()); // nothing was collected or written
    EXPECT_TRUE(doc.isModified());

    const QString path = dir.filePath(QStringLiteral("mine.ent"));
    EXPECT_EQ(doc.doSave(path, &error), CNorvaneDoc::SaveResult::Saved);
    EXPECT_EQ(hints, QList<int>{2}); // the view pushes the profile before writing
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.documentTitle(), u"mine.ent");
    EXPECT_EQ(settings.EntryPath, dir.path()); // the folder is the caller's to remember

    doc.claim().entries.clear();
    EXPECT_EQ(doc.doSave(path, &error), CNorvaneDoc::SaveResult::Failed);
    EXPECT_EQ(error, u"ドキュメントの保存に失敗しました。");
}

TEST_F(Document, ReopenUsesTodaysDateAndBadFilesResetToANewClaim)
{
    const QString path = dir.filePath(QStringLiteral("claim.ent"));
    addEntry(160);
    doc.claim().applicationDate = kNow - 86400;
    QString error;
    ASSERT_TRUE(doc.saveDocument(path, &error));

    clock.set(kNow + 3600);
    hints.clear();
    EXPECT_EQ(doc.openDocument(path, &error), CNorvaneDoc::OpenResult::Opened);
    EXPECT_EQ(hints, (QList<int>{3, 1}));
    EXPECT_EQ(doc.claim().applicationDate, kNow + 3600);
    EXPECT_EQ(doc.claim().entries.size(), 1);

    // A missing file leaves the claim as it was.
    EXPECT_EQ(doc.openDocument(dir.filePath(QStringLiteral("missing.ent")), &error),
              CNorvaneDoc::OpenResult::CannotOpen);
    EXPECT_EQ(error, u"ドキュメントを開くことに失敗しました。");
    EXPECT_EQ(doc.claim().entries.size(), 1);
    EXPECT_EQ(doc.pathName(), path);

    const QString bad = dir.filePath(QStringLiteral("bad.ent"));
    test::writeAll(bad, test::hex("FFFEFF02 4100 4200 00000000"));
    EXPECT_EQ(doc.openDocument(bad, &error), CNorvaneDoc::OpenResult::BadFormat);
    EXPECT_EQ(error, u"予期しないファイル形式です。");
    EXPECT_TRUE(doc.claim().entries.isEmpty());
    EXPECT_TRUE(doc.pathName().isEmpty());
    EXPECT_FALSE(doc.isModified());
}

TEST_F(Document, EmptyClaimCannotBeSaved)
{
    QString error;
    EXPECT_FALSE(doc.saveDocument(dir.filePath(QStringLiteral("empty.ent")), &error));
    EXPECT_EQ(error, u"ドキュメントの保存に失敗しました。");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.ent"))));
}

TEST(RecentFiles, MostRecentFirstLimitedAndStored)
{
    QTemporaryDir dir;
    SystemSettingsStore ini(dir.filePath(QStringLiteral("s.ini")));
    RecentFileList list(0); // a stored 0 means three
    EXPECT_EQ(list.maxCount(), 3);
    for (const char *name : {"/a.ent", "/b.ent", "/c.ent", "/a.ent", "/d.ent"})
        list.add(QString::fromLatin1(name));
    EXPECT_EQ(list.files(), (QStringList{u"/d.ent"_qs, u"/a.ent"_qs, u"/c.ent"_qs}));
    list.save(ini);
    RecentFileList back(3);
    back.load(ini);
    EXPECT_EQ(back.files(), list.files());
    back.remove(QStringLiteral("/a.ent"));
    EXPECT_EQ(back.files(), (QStringList{u"/d.ent"_qs, u"/c.ent"_qs}));
}

} // namespace
