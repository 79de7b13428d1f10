/*
 * Tests that drive the main window over a live claim document, with the feature commands installed
 * as at start-up. They check that command enablement follows the list rows, the ticks, the
 * clipboard and the imprint. They also cover the window title, the card status panes, the
 * questions asked before discarding or deleting, and how a saved window placement is restored.
 * MessageBox::setAnswerer replaces each question with a lambda, and a test that sets one resets it
 * with an empty answerer so later tests see the default again.
 */
#include "gui/common/MessageBox.h"
#include "gui/controls/CImprintCtrlEx.h"
#include "gui/controls/CListCtrlEx.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/form/EntryListModel.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandNames.h"
#include "gui/main/DocumentActions.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/FeatureCommands.h"
#include "MemorySettingsStore.h"
#include "NoPcscService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QScreen>
#include <QTableView>

#include <gtest/gtest.h>

#include <climits>

using namespace kesora;

namespace {

class MainFrameTest : public testing::Test
{
protected:
    // Appends one entry per value, with its tick taken from the value and a fare of 100. It then
    // sends UPDATE_LOADED so the views rebuild from the claim. Appending straight to the list does
    // not mark the document modified, which TickingModifiesTheClaimButARebuildDoesNot relies on.
    void setEntries(std::initializer_list<int> claims)
    {
        for (int claimed : claims) {
            EntryPtr e = CreateEntry();
            e->claim = std::uint8_t(claimed);
            e->fare = 100;
            doc.claim().entries.append(e);
        }
        doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
    }

    // Looks up the frame's action by command name and reports whether it is enabled.
    bool enabled(QLatin1StringView name) { return frame.action(name)->isEnabled(); }

    AppSettings settings;
    CNorvaneDoc doc{settings};
    // Members are initialised in declaration order, so the comma expression starts the document
    // after doc exists and before frame is built. The bool only carries the call.
    bool started = (doc.onNewDocument(), true); // as at start-up: before the window exists
    RecentFileList recent{3};
    // Built after the document has started; the feature commands that follow are installed on this
    // frame.
    CMainFrame frame{doc, recent};
    // The features' commands, as the program installs them.
    bool installed = (installFeatureCommands(frame, doc, test::NoPcscService::instance(), [] {}), true);
};

TEST_F(MainFrameTest, CommandsFollowTheList)
{
    // Commands that need at least one row; on the empty claim after start-up they are all
    // disabled.
    const QLatin1StringView needRows[] = {cmd::kFileSave, cmd::kFileSaveAs, cmd::kCsvSave,   cmd::kListUp,
                                          cmd::kListDown, cmd::kListEdit,   cmd::kListDelete};
    for (QLatin1StringView name : needRows)
        EXPECT_FALSE(enabled(name)) << name.data();
    EXPECT_TRUE(enabled(cmd::kListAdd));
    EXPECT_TRUE(enabled(cmd::kCardRead));
    // Print needs a ticked row, so it stays off even once rows exist.
    EXPECT_FALSE(enabled(cmd::kFilePrint));
    EXPECT_FALSE(enabled(cmd::kBalanceInfo));
    EXPECT_FALSE(enabled(cmd::kGreenInfo));

    // Two unticked rows enable every row command but still leave print and preview disabled.
    setEntries({0, 0});
    for (QLatin1StringView name : needRows)
        EXPECT_TRUE(enabled(name)) << name.data();
    EXPECT_FALSE(enabled(cmd::kFilePrint));
    EXPECT_FALSE(enabled(cmd::kPrintPreview));

    // Ticking row 1 through the check-state role of column 0 is enough to enable print and
    // preview.
    frame.form().model().setData(frame.form().model().index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(enabled(cmd::kFilePrint));
    EXPECT_TRUE(enabled(cmd::kPrintPreview));
}

TEST_F(MainFrameTest, TickingModifiesTheClaimButARebuildDoesNot)
{
    // Row 0 ticked, row 1 not; loading this way leaves the document unmodified.
    setEntries({1, 0});
    EXPECT_FALSE(doc.isModified());
    frame.form().model().setData(frame.form().model().index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.claim().entries[1]->claim, 1); // reaches the entry at once
}

TEST_F(MainFrameTest, TitleOfANewClaim)
{
    EXPECT_EQ(frame.windowTitle(), u"交通費精算書作成システム - ケソラ  Stanvel Edition");
}

TEST_F(MainFrameTest, CardPanes)
{
    CardStatusBar &bar = frame.cardStatusBar();
    EXPECT_TRUE(bar.hasReaderPane());
    // The balance is right-aligned in six characters with thousands separators: 500 becomes "
    // 500", and 12345 becomes "12,345", which fills all six.
    bar.showCardInfo(QStringLiteral("0123456789ABCDEF"), 500);
    EXPECT_TRUE(bar.hasReaderPane()); // the reader is still there after a read
    EXPECT_EQ(bar.idmText(), u"0123456789ABCDEF");
    EXPECT_EQ(bar.balanceText(), u"   500円");
    bar.showCardInfo(QStringLiteral("0123456789ABCDEF"), 12345);
    EXPECT_EQ(bar.balanceText(), u"12,345円");
    // An empty IDm with a balance of -1 clears both panes to a single space rather than to empty
    // text.
    bar.showCardInfo(QString(), -1);
    EXPECT_EQ(bar.idmText(), u" ");
    EXPECT_EQ(bar.balanceText(), u" ");
}

TEST_F(MainFrameTest, NewAsksBeforeDiscardingAModifiedClaim)
{
    setEntries({1});
    doc.setModified(true);
    QString asked;
    // Cancel must leave the modified claim and its one entry untouched.
    MessageBox::setAnswerer([&](const QString &text, QMessageBox::Icon) {
        asked = text;
        return QMessageBox::Cancel;
    });
    frame.documentActions().newDocument();
    EXPECT_EQ(asked, u"無題 への変更を保存しますか？");
    EXPECT_EQ(doc.claim().entries.size(), 1);

    // No discards the claim without saving, so the document and the form are both empty
    // afterwards.
    MessageBox::setAnswerer([](const QString &, QMessageBox::Icon) { return QMessageBox::No; });
    frame.documentActions().newDocument();
    EXPECT_TRUE(doc.claim().entries.isEmpty());
    EXPECT_EQ(frame.form().rowCount(), 0);
    MessageBox::setAnswerer({});
}

TEST_F(MainFrameTest, DeleteAsksAndMovesKeepOrder)
{
    setEntries({1, 1, 1});
    const EntryPtr second = doc.claim().entries[1];
    auto &form = frame.form();
    // Row 1 holds the second entry; moving it up brings it to row 0.
    form.listView().selectRow(1);
    EXPECT_TRUE(form.moveSelectedUp());
    EXPECT_EQ(form.model().entryAt(0), second);
    // A move at the top still returns true and leaves the order as it is.
    EXPECT_TRUE(form.moveSelectedUp()); // already at the top: stays there
    EXPECT_EQ(form.model().entryAt(0), second);

    MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
        EXPECT_EQ(text, u"削除します。よろしいですか？");
        return QMessageBox::Yes;
    });
    form.listView().selectRow(0);
    // Deletes row 0, which is the moved second entry, after the confirmation is answered Yes.
    EXPECT_TRUE(form.deleteSelected());
    EXPECT_EQ(form.rowCount(), 2);
    MessageBox::setAnswerer({});

    // The rows are the claim's own entries: no hint is needed to bring it up to date.
    EXPECT_EQ(doc.claim().entries.size(), 2);
    EXPECT_FALSE(doc.claim().entries.contains(second));
}

TEST_F(MainFrameTest, ImprintCommandsFollowTheClipboardAndThePicture)
{
    // Empties the clipboard so paste starts disabled whatever an earlier test left there.
    QApplication::clipboard()->clear();
    EXPECT_FALSE(enabled(cmd::kImprintPaste));
    EXPECT_FALSE(enabled(cmd::kImprintDelete));
    QImage seal(20, 20, QImage::Format_RGB32);
    seal.fill(Qt::red);
    QApplication::clipboard()->setImage(seal);
    EXPECT_TRUE(enabled(cmd::kImprintPaste));
    frame.action(cmd::kImprintPaste)->trigger();
    EXPECT_TRUE(frame.form().imprint().hasImprint());
    EXPECT_TRUE(enabled(cmd::kImprintDelete));
    // Paste is disabled again after pasting, so enablement follows the clipboard's current
    // contents.
    EXPECT_FALSE(enabled(cmd::kImprintPaste)); // the picture left the clipboard
    frame.action(cmd::kImprintDelete)->trigger();
    EXPECT_FALSE(frame.form().imprint().hasImprint());
    EXPECT_FALSE(enabled(cmd::kImprintDelete));
    // Pasting and deleting the imprint both leave the claim unmodified.
    EXPECT_FALSE(doc.isModified()); // the imprint is not part of the claim file
}

// A saved placement as Qt writes it, for a window of the given geometry.
QByteArray savedPlacement(const QRect &rect)
{
    // An unshown widget given the rectangle, so the blob has the same layout a real window would
    // save.
    QWidget window;
    window.setGeometry(rect);
    return window.saveGeometry();
}

// The same with every coordinate of its two rectangles at the ends of the 32-bit range.
QByteArray overflowingPlacement()
{
    // Starts from a valid blob so the header stays readable, then overwrites only the rectangle
    // fields in place.
    QByteArray bytes = savedPlacement(QRect(10, 10, 300, 200));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    buffer.seek(8); // after the magic number and the format version
    QDataStream out(&buffer);
    // Each rectangle is written as INT_MIN, INT_MIN, INT_MAX, INT_MAX, so any width or height
    // derived from it overflows a 32-bit int.
    for (qint32 value : {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX})
        out << value;
    buffer.close();
    return bytes;
}

// Each case is restored into a fresh frame from its own in-memory store. The restored normal
// geometry must lie within the primary screen's available area, whether the saved rectangle fits,
// is far too large or overflows.
TEST_F(MainFrameTest, ASavedPlacementIsRestoredOnlyAsFarAsTheScreenHoldsIt)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect fitting(available.topLeft() + QPoint(20, 10), QSize(700, 450));
    struct Case
    {
        const char *what;
        QByteArray saved;
    };
    for (const Case &c :
         {Case{"fits", savedPlacement(fitting)}, Case{"20000 x 20000", savedPlacement(QRect(0, 0, 20000, 20000))},
          Case{"overflowing", overflowingPlacement()}}) {
        SCOPED_TRACE(c.what);
        test::MemorySettingsStore store;
        store.section(QStringLiteral("MainFrame"))->writeBinary(QStringLiteral("Geometry"), c.saved);
        CMainFrame restored(doc, recent);
        restored.restoreLayout(store);
        EXPECT_TRUE(available.contains(restored.normalGeometry()))
            << restored.normalGeometry().width() << " x " << restored.normalGeometry().height();
        // The fitting case is recognised by its bytes, which assumes saveGeometry gives the same
        // blob for the same rectangle.
        if (c.saved == savedPlacement(fitting)) {
            EXPECT_EQ(restored.normalGeometry().size(), fitting.size()); // kept as it was
        }
    }
}

} // namespace
