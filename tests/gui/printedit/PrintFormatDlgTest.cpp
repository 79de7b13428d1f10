#include "PrintEditSupport.h"
#include "gui/common/FileDialogs.h"
#include "core/document/AppSettings.h"
#include "core/print/PrintFormatFile.h"
#include "gui/printedit/CPrintFormatDlg.h"
#include "gui/printedit/PageCanvas.h"
#include "gui/printedit/TenthsSpin.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace kesora;
using namespace kesora::test;

namespace {

PrintFormat formatWith(std::initializer_list<PrintElement> pageElements)
{
    PrintFormat format;
    format.elements.push_back(CreateDefaultList());
    format.elements.push_back(CreateElement(KIND_COL_DATE));
    format.elements.push_back(CreateElement(KIND_COL_FARE));
    for (const PrintElement &e : pageElements)
        format.elements.push_back(e);
    return format;
}

// Sends one mouse event at a page point given in millimetres, scaled by kMinScale, the canvas
// scale before any resize.
void mouse(QWidget *widget, QEvent::Type type, QPoint mm, Qt::MouseButtons buttons)
{
    // The middle of the millimetre, so rounding never moves the point to a neighbour.
    const QPointF pixel(mm.x() * PageCanvas::kMinScale + 0.5, mm.y() * PageCanvas::kMinScale + 0.5);
    // The event's button is always Left; buttons gives the held state, NoButton on release.
    QMouseEvent event(type, pixel, widget->mapToGlobal(pixel), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Press, one move and release: the element under from is moved by to minus from.
void drag(QWidget *canvas, QPoint from, QPoint to)
{
    mouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(canvas, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

class PrintFormatDlgTest : public testing::Test
{
protected:
    AppSettings settings;
};

TEST_F(PrintFormatDlgTest, OkHandsBackTheEditedElementsAndCancelChangesNothing)
{
    // A box at 50, 50 mm of 20 by 20 mm, which comes back as {500, 500, 700, 700} tenths.
    const PrintFormat format = formatWith({boxAt(KIND_BOX, 50, 50, 20, 20)});
    const PrintFormat before = format;
    {
        CPrintFormatDlg dialog(format, settings);
        // The editor sets the new box to {30, 40, 50, 60} mm, returned as {300, 400, 500, 600}
        // tenths.
        dialog.setElementEditor([](QWidget *, PrintElement &e, const PageMm &, bool) {
            e.editRect = {30, 40, 50, 60};
            e.lineStyle = 2;
            return true;
        });
        dialog.kindCombo()->setCurrentIndex(1); // ボックス
        dialog.addElement();
        dialog.paperCombo()->setCurrentIndex(3); // B5横
        dialog.topMarginSpin()->setValue(5);
        // -3 mm is returned as -30 tenths; the expected header lists paper, orientation, then left
        // and top margin.
        dialog.leftMarginSpin()->setValue(-3);
        // No keeps the layout as it is and lets OK close the dialog.
        AnswerBoxes no(QMessageBox::No);
        dialog.accept();
        // The negative margin moves the list, 1 mm from the edge, off the paper.
        EXPECT_EQ(no.texts, QStringList{QStringLiteral("用紙サイズを超えています。修正しますか？")});
        ASSERT_EQ(dialog.result(), QDialog::Accepted);

        const ElementList &result = dialog.elements();
        ASSERT_EQ(result.size(), format.elements.size() + 1);
        EXPECT_EQ(result[3].rect, (PrintRect{500, 500, 700, 700}));
        EXPECT_EQ(result.back().kind, KIND_BOX);
        EXPECT_EQ(result.back().rect, (PrintRect{300, 400, 500, 600}));
        EXPECT_EQ(result.back().lineStyle, 2);
        EXPECT_EQ(dialog.header(), (PrintFormatHeader{kPaperB5, kOrientationLandscape, -30, 50}));
    }
    // The dialog works on a copy: the caller's format is unchanged after OK.
    EXPECT_EQ(format.elements, before.elements);

    CPrintFormatDlg dialog(format, settings);
    // newFormat leaves only the list, a single line.
    dialog.newFormat();
    EXPECT_EQ(dialog.lineCount(), 1);
    dialog.reject();
    EXPECT_EQ(format.elements, before.elements);
    // Cancel leaves both the elements and the header untouched.
    EXPECT_EQ(static_cast<const PrintFormatHeader &>(format), static_cast<const PrintFormatHeader &>(before));
}

TEST_F(PrintFormatDlgTest, AddStopsAtOneHundredPageElementsAndTheListStays)
{
    PrintFormat format = formatWith({});
    // kMaxLines boxes on top of the list fill the dialog, so add is disabled.
    for (int i = 0; i < CPrintFormatDlg::kMaxLines; ++i)
        format.elements.push_back(boxAt(KIND_BOX, 10, 10, 10, 10));
    CPrintFormatDlg dialog(format, settings);
    EXPECT_FALSE(dialog.addButton()->isEnabled());

    dialog.select(0);
    EXPECT_FALSE(dialog.deleteButton()->isEnabled());
    dialog.deleteSelectedElement();
    EXPECT_EQ(dialog.lineCount(), 101);

    // Deleting the last line moves the selection to the line above and frees a place for add.
    dialog.select(100);
    EXPECT_TRUE(dialog.deleteButton()->isEnabled());
    dialog.deleteSelectedElement();
    EXPECT_EQ(dialog.lineCount(), 100);
    EXPECT_EQ(dialog.selection(), 99);
    EXPECT_TRUE(dialog.addButton()->isEnabled());
    EXPECT_EQ(dialog.lineElement(0).kind, KIND_LIST);
}

TEST_F(PrintFormatDlgTest, DraggingMovesByTheMouseAndStopsInsideThePage)
{
    const PrintFormat format = formatWith({boxAt(KIND_BOX, 50, 50, 20, 20)});
    CPrintFormatDlg dialog(format, settings);
    QWidget *canvas = dialog.canvas();

    // From inside the box, 30 mm right and 10 mm down: 50, 50 becomes 80, 60, and the scroll bars
    // show that left and top.
    drag(canvas, {55, 55}, {85, 65});
    EXPECT_EQ(dialog.selection(), 1);
    EXPECT_EQ(dialog.lineElement(1).editRect, (PrintRect{80, 60, 100, 80}));
    EXPECT_EQ(dialog.horizontalBar()->value(), 80);
    EXPECT_EQ(dialog.verticalBar()->value(), 60);

    // Asked to move 125 mm left and 235 mm down, the box stops with left at 1 and bottom at 296
    // mm, keeping its 20 mm size.
    drag(canvas, {85, 65}, {-40, 300});
    EXPECT_EQ(dialog.lineElement(1).editRect, (PrintRect{1, 276, 21, 296}));

    dialog.accept();
    // On OK, 1 and 276 mm become 10 and 2760 tenths.
    EXPECT_EQ(dialog.elements().back().rect, (PrintRect{10, 2760, 210, 2960}));
}

TEST_F(PrintFormatDlgTest, ClickPicksTheElementOverTheListAndCtrlPicksTheList)
{
    PrintFormat format = formatWith({boxAt(KIND_BOX, 20, 20, 10, 10), boxAt(KIND_LINE, 20, 60, 20, 0)});
    format.elements[0].rect = {100, 100, 0, 0}; // the list at (10, 10), its columns 35 mm wide
    CPrintFormatDlg dialog(format, settings);
    const PrintRect list = dialog.lineElement(0).editRect;
    // The list covers 10 to 45 mm across and 10 to 136 mm down.
    ASSERT_EQ(list, (PrintRect{10, 10, 45, 10 + 21 * 6}));

    dialog.select(-1);
    // 25, 25 lies in both the list and the box spanning 20 to 30 mm; the box is picked.
    mouse(dialog.canvas(), QEvent::MouseButtonPress, {25, 25}, Qt::LeftButton);
    mouse(dialog.canvas(), QEvent::MouseButtonRelease, {25, 25}, Qt::NoButton);
    EXPECT_EQ(dialog.selection(), 1);

    dialog.select(-1);
    mouse(dialog.canvas(), QEvent::MouseButtonPress, {30, 60}, Qt::LeftButton); // a flat line has no box
    mouse(dialog.canvas(), QEvent::MouseButtonRelease, {30, 60}, Qt::NoButton);
    EXPECT_EQ(dialog.selection(), 0);

    dialog.select(-1);
    // With Control held, a press at the box's point selects the list; no release is sent.
    const QPointF pixel(25 * PageCanvas::kMinScale, 25 * PageCanvas::kMinScale);
    QMouseEvent press(QEvent::MouseButtonPress, pixel, pixel, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(dialog.canvas(), &press);
    EXPECT_EQ(dialog.selection(), 0);
}

TEST_F(PrintFormatDlgTest, ScrollBarsStepTheSelectedElementWithinThePage)
{
    const PrintFormat format = formatWith({boxAt(KIND_BOX, 5, 5, 20, 10)});
    CPrintFormatDlg dialog(format, settings);
    dialog.select(1);
    QScrollBar *bar = dialog.horizontalBar();
    // Each action moves the box's left edge: a page step by 11 mm and a single step by 1 mm, never
    // below 1; the maximum puts it at 209. The width stays 20 throughout.
    const struct
    {
        QAbstractSlider::SliderAction action;
        int left;
    } steps[] = {
        {QAbstractSlider::SliderPageStepAdd, 16},   {QAbstractSlider::SliderSingleStepAdd, 17},
        {QAbstractSlider::SliderSingleStepSub, 16}, {QAbstractSlider::SliderPageStepSub, 5},
        {QAbstractSlider::SliderPageStepSub, 1},    {QAbstractSlider::SliderToMaximum, 209},
    };
    for (const auto &step : steps) {
        bar->triggerAction(step.action);
        const PrintRect &r = dialog.lineElement(1).editRect;
        EXPECT_EQ(r.left, step.left) << step.action;
        EXPECT_EQ(r.right - r.left, 20);
    }
    // The vertical bar moves the top the same way: 5 becomes 16.
    dialog.verticalBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dialog.lineElement(1).editRect, (PrintRect{209, 16, 229, 26}));
}

TEST_F(PrintFormatDlgTest, NewElementsArePlacedOnA4PortraitEditedOnesOnThePaper)
{
    const PrintFormat format = formatWith({boxAt(KIND_TEXT, 10, 10, 0, 0)});
    CPrintFormatDlg dialog(format, settings);
    dialog.paperCombo()->setCurrentIndex(1); // A4横
    std::vector<std::pair<PageMm, bool>> seen;
    // The editor is given the page in millimetres and whether the element is new; returning false
    // discards the edit, so the line count stays 2.
    dialog.setElementEditor([&](QWidget *, PrintElement &, const PageMm &page, bool isNew) {
        seen.emplace_back(page, isNew);
        return false;
    });
    dialog.addElement();
    dialog.select(1);
    dialog.editSelectedElement();
    ASSERT_EQ(seen.size(), 2u);
    // The new element got A4 portrait, 210 by 297, despite the landscape choice; the edited one
    // got the chosen paper, 297 by 210.
    EXPECT_EQ(seen[0].first.right, 210);
    EXPECT_EQ(seen[0].first.bottom, 297);
    EXPECT_TRUE(seen[0].second);
    EXPECT_EQ(seen[1].first.right, 297);
    EXPECT_EQ(seen[1].first.bottom, 210);
    EXPECT_FALSE(seen[1].second);
    EXPECT_EQ(dialog.lineCount(), 2);
}

TEST_F(PrintFormatDlgTest, APaperCodeWithoutASizeIsSaidToPrintOnA4)
{
    struct Case
    {
        quint16 code;
        bool note;
    };
    // A4, B5 and code 1 have sizes the dialog knows; 300 and 0 get a note naming the code and A4.
    const Case cases[] = {{kPaperA4, false}, {kPaperB5, false}, {1, false}, {300, true}, {0, true}};
    for (const Case &c : cases) {
        PrintFormat format = formatWith({});
        format.paperSize = c.code;
        CPrintFormatDlg dialog(format, settings);
        EXPECT_EQ(dialog.paperNote()->isVisibleTo(&dialog), c.note) << c.code;
        if (c.note) {
            EXPECT_TRUE(dialog.paperNote()->text().contains(QString::number(c.code))) << c.code;
            EXPECT_TRUE(dialog.paperNote()->text().contains(u"A4")) << c.code;
            dialog.paperCombo()->setCurrentIndex(2); // a paper chosen here replaces the code
            EXPECT_FALSE(dialog.paperNote()->isVisibleTo(&dialog)) << c.code;
        }
    }
}

TEST_F(PrintFormatDlgTest, ACornerOnThePageEdgeIsOutside)
{
    const struct
    {
        int left;
        int width;
        bool asked;
    } cases[] = {{100, 109, false}, {100, 110, true}, {0, 10, false}};
    for (const auto &c : cases) {
        const PrintFormat format = formatWith({boxAt(KIND_BOX, c.left, 20, c.width, 10)});
        {
            // Yes keeps the dialog open to correct the layout, so the result is Rejected and the
            // box that sticks out is selected.
            AnswerBoxes yes(QMessageBox::Yes);
            CPrintFormatDlg dialog(format, settings);
            dialog.select(0);
            dialog.accept();
            EXPECT_EQ(yes.texts.size(), c.asked ? 1 : 0) << c.width;
            EXPECT_EQ(dialog.result(), c.asked ? QDialog::Rejected : QDialog::Accepted);
            if (c.asked) {
                EXPECT_EQ(dialog.selection(), 1);
            }
        }
        if (c.asked) {
            // No accepts the format with the element where it is.
            AnswerBoxes no(QMessageBox::No);
            CPrintFormatDlg dialog(format, settings);
            dialog.accept();
            EXPECT_EQ(no.texts, QStringList{QStringLiteral("用紙サイズを超えています。修正しますか？")});
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
}

// Answers both file dialogs with path and records the name the save dialog proposed.
class ChosenPath final
    : public OpenFileDialog
    , public SaveFileDialog
{
public:
    QString askOpenPath(QWidget *, const QString &, const QString &) override { return path; }
    QString askSavePath(const QString &proposed, const QString &, const QString &) override
    {
        proposedPath = proposed;
        return path;
    }
    QString path;
    QString proposedPath;
};

TEST_F(PrintFormatDlgTest, SavesAndOpensFormatFilesRememberingTheFolder)
{
    QTemporaryDir dir;
    ChosenPath chosen;
    chosen.path = dir.filePath(QStringLiteral("mine.fmt"));
    OpenFileDialog::install(&chosen);
    SaveFileDialog::install(&chosen);
    // A folder that does not exist, only to be seen in the proposed name and then replaced by the
    // chosen file's folder.
    settings.FormatPath = QStringLiteral("/nowhere");

    const PrintFormat format = formatWith({boxAt(KIND_STAMP, 100, 100, 30, 30)});
    CPrintFormatDlg saver(format, settings);
    saver.select(1);
    // Moves the stamp 1 mm right, from 100 to 101 mm, before saving.
    saver.horizontalBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Index 2 is saved as kPaperB5.
    saver.paperCombo()->setCurrentIndex(2);
    saver.saveFormatAs();
    EXPECT_TRUE(chosen.proposedPath.startsWith(QStringLiteral("/nowhere/Format")));
    EXPECT_TRUE(chosen.proposedPath.endsWith(QStringLiteral(".fmt")));
    // The save set FormatPath to the chosen file's folder.
    EXPECT_EQ(settings.FormatPath, dir.path());

    PrintFormatHeader header;
    ElementList saved;
    ASSERT_TRUE(ReadFormatFile(chosen.path, header, saved));
    EXPECT_EQ(header.paperSize, kPaperB5);
    // 101 and 100 mm are saved as 1010 and 1000 tenths.
    EXPECT_EQ(saved.back().rect, (PrintRect{1010, 1000, 1310, 1300}));

    CPrintFormatDlg opener(formatWith({}), settings);
    // Opening replaces the lines and paper with the file's: the list plus the stamp, paper index
    // 2.
    opener.openFormat();
    EXPECT_EQ(opener.lineCount(), 2);
    EXPECT_EQ(opener.paperCombo()->currentIndex(), 2);
    EXPECT_EQ(opener.lineElement(1).editRect, (PrintRect{101, 100, 131, 130}));

    chosen.path = dir.filePath(QStringLiteral("missing.fmt"));
    {
        AnswerBoxes ok(QMessageBox::Ok);
        opener.openFormat();
        // A missing file shows the load-failure box and leaves the open format as it was.
        EXPECT_EQ(ok.texts, QStringList{QStringLiteral("読み込みに失敗しました。")});
    }
    EXPECT_EQ(opener.lineCount(), 2);
    chosen.path = dir.filePath(QStringLiteral("no/such/folder/x.fmt"));
    {
        AnswerBoxes ok(QMessageBox::Ok);
        // A path under folders that do not exist makes the save fail and shows its box.
        opener.saveFormatAs();
        EXPECT_EQ(ok.texts, QStringList{QStringLiteral("保存に失敗しました。")});
    }
    // Uninstalls chosen before it goes out of scope.
    OpenFileDialog::install(nullptr);
    SaveFileDialog::install(nullptr);
}

TEST_F(PrintFormatDlgTest, OkKeepsTheTenthsOfWhatWasNotMoved)
{
    PrintFormat format = formatWith({boxAt(KIND_BOX, 50, 50, 20, 20), boxAt(KIND_LINE, 20, 60, 20, 0)});
    // Rects whose tenths are not zero, so any rounding on OK would show.
    format.elements[3].rect = {505, 502, 707, 703};
    format.elements[4].rect = {225, 2292, 1362, 2292};
    format.leftMargin = 15;
    format.topMargin = -5;
    CPrintFormatDlg dialog(format, settings);
    EXPECT_DOUBLE_EQ(dialog.leftMarginSpin()->value(), 1.5);
    dialog.select(1);
    dialog.horizontalBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); // 1 mm right
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Only x moves, by 10 tenths: 505 becomes 515 and 707 becomes 717, while 502 and 703 keep
    // their tenths.
    EXPECT_EQ(dialog.elements()[3].rect, (PrintRect{515, 502, 717, 703}));
    // Elements that were not moved, the list included, come back with their exact tenths, as do
    // the margins.
    EXPECT_EQ(dialog.elements()[4].rect, format.elements[4].rect);
    EXPECT_EQ(dialog.elements()[0].rect, format.elements[0].rect);
    EXPECT_EQ(dialog.header().leftMargin, 15);
    EXPECT_EQ(dialog.header().topMargin, -5);
}

TEST_F(PrintFormatDlgTest, OkSaysWhenTheTablePrintsPastThePage)
{
    const struct
    {
        qint32 listLeft;
        qint32 leftMargin;
        qint32 topMargin;
        bool asked;
    } cases[] = {
        {100, 0, 0, false},   // 10 + 190 mm: inside
        {100, 150, 0, true},  // the margin moves it to 215 mm
        {105, 0, 0, true},    // 10.5 + 199.5 mm ends on the edge, hidden by whole millimetres
        {100, 0, 200, false}, // 25 rows of 6 mm below 72 mm + 20 mm still fit
        {100, 0, -100, true}, // a table above the page
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.listLeft << " " << c.leftMargin << " " << c.topMargin);
        PrintFormat format;
        format.leftMargin = c.leftMargin;
        format.topMargin = c.topMargin;
        format.elements.push_back(CreateDefaultList());
        format.elements[0].rect = {c.listLeft, 50, 0, 0};
        format.elements[0].rowCount = 25;
        PrintElement remarks = CreateElement(KIND_COL_REMARKS);
        // The remarks column alone sets the table's width: 190 mm, or 199.5 mm for the case that
        // ends on the edge.
        remarks.columnWidth = c.listLeft == 105 ? 1995 : 1900;
        format.elements.push_back(remarks);
        AnswerBoxes yes(QMessageBox::Yes);
        CPrintFormatDlg dialog(format, settings);
        // Nothing is selected, so a selection of 0 afterwards shows that the dialog picked the
        // table.
        dialog.select(-1);
        dialog.accept();
        EXPECT_EQ(yes.texts.size(), c.asked ? 1 : 0);
        EXPECT_EQ(dialog.result(), c.asked ? QDialog::Rejected : QDialog::Accepted);
        if (c.asked) {
            EXPECT_EQ(dialog.selection(), 0);
        }
    }
}

TEST_F(PrintFormatDlgTest, ThePageGrowsWithTheWindowAndShrinksBack)
{
    const PrintFormat format = formatWith({boxAt(KIND_BOX, 150, 250, 20, 20)});
    CPrintFormatDlg dialog(format, settings);
    // Shown and laid out at its smallest size, the canvas uses kMinScale.
    dialog.show();
    QApplication::processEvents();
    const QSize smallest = dialog.minimumSizeHint();
    PageCanvas *canvas = dialog.canvas();
    EXPECT_DOUBLE_EQ(canvas->scale(), PageCanvas::kMinScale);

    // 800 by 900 more pixels leave room for the page to scale up.
    dialog.resize(dialog.width() + 800, dialog.height() + 900);
    // The bars follow the page once the layout has run again.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return dialog.horizontalBar()->width() == canvas->pagePixels().width()
            && dialog.verticalBar()->height() == canvas->pagePixels().height();
    }));
    const qreal scale = canvas->scale();
    EXPECT_GT(scale, PageCanvas::kMinScale + 1);
    // The mouse still hits the element where the larger page shows it.
    dialog.select(0);
    // The box spans 150 to 170 by 250 to 270 mm; a point inside it, scaled by the new factor, must
    // still hit it.
    const QPointF pixel(160.5 * scale, 260.5 * scale);
    QMouseEvent press(QEvent::MouseButtonPress, pixel, canvas->mapToGlobal(pixel), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
    EXPECT_EQ(dialog.selection(), 1);

    EXPECT_EQ(dialog.minimumSizeHint(), smallest); // the window can be made small again
}

} // namespace
