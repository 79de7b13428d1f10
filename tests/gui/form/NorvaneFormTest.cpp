/*
 * Drives the claim form through its document and settings. Each test loads entries into the
 * document and sends an update hint so the form rebuilds its list model. It then acts through row
 * selection, message-box answerers and a replaceable edit-dialog runner. It checks row order,
 * selection, the total text, the ticked count and the document's modified flag. The fixture
 * removes both kept seal files and sets a department name before it builds the form; on teardown
 * it clears the dialog runner and reinstalls an answerer that fails on any message box.
 */
#include "gui/form/CNorvaneForm.h"
#include "gui/common/MessageBox.h"
#include "gui/controls/CImprintCtrlEx.h"
#include "gui/controls/CListCtrlEx.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "gui/form/EntryListModel.h"
#include "gui/common/FileDialogs.h"
#include "core/files/Paths.h"
#include "gui/station/CEntryEditDlg.h"

#include <QComboBox>
#include <QAction>
#include <QDateEdit>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

class NorvaneFormTest : public testing::Test
{
protected:
    // The seals are removed before the form is built, because a form made later shows a kept seal
    // (the seal test relies on this). onNewDocument also runs first, so the form starts on a fresh
    // claim.
    NorvaneFormTest()
    {
        // The seal of an earlier test must not be taken for the user's.
        QFile::remove(GetImprintPath(true));
        QFile::remove(GetImprintPath(false));
        // The profile test expects the department field to start with this name, so it must be set
        // before the form exists.
        settings.PostName = QStringLiteral("総務部");
        doc.onNewDocument();
        form = std::make_unique<CNorvaneForm>(doc);
    }
    ~NorvaneFormTest() override
    {
        // An empty runner drops lambdas that capture this test's locals by reference, which would
        // dangle once the test ends.
        CEntryEditDlg::setRunner({});
        // Replaces whatever answerer this test installed, so the next test starts with one that
        // fails on any box.
        failOnAnyBox();
    }

    static void failOnAnyBox()
    {
        // Returning Cancel lets the code under test take its declining path while the failure is
        // still recorded.
        MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            return QMessageBox::Cancel;
        });
    }

    // Gives each entry its index as the remark, so order() spells the row order; for example,
    // load(3) gives "012". Indexes from 10 up would take two characters, so the tests stay at ten
    // rows or fewer. The modified flag is cleared after the rebuild, so a later isModified check
    // sees only what the test does afterwards.
    void load(int count, int fare = 100)
    {
        doc.claim().entries.clear();
        for (int n = 0; n < count; ++n) {
            EntryPtr e = CreateEntry();
            e->fare = fare;
            e->remarks = QString::number(n);
            doc.claim().entries.append(e);
        }
        doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
        doc.setModified(false);
    }

    // Rows are added to the selection one by one after clearing, so an empty list leaves nothing
    // selected.
    void select(const QList<int> &rows)
    {
        form->listView().clearSelection();
        for (int row : rows)
            form->listView().selectionModel()->select(form->model().index(row, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Concatenates the remarks in model row order, which is the order the form shows.
    QString order() const
    {
        QString text;
        for (const EntryPtr &e : form->model().rows())
            text += e->remarks;
        return text;
    }

    // Any box other than the delete confirmation fails the expectation, and the confirmation is
    // answered Yes.
    void answerYes()
    {
        MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
            EXPECT_EQ(text, u"削除します。よろしいですか？");
            return QMessageBox::Yes;
        });
    }

    AppSettings settings;
    CNorvaneDoc doc{settings};
    std::unique_ptr<CNorvaneForm> form;
};

TEST_F(NorvaneFormTest, TickingChangesTheTotalAndModifiesARebuildDoesNot)
{
    load(3, 150);
    EXPECT_EQ(form->totalText(), u"450円");
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(form->selectedRows(), QList<int>{0}); // a rebuild selects the first row
    // Unticking row 1 through the model, as a click would, takes 450 - 150 = 300 and leaves two of
    // three rows ticked.
    form->model().setData(form->model().index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(form->totalText(), u"300円");
    EXPECT_EQ(form->tickedCount(), 2);
    EXPECT_TRUE(doc.isModified());
}

TEST_F(NorvaneFormTest, MovesGatherTheSelectedRows)
{
    struct Case
    {
        QList<int> selected;
        bool up;
        const char *order;
        QList<int> after;
    };
    // Moving up gathers the selected rows into a block that starts one above the topmost of them:
    // rows 2 and 5 become rows 1 and 2, giving "0251346789". Moving down ends the block one below
    // the bottommost, at rows 5 and 6. A block already at the top or bottom stays where it is, yet
    // the move still reports true.
    const Case cases[] = {
        {{2, 5}, true, "0251346789", {1, 2}},
        {{2, 5}, false, "0134625789", {5, 6}},
        {{0}, true, "0123456789", {0}},
        {{8, 9}, false, "0123456789", {8, 9}},
    };
    for (const Case &c : cases) {
        load(10);
        select(c.selected);
        EXPECT_TRUE(c.up ? form->moveSelectedUp() : form->moveSelectedDown());
        EXPECT_EQ(order(), QString::fromLatin1(c.order));
        EXPECT_EQ(form->selectedRows(), c.after);
        EXPECT_TRUE(doc.isModified()); // even when nothing moved
    }
    // With no selection the move reports false, and the document is not marked modified.
    load(3);
    select({});
    EXPECT_FALSE(form->moveSelectedDown());
    EXPECT_FALSE(doc.isModified());
}

TEST_F(NorvaneFormTest, DeletingSelectsTheFollowingRow)
{
    answerYes();
    load(5, 100);
    // Deleting rows 1 and 3 of "01234" leaves "024". The selection goes to "4", the row that
    // followed the last deleted one.
    select({1, 3});
    EXPECT_TRUE(form->deleteSelected());
    EXPECT_EQ(order(), u"024");
    EXPECT_EQ(form->selectedRows(), QList<int>{2}); // the row that took the last deleted index
    // With the last row gone there is no following row, so the new last row is selected.
    select({2});
    EXPECT_TRUE(form->deleteSelected());
    EXPECT_EQ(form->selectedRows(), QList<int>{1}); // the last row went: the new last row
    // Deleting every row leaves no selection and a zero total.
    select({0, 1});
    EXPECT_TRUE(form->deleteSelected());
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_TRUE(form->selectedRows().isEmpty());
    EXPECT_EQ(form->totalText(), u"0円");
    EXPECT_TRUE(doc.isModified());

    // The rebuild selected row 0, so the refusal here comes from the No answer, not from a missing
    // selection.
    load(2);
    MessageBox::setAnswerer([](const QString &, QMessageBox::Icon) { return QMessageBox::No; });
    EXPECT_FALSE(form->deleteSelected());
    EXPECT_EQ(form->rowCount(), 2);
    EXPECT_FALSE(doc.isModified());
}

TEST_F(NorvaneFormTest, TickAllHeader)
{
    load(5);
    // All rows are unticked first, so the tick that follows shows which rows it touches: only the
    // selected rows 1 and 3, two fares of 100.
    form->setClaimFlags(false);
    select({1, 3});
    form->setClaimFlags(true);
    QString claims;
    for (const EntryPtr &e : form->model().rows())
        claims += QString::number(e->claim);
    EXPECT_EQ(claims, u"01010");
    EXPECT_EQ(form->totalText(), u"200円");
    EXPECT_TRUE(doc.isModified());
}

TEST_F(NorvaneFormTest, ColumnWidthsText)
{
    struct Case
    {
        const char *text;
        QList<int> widths;
    };
    // There are twelve columns. Given numbers replace the defaults from the left. An empty field
    // keeps its default, as the 80 in the third case shows, and text that is no number, like "x",
    // gives 0 just as an explicit 0 does.
    const Case cases[] = {
        {"", {40, 80, -1, -1, 120, -1, -1, 120, 60, -1, 120, 120}},
        {"50,90,10", {50, 90, 10, -1, 120, -1, -1, 120, 60, -1, 120, 120}},
        {"50,,x,0", {50, 80, 0, 0, 120, -1, -1, 120, 60, -1, 120, 120}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CNorvaneForm::parseColumnWidths(QString::fromLatin1(c.text)), c.widths) << c.text;

    // Only column 0 is given. The -1 defaults appear on the view as collapsed columns of width 0,
    // and storing writes every column's width, so each -1 comes back as 0 and the widened column 2
    // as 70.
    settings.ListControlWidth = QStringLiteral("33");
    CNorvaneForm other(doc);
    EXPECT_EQ(other.listView().columnWidth(0), 33);
    EXPECT_EQ(other.listView().columnWidth(2), 0); // collapsed
    other.listView().setColumnWidth(2, 70);
    other.storeSettings();
    EXPECT_EQ(settings.ListControlWidth, u"33,80,70,0,120,0,0,120,60,0,120,120");
}

TEST_F(NorvaneFormTest, ProfileSurvivesANewClaimAndTheDateDoesNotModify)
{
    load(2);
    // The first line edit among the form's children is taken to be the department field.
    auto *department = form->findChildren<QLineEdit *>().value(0);
    ASSERT_NE(department, nullptr);
    EXPECT_EQ(department->text(), u"総務部");
    EXPECT_EQ(department->maxLength(), 30);
    department->setText(QStringLiteral("経理部"));
    // A cleared claim empties the list but keeps the typed department. The collect hint then
    // writes the department back into the settings.
    doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_CLEARED);
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_EQ(department->text(), u"経理部");
    doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_COLLECT);
    EXPECT_EQ(settings.PostName, u"経理部");

    // The date keeps the claim's time of day: 08:30 in Tokyo.
    doc.claim().applicationDate = QDateTime(QDate(2024, 4, 1), QTime(8, 30)).toSecsSinceEpoch();
    doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
    // Clearing the flag after the reload means the next check sees only the date edit's effect.
    doc.setModified(false);
    auto *date = form->findChild<QDateEdit *>();
    const qint64 before = doc.claim().applicationDate;
    // Three days back on the picker moves the stored value back by exactly 3 × 86400 seconds, with
    // the time of day kept, and this does not count as a change to the document.
    date->setDate(date->date().addDays(-3));
    EXPECT_EQ(doc.claim().applicationDate, before - 3 * 86400);
    EXPECT_FALSE(doc.isModified());
    // The first day the picker offers, at 08:30 in Tokyo, lies before the time value starts
    // (09:00): refused, and the picker shows the claim's date again.
    date->setDate(QDate(1970, 1, 1));
    EXPECT_EQ(doc.claim().applicationDate, before - 3 * 86400);
    // The refused date is undone: the picker again shows the claim's date, three days before the
    // loaded one.
    EXPECT_EQ(date->date(), QDate(2024, 3, 29));
}

TEST_F(NorvaneFormTest, HintsKeepTheImprintAndSyncDropsTheGreenTicket)
{
    load(2);
    form->imprint().loadFile(QStringLiteral(":/icons/app.svg"));
    EXPECT_TRUE(form->imprint().hasImprint());
    // A non-zero station code gives the green ticket content, which collecting is expected to
    // drop.
    doc.claim().greenTicket.fromStationCode = 5;
    select({1});
    form->moveSelectedUp();
    // Collecting writes the form's row order back to the claim: after row 1 moved up, entry "1"
    // comes first.
    doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_COLLECT);
    EXPECT_EQ(doc.claim().entries.at(0)->remarks, u"1");
    EXPECT_FALSE(doc.claim().greenTicket.isPresent());
    doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_CLEARED); // a new claim: the seal is the user's, it stays
    EXPECT_TRUE(form->imprint().hasImprint());
}

TEST_F(NorvaneFormTest, EditUsesItemModifyExceptForHandMadeEntries)
{
    load(2);
    // These kind codes make row 0 a card entry. Row 1 keeps the kinds CreateEntry gives, which
    // this test treats as made by hand.
    form->model().entryAt(0)->terminalKind = 0x16;
    form->model().entryAt(0)->processKind = 0x01;
    bool fareEnabled = true;
    // The runner takes the dialog's place for running. It records whether the fare field is
    // enabled, fills the remarks and visit fields, accepts, and returns the result the form acts
    // on.
    CEntryEditDlg::setRunner([&](CEntryEditDlg &dialog) {
        fareEnabled = dialog.findChild<QLineEdit *>(QStringLiteral("fare"))->isEnabled();
        dialog.findChild<QLineEdit *>(QStringLiteral("remarks"))->setText(QStringLiteral("edited"));
        dialog.findChild<QComboBox *>(QStringLiteral("visit"))->setEditText(QStringLiteral("本社"));
        dialog.accept();
        return int(QDialog::Accepted);
    });
    select({0});
    EXPECT_TRUE(form->editSelected());
    EXPECT_FALSE(fareEnabled); // a card entry with ItemModify off
    EXPECT_EQ(form->model().data(form->model().index(0, EntryListModel::ColRemarks)).toString(), u"edited");
    // The accepted visit text becomes the only item of the visit history in the settings.
    EXPECT_EQ(settings.VisHistry, QStringList{QStringLiteral("本社")});
    EXPECT_TRUE(doc.isModified());

    select({1});
    EXPECT_TRUE(form->editSelected());
    EXPECT_TRUE(fareEnabled); // made by hand: always editable

    // Row 1 is still selected, so the false result and the unmodified document come from the
    // rejection alone.
    CEntryEditDlg::setRunner([](CEntryEditDlg &) { return int(QDialog::Rejected); });
    doc.setModified(false);
    EXPECT_FALSE(form->editSelected());
    EXPECT_FALSE(doc.isModified());
}

TEST_F(NorvaneFormTest, AnUnknownFareShowsAsSuchAndIsClaimedOnceTyped)
{
    load(2, 200);
    EntryPtr oldest = form->model().entryAt(0);
    oldest->terminalKind = 0x16;
    oldest->processKind = 0x01;
    // The entry is a card entry with fare 0, unticked and flagged unknown. Its cell shows the
    // unknown text, and the total counts only row 1's 200.
    oldest->fare = 0;
    oldest->claim = 0;
    oldest->fareUnknown = true;
    doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
    const QModelIndex fareCell = form->model().index(0, EntryListModel::ColFare);
    EXPECT_EQ(form->model().data(fareCell).toString(), u"不明");
    EXPECT_EQ(form->model().data(form->model().index(1, EntryListModel::ColFare)).toString(), u"200");
    EXPECT_EQ(form->totalText(), u"200円");

    // ItemModify is off, yet the fare field must be enabled, because the fare is unknown.
    ASSERT_EQ(settings.ItemModify, 0);
    CEntryEditDlg::setRunner([](CEntryEditDlg &dialog) {
        auto *fare = dialog.findChild<QLineEdit *>(QStringLiteral("fare"));
        EXPECT_TRUE(fare->isEnabled());
        // Types 150 into the empty fare field. The result set by accept is what the runner
        // returns.
        QTest::keyClicks(fare, QStringLiteral("150"));
        dialog.accept();
        return dialog.result();
    });
    select({0});
    EXPECT_TRUE(form->editSelected());
    // After the edit the fare shows 150, the row is ticked, the total is 150 + 200 = 350, and the
    // entry's kind has become the hand-made kind.
    EXPECT_EQ(form->model().data(fareCell).toString(), u"150");
    EXPECT_EQ(form->model().data(form->model().index(0, 0), Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(form->totalText(), u"350円");
    EXPECT_EQ(oldest->terminalKind, kHandMadeKind);
}

TEST_F(NorvaneFormTest, AddInsertsAtTheSelectionWithItsCopySource)
{
    load(3);
    QString caption;
    bool copyShown = false;
    // Records the dialog's caption and whether its copy control is visible, then adds an entry
    // with the remark "new".
    CEntryEditDlg::setRunner([&](CEntryEditDlg &dialog) {
        caption = dialog.windowTitle();
        copyShown = !dialog.findChild<QWidget *>(QStringLiteral("copy"))->isHidden();
        dialog.findChild<QLineEdit *>(QStringLiteral("remarks"))->setText(QStringLiteral("new"));
        dialog.accept();
        return int(QDialog::Accepted);
    });
    // With row 1 selected, the new entry goes in at row 1 and stays selected, with its copy source
    // offered.
    select({1});
    EXPECT_TRUE(form->addEntry());
    EXPECT_EQ(caption, u"交通費追加");
    EXPECT_TRUE(copyShown);
    EXPECT_EQ(order(), u"0new12");
    EXPECT_EQ(form->selectedRows(), QList<int>{1});

    // A double click below the rows with nothing selected appends.
    form->listView().clearSelection();
    // The form must be shown and exposed, so that the viewport has its real height and the click
    // lands below the rows.
    form->resize(800, 600);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QWidget *viewport = form->listView().viewport();
    // The double click lands 5 pixels above the viewport's bottom edge. The dialog then comes with
    // the edit caption and no copy control, and the entry goes at the end.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 5));
    EXPECT_EQ(caption, u"交通費編集");
    EXPECT_FALSE(copyShown);
    EXPECT_EQ(order(), u"0new12new");

    // A rejected add reports false, and the count stays at five: three loaded plus two added.
    CEntryEditDlg::setRunner([](CEntryEditDlg &) { return int(QDialog::Rejected); });
    EXPECT_FALSE(form->addEntry());
    EXPECT_EQ(form->rowCount(), 5);
}

TEST_F(NorvaneFormTest, InsertAndDeleteKeys)
{
    load(2);
    int dialogs = 0;
    CEntryEditDlg::setRunner([&](CEntryEditDlg &) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    // Insert on the list opens the entry dialog once; since it is rejected, nothing is added.
    QTest::keyClick(&form->listView(), Qt::Key_Insert);
    EXPECT_EQ(dialogs, 1);
    answerYes();
    select({0});
    // Delete asks for the confirmation that answerYes expects, then removes the selected row.
    QTest::keyClick(&form->listView(), Qt::Key_Delete);
    EXPECT_EQ(form->rowCount(), 1);
}

// An open-file dialog that returns the preset path and records each filter it is asked with, so
// the test can check which patterns are offered.
class ChosenFile final : public OpenFileDialog
{
public:
    QString askOpenPath(QWidget *, const QString &, const QString &filter) override
    {
        filters.append(filter);
        return path;
    }
    QString path;
    QStringList filters;
};

TEST_F(NorvaneFormTest, TheSealComesFromAFileAndIsKeptForTheNextStart)
{
    QTemporaryDir dir;
    // A 40×40 red picture is saved in each raster format; the vector case copies the resource
    // picture instead.
    QImage seal(40, 40, QImage::Format_RGB32);
    seal.fill(Qt::red);
    const struct
    {
        const char *name;
        CImprintCtrlEx::Kind kind;
    } files[] = {{"seal.png", CImprintCtrlEx::Kind::Raster},
                 {"seal.jpg", CImprintCtrlEx::Kind::Raster},
                 {"seal.bmp", CImprintCtrlEx::Kind::Raster},
                 {"seal.svg", CImprintCtrlEx::Kind::Vector}};
    ChosenFile chosen;
    // The scripted dialog stays installed until the end of the test, where nullptr removes it.
    OpenFileDialog::install(&chosen);
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        chosen.path = dir.filePath(QString::fromLatin1(f.name));
        if (f.kind == CImprintCtrlEx::Kind::Vector)
            ASSERT_TRUE(QFile::copy(QStringLiteral(":/icons/app.svg"), chosen.path));
        else
            ASSERT_TRUE(seal.save(chosen.path));
        // Triggering the form's load action asks the dialog for a path and loads the seal from it.
        form->loadImprintAction()->trigger();
        EXPECT_EQ(form->imprint().kind(), f.kind);

        // The next start, after a new claim, shows the same seal.
        CNorvaneDoc nextDoc{settings};
        nextDoc.onNewDocument();
        nextDoc.updateAllViews(CNorvaneDoc::Hint::UPDATE_CLEARED);
        CNorvaneForm next(nextDoc);
        EXPECT_EQ(next.imprint().kind(), f.kind);
        EXPECT_EQ(next.imprint().pictureData(), form->imprint().pictureData());
    }
    // Only the first filter asked for is checked, and it must offer all four patterns.
    ASSERT_FALSE(chosen.filters.isEmpty());
    for (const char *pattern : {"*.png", "*.jpg", "*.bmp", "*.svg"})
        EXPECT_TRUE(chosen.filters.first().contains(QLatin1String(pattern))) << pattern;

    // A file that is no picture is reported; the seal and the kept one stay.
    chosen.path = dir.filePath(QStringLiteral("broken.png"));
    QFile broken(chosen.path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    QStringList texts;
    MessageBox::setAnswerer([&texts](const QString &text, QMessageBox::Icon) {
        texts.append(text);
        return QMessageBox::Ok;
    });
    // The failed load reports false with this one message. The vector seal from the last case
    // stays shown, and its kept file stays.
    EXPECT_FALSE(form->loadImprintFromFile());
    EXPECT_EQ(texts, QStringList{QStringLiteral("印影ファイルを読み込めませんでした。")});
    EXPECT_EQ(form->imprint().kind(), CImprintCtrlEx::Kind::Vector);
    EXPECT_TRUE(QFile::exists(GetImprintPath(true)));

    // 印影削除 removes the kept seal too.
    form->imprint().clearImprint();
    EXPECT_FALSE(QFile::exists(GetImprintPath(true)));
    EXPECT_FALSE(QFile::exists(GetImprintPath(false)));
    // A form built after the seal is cleared shows none.
    CNorvaneForm next(doc);
    EXPECT_FALSE(next.imprint().hasImprint());
    OpenFileDialog::install(nullptr);
}

TEST_F(NorvaneFormTest, TheFileCommandStandsBesideTheSealsOwnCommands)
{
    QAction paste(QStringLiteral("paste"));
    QAction remove(QStringLiteral("delete"));
    // Given two seal actions, the form puts its own file command between them.
    form->setImprintContextActions({&paste, &remove});
    EXPECT_EQ(form->imprint().contextActions(), (QList<QAction *>{&paste, form->loadImprintAction(), &remove}));
    EXPECT_EQ(form->loadImprintAction()->text(), u"ファイルから読み込み...");
}

TEST_F(NorvaneFormTest, AHandEntryGoesByDateWhileTheListIsInDateOrder)
{
    load(3);
    const qint64 day = 86400;
    const qint64 first = QDateTime(QDate(2024, 4, 1), QTime(12, 0)).toSecsSinceEpoch();
    for (int r = 0; r < 3; ++r)
        form->model().entryAt(r)->dateTime = first + (r * 2) * day; // 1, 3 and 5 April
    // The runner dates the new entry between the second and third entries' dates.
    CEntryEditDlg::setRunner([](CEntryEditDlg &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("remarks"))->setText(QStringLiteral("new"));
        dialog.findChild<QDateEdit *>(QStringLiteral("date"))->setDate(QDate(2024, 4, 4));
        dialog.accept();
        return int(QDialog::Accepted);
    });
    QHeaderView *header = form->listView().horizontalHeader();
    const struct
    {
        int clicks;
        const char *order;
    } cases[] = {{1, "01new2"}, {2, "2new10"}};
    for (const auto &c : cases) {
        load(3);
        for (int r = 0; r < 3; ++r)
            form->model().entryAt(r)->dateTime = first + (r * 2) * day;
        // Clearing the sort mark makes each case count its clicks from an unsorted list.
        form->listView().clearSortMark();
        for (int n = 0; n < c.clicks; ++n)
            emit header->sectionClicked(EntryListModel::ColDate);
        select({0}); // standing on the first row does not put it first
        EXPECT_TRUE(form->addEntry());
        EXPECT_EQ(order(), QString::fromLatin1(c.order)) << c.clicks;
        EXPECT_EQ(form->listView().sortColumn(), EntryListModel::ColDate);
    }

    // Moved by hand, the list is in no column's order: no mark, and the next entry goes to
    // the selected row.
    form->moveSelectedUp();
    // After a move by hand, both the view's sort column and the header's indicator are -1.
    EXPECT_EQ(form->listView().sortColumn(), -1);
    EXPECT_EQ(header->sortIndicatorSection(), -1);
}

} // namespace
