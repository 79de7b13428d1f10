// What the window says after Ctrl+R: how many trips the read added, the reader it used, and
// the green ticket the card did or did not hold.
#include "FakeFelicaCard.h"
#include "FakePcsc.h"
#include "gui/card/CardReadCommand.h"
#include "gui/common/MessageBox.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandNames.h"

#include <QAction>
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
            return QMessageBox::Ok;
        });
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

} // namespace
