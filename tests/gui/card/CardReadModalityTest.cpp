// Ctrl+R in the window while the reader is slow to answer: a reader whose first call waits
// until the test lets it go, so the test can try the window while the read runs.
#include "FakeFelicaCard.h"
#include "FakePcsc.h"
#include "core/card/CFelicaMod.h"
#include "gui/card/CardReadCommand.h"
#include "gui/common/MessageBox.h"
#include "gui/controls/CListCtrlEx.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/form/EntryListModel.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandNames.h"
#include "gui/main/CMainFrame.h"
#include "gui/station/CEntryEditDlg.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace kesora;
using namespace kesora::test;

namespace {

const QString kMissingLibrary = QStringLiteral("/nonexistent/libfelica.so");

/// Forwards to a scripted PC/SC; every context waits at a gate until the test opens it, and the
/// number of callers inside the PC/SC calls at one time is recorded.
class GatedPcsc final : public PcscApi
{
public:
    explicit GatedPcsc(FakePcsc &inner)
        : m_inner(inner)
    { }

    void open()
    {
        {
            std::lock_guard lock(m_gateMutex);
            m_open = true;
        }
        m_gate.notify_all();
    }
    int inside() const { return m_inside.load(); }
    int mostInside() const { return m_mostInside.load(); }

    PcscStatus establishContext(PcscContext *context) override
    {
        return call([&] {
            std::unique_lock lock(m_gateMutex);
            // A generous bound, so that a fault shows as a failure rather than a hang.
            m_gate.wait_for(lock, std::chrono::seconds(20), [this] { return m_open; });
            lock.unlock();
            return m_inner.establishContext(context);
        });
    }
    PcscStatus releaseContext(PcscContext context) override
    {
        return call([&] { return m_inner.releaseContext(context); });
    }
    PcscStatus listReaders(PcscContext context, QStringList *names) override
    {
        return call([&] { return m_inner.listReaders(context, names); });
    }
    PcscStatus connect(PcscContext context, const QString &reader, pcsc::Share share, std::uint32_t protocols,
                       PcscCard *handle) override
    {
        return call([&] { return m_inner.connect(context, reader, share, protocols, handle); });
    }
    PcscStatus disconnect(PcscCard handle, pcsc::Disposition disposition) override
    {
        return call([&] { return m_inner.disconnect(handle, disposition); });
    }
    PcscStatus beginTransaction(PcscCard handle) override
    {
        return call([&] { return m_inner.beginTransaction(handle); });
    }
    PcscStatus endTransaction(PcscCard handle, pcsc::Disposition disposition) override
    {
        return call([&] { return m_inner.endTransaction(handle, disposition); });
    }
    PcscStatus transmit(PcscCard handle, const QByteArray &command, int receiveSize, QByteArray *response) override
    {
        return call([&] { return m_inner.transmit(handle, command, receiveSize, response); });
    }
    PcscStatus cardAtr(PcscCard handle, QByteArray *atr) override
    {
        return call([&] { return m_inner.cardAtr(handle, atr); });
    }
    PcscStatus control(PcscCard handle, std::uint32_t controlCode, const QByteArray &input, int outputSize,
                       QByteArray *output) override
    {
        return call([&] { return m_inner.control(handle, controlCode, input, outputSize, output); });
    }

private:
    template<typename F> PcscStatus call(F f)
    {
        const int now = ++m_inside;
        int most = m_mostInside.load();
        while (now > most && !m_mostInside.compare_exchange_weak(most, now)) { }
        PcscStatus status;
        {
            std::lock_guard lock(m_innerMutex); // the script itself is not for two threads
            status = f();
        }
        --m_inside;
        return status;
    }

    FakePcsc &m_inner;
    std::mutex m_innerMutex;
    std::mutex m_gateMutex;
    std::condition_variable m_gate;
    bool m_open = false;
    std::atomic_int m_inside{0};
    std::atomic_int m_mostInside{0};
};

void selectRow(CListCtrlEx &list, int row)
{
    list.clearSelection();
    list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool hasRemark(const CNorvaneDoc &doc, const QString &remark)
{
    const EntryList &entries = doc.claim().entries;
    return std::any_of(entries.cbegin(), entries.cend(), [&](const EntryPtr &e) { return e->remarks == remark; });
}

class CardReadModalityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fake.readers = {"ACS ACR1252 1S CL Reader PICC 00 00"};
        for (auto [number, balance] : {std::pair{3, 800}, {2, 1000}, {1, 1200}}) {
            CardBlock block = FakeFelicaCard::record(number, balance);
            block[4] = 0x30; // 2024-04-01: three trips
            block[5] = 0x81;
            card.services[0x090F].append(block);
        }
        card.putOn(fake, FakeFelicaCard::Family::Pcsc);
        settings.PollingTime = 5;
        settings.FelicaLibraryPath = kMissingLibrary;
        for (const char *remark : {"手入力A", "手入力B", "手入力C"}) {
            EntryPtr e = CreateEntry();
            e->fare = 100;
            e->claim = 1;
            e->remarks = QString::fromUtf8(remark);
            doc.claim().entries.append(e);
        }
        doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
        MessageBox::setAnswerer([this](const QString &text, QMessageBox::Icon) {
            boxes.append(text);
            return QMessageBox::Yes;
        });
        CEntryEditDlg::setRunner([this](CEntryEditDlg &) {
            boxes.append(QStringLiteral("entry edit dialog"));
            return int(QDialog::Rejected);
        });
    }

    void TearDown() override
    {
        CEntryEditDlg::setRunner({});
        MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            return QMessageBox::Cancel;
        });
    }

    AppSettings settings;
    CNorvaneDoc doc{settings};
    bool started = (doc.onNewDocument(), true);
    RecentFileList recent{3};
    CMainFrame frame{doc, recent};
    FakePcsc fake;
    FakeFelicaCard card;
    GatedPcsc pcsc{fake};
    QStringList boxes;
};

TEST_F(CardReadModalityTest, TheWindowTakesNothingWhileTheReadWaitsForTheStartUpProbe)
{
    installCardReadCommand(frame, doc, pcsc);
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CListCtrlEx &list = frame.form().listView();

    // The reader probe of the start-up holds the reader when the user presses Ctrl+R.
    frame.cardStatusBar().probeReader([this] { return readerStatusText(pcsc, kMissingLibrary); });
    ASSERT_TRUE(QTest::qWaitFor([this] { return pcsc.inside() == 1; }, 10000));

    bool tried = false;
    QTimer::singleShot(0, &frame, [&] {
        QTest::qWait(300); // time for a read that does not wait its turn to reach the reader
        EXPECT_EQ(pcsc.mostInside(), 1);

        // Every way of the user into the claim, and a second read: nothing happens.
        selectRow(list, 1);
        ASSERT_EQ(frame.form().selectedRows(), QList<int>{1});
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Delete);
        QTest::keyClick(&list, Qt::Key_Insert);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(0, 1)).center());
        QTest::keyClick(&frame, Qt::Key_R, Qt::ControlModifier);
        frame.action(cmd::kCardRead)->trigger();
        frame.action(cmd::kListDelete)->trigger();
        EXPECT_FALSE(frame.close());
        EXPECT_EQ(frame.form().rowCount(), 3);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();

        // A row that leaves the list while the read runs stays gone when the read ends.
        doc.entries().remove({1});
        tried = true;
        pcsc.open();
    });
    frame.action(cmd::kCardRead)->trigger();
    ASSERT_TRUE(tried);

    EXPECT_EQ(pcsc.mostInside(), 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !frame.cardStatusBar().idmText().trimmed().isEmpty(); }, 10000));
    EXPECT_EQ(frame.cardStatusBar().idmText(), u"0101021412345678");
    EXPECT_EQ(frame.form().rowCount(), doc.claim().entries.size());
    EXPECT_EQ(frame.form().rowCount(), 5); // two rows kept, three trips read
    EXPECT_TRUE(hasRemark(doc, QStringLiteral("手入力A")));
    EXPECT_FALSE(hasRemark(doc, QStringLiteral("手入力B")));
    EXPECT_TRUE(hasRemark(doc, QStringLiteral("手入力C")));
    // Only the conversion's note that no station database is set up was shown.
    EXPECT_LE(boxes.size(), 1) << boxes.join(u'|').toStdString();

    // After the read the window works again.
    EXPECT_TRUE(frame.action(cmd::kListDelete)->isEnabled());
    selectRow(list, 0);
    list.setFocus();
    boxes.clear();
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("削除します。よろしいですか？")});
}

} // namespace
