// What the window says after Ctrl+R: how many trips the read added, the reader it used, and
// the green ticket the card did or did not hold.
#include "FakeFelicaCard.h"
#include "FakePcsc.h"
#include "gui/card/CardReadCommand.h"
#include "gui/common/MessageBox.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "core/journal/UserJournal.h"
#include "gui/controls/CListCtrlEx.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/form/EntryListModel.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandNames.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kesora;
using namespace kesora::test;
using namespace Qt::StringLiterals;

namespace {

const QString kReader = u"ACS ACR1252 1S CL Reader PICC 00 00"_s;
const QString kNoNewTrips = u"カードに新しい利用はありませんでした。"_s;

class CardReadCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fake.readers = {kReader};
        for (auto [number, balance] : {std::pair{3, 800}, {2, 1000}, {1, 1200}}) {
            CardBlock block = FakeFelicaCard::record(number, balance);
            block[4] = 0x30; // 2024-04-01
            block[5] = 0x81;
            card.services[0x090F].append(block);
        }
        card.putOn(fake, FakeFelicaCard::Family::Pcsc);
        settings.PollingTime = 5;
        settings.FelicaLibraryPath = u"/nonexistent/libfelica.so"_s;
        installCardReadCommand(frame, doc, fake);
        MessageBox::setAnswerer([this](const QString &text, QMessageBox::Icon) {
            boxes.append(text);
            return QMessageBox::Yes; // also to "delete these rows?"
        });
        // Each test starts without a journal of its own.
        for (const QString &suffix : {u""_s, u"-wal"_s, u"-shm"_s})
            QFile::remove(UserJournalPath() + suffix);
        QDir(UserJournalPath()).removeRecursively();
    }

    void TearDown() override
    {
        MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            return QMessageBox::Cancel;
        });
    }

    void read()
    {
        boxes.clear();
        frame.cardStatusBar().setCardPanes(QString(), QString());
        frame.action(cmd::kCardRead)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !frame.cardStatusBar().idmText().trimmed().isEmpty(); }, 10000));
    }

    AppSettings settings;
    CNorvaneDoc doc{settings};
    bool started = (doc.onNewDocument(), true);
    RecentFileList recent{3};
    CMainFrame frame{doc, recent};
    FakePcsc fake;
    FakeFelicaCard card;
    QStringList boxes;
};

TEST_F(CardReadCommandTest, EveryReadSaysHowManyTripsItAddedAndTheReaderStays)
{
    CardStatusBar &bar = frame.cardStatusBar();
    bar.probeReader([] { return kReader; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.readerText() == kReader; }, 10000));

    read();
    EXPECT_EQ(frame.form().rowCount(), 3);
    EXPECT_EQ(bar.readResultText(), u"カードから3件の利用を追加しました。");
    EXPECT_FALSE(boxes.contains(kNoNewTrips));
    EXPECT_TRUE(bar.hasReaderPane());
    EXPECT_EQ(bar.readerText(), kReader);

    // The same card again: nothing new, and a box says so besides the status bar.
    read();
    EXPECT_EQ(frame.form().rowCount(), 3);
    EXPECT_EQ(bar.readResultText(), u"カードから0件の利用を追加しました。");
    EXPECT_TRUE(boxes.contains(kNoNewTrips)) << boxes.join(u'|').toStdString();
    EXPECT_EQ(bar.readerText(), kReader);

    // A new claim shows no card and no read.
    doc.onNewDocument();
    EXPECT_TRUE(bar.readResultText().isEmpty());
    EXPECT_EQ(bar.readerText(), kReader);
}

TEST_F(CardReadCommandTest, TheGreenTicketCommandAnswersAfterAReadOfACardWithoutOne)
{
    QAction *green = frame.action(cmd::kGreenInfo);
    EXPECT_FALSE(green->isEnabled());
    read();
    ASSERT_TRUE(green->isEnabled());
    boxes.clear();
    green->trigger();
    EXPECT_EQ(boxes, QStringList{u"グリーン券情報はありません。"_s});

    doc.onNewDocument();
    EXPECT_FALSE(green->isEnabled());
}

/// The journal's records of the test card, as a later run would find them.
int journalRecordCount()
{
    CardJournal journal;
    EXPECT_TRUE(journal.open(UserJournalPath()));
    return int(journal.records({}).size());
}

TEST_F(CardReadCommandTest, EveryReadIsKeptInTheJournalOnce)
{
    settings.Journal = 1;
    read();
    EXPECT_EQ(journalRecordCount(), 3);
    read(); // the same records: kept once
    EXPECT_EQ(journalRecordCount(), 3);
    EXPECT_EQ(frame.cardStatusBar().readResultText(), u"カードから0件の利用を追加しました。");

    // Off: the journal is not touched, the read goes on as before.
    settings.Journal = 0;
    doc.onNewDocument();
    QFile::remove(UserJournalPath());
    read();
    EXPECT_EQ(frame.form().rowCount(), 3);
    EXPECT_FALSE(QFile::exists(UserJournalPath()));
}

TEST_F(CardReadCommandTest, AJournalThatFailsIsSaidAndTheReadGoesOn)
{
    settings.Journal = 1;
    // A folder where the journal should be: it cannot be opened at all.
    ASSERT_TRUE(QDir().mkpath(UserJournalPath()));
    read();
    EXPECT_EQ(frame.form().rowCount(), 3);
    const QString status = frame.cardStatusBar().readResultText();
    EXPECT_TRUE(status.startsWith(u"カードから3件の利用を追加しました。 カード履歴を保存できませんでした: "_s))
        << status.toStdString();
    const auto journalBoxes = [this] { return boxes.filter(QRegularExpression(u"カード履歴"_s)); };
    EXPECT_TRUE(journalBoxes().isEmpty()) << boxes.join(u'|').toStdString();
    ASSERT_TRUE(QDir(UserJournalPath()).removeRecursively());

    // A file that is no journal: kept aside, a new journal started, the user told once.
    {
        QFile damaged(UserJournalPath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
    }
    doc.onNewDocument();
    read();
    ASSERT_EQ(journalBoxes().size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(journalBoxes().first().contains(u"として残し、新しく始めました"_s));
    EXPECT_EQ(frame.cardStatusBar().readResultText(), u"カードから3件の利用を追加しました。");
    EXPECT_EQ(journalRecordCount(), 3);
    read();
    EXPECT_TRUE(journalBoxes().isEmpty()) << boxes.join(u'|').toStdString();
}

/// A trip deleted from a claim stays out of it at the next read, whether the claim had its file
/// when the trip was deleted or was saved to one afterwards, also when saved under another
/// name; the claim opened anew from its file still keeps it out.
TEST_F(CardReadCommandTest, ADeletedTripIsNotAddedBackByTheNextRead)
{
    settings.Journal = 1;
    struct Case
    {
        const char *name;
        bool savedBeforeTheDelete;
        const char16_t *savedAfterAs; // null: not saved again
    };
    const Case cases[] = {
        {"saved before", true, nullptr},
        {"untitled, saved after", false, u"claim.ent"},
        {"saved before, then under another name", true, u"copy.ent"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool savedBeforeTheDelete = c.savedBeforeTheDelete;
        QTemporaryDir dir;
        QString path = dir.filePath(u"claim.ent"_s);
        doc.onNewDocument();
        doc.entries().insert(0, CreateEntry()); // a hand-made line: a claim of no rows is not saved
        QString error;
        if (savedBeforeTheDelete) {
            ASSERT_TRUE(doc.saveDocument(path, &error)) << error.toStdString();
        }
        read();
        ASSERT_EQ(frame.form().rowCount(), 4);
        const EntryPtr deleted = frame.form().model().entryAt(2);
        frame.form().listView().selectionModel()->select(
            frame.form().model().index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ASSERT_TRUE(frame.form().deleteSelected());

        read();
        EXPECT_EQ(frame.form().rowCount(), 3);
        EXPECT_EQ(frame.cardStatusBar().readResultText(),
                  u"カードから0件の利用を追加しました。 1件は削除済みのため追加しませんでした"_s);
        EXPECT_TRUE(boxes.contains(kNoNewTrips));

        if (c.savedAfterAs) {
            path = dir.filePath(QString::fromUtf16(c.savedAfterAs));
            ASSERT_TRUE(doc.saveDocument(path, &error)) << error.toStdString();
        }
        ASSERT_EQ(doc.openDocument(path, &error), CNorvaneDoc::OpenResult::Opened);
        read();
        EXPECT_EQ(frame.form().rowCount(), 3);
        for (const EntryPtr &entry : doc.claim().entries)
            EXPECT_NE(entry->serial, deleted->serial);

        // Another claim is not concerned.
        doc.onNewDocument();
        read();
        EXPECT_EQ(frame.form().rowCount(), 3);
    }
}

} // namespace
