/*
 * Exercises the list format dialog, which edits the list element at the front of an element list
 * and the columns after it. Every column kind shows as a checkable line, with the ticked printed
 * columns first in stored order. On accept the dialog writes back the list element followed only
 * by the ticked columns, laid end to end, and leaves page elements out. The tests drive it through
 * the line list, moveColumn, the row spins, a mouse drag on its canvas and lineColumn. They check
 * the stored tenths, the width check against the page, and what an untouched accept keeps.
 */
#include "PrintEditSupport.h"
#include "gui/printedit/CListFormatDlg.h"
#include "gui/printedit/PageCanvas.h"
#include "gui/printedit/TenthsSpin.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QSpinBox>

using namespace kesora;
using namespace kesora::test;

namespace {

const PageMm kA4Portrait{0, 0, 210, 297};

// The default list sits at 10, 20 mm (100, 200 tenths), followed by one default column per kind
// and a text element that must not reach the result.
ElementList listWith(std::initializer_list<qint32> kinds)
{
    ElementList elements{CreateDefaultList()};
    elements.front().rect = {100, 200, 0, 0};
    elements.front().editRect = {10, 20, 0, 0};
    for (qint32 kind : kinds)
        elements.push_back(CreateElement(kind));
    elements.push_back(CreateElement(KIND_TEXT)); // page elements are not the list editor's
    return elements;
}

// Texts of the lines whose tick matches ticked, in display order.
QStringList lineTexts(const CListFormatDlg &dialog, bool ticked)
{
    QStringList texts;
    for (int i = 0; i < dialog.columnList()->count(); ++i) {
        const QListWidgetItem *item = dialog.columnList()->item(i);
        if ((item->checkState() == Qt::Checked) == ticked)
            texts.append(item->text());
    }
    return texts;
}

std::vector<qint32> kindsOf(const ElementList &elements)
{
    std::vector<qint32> kinds;
    for (const PrintElement &e : elements)
        kinds.push_back(e.kind);
    return kinds;
}

TEST(ListFormatDlgTest, OpensWithThePrintedColumnsFirst)
{
    CListFormatDlg dialog(listWith({KIND_COL_DATE, KIND_COL_ENTRY_STATION, KIND_COL_EXIT_STATION, KIND_COL_FARE}),
                          kA4Portrait);
    EXPECT_EQ(lineTexts(dialog, true),
              (QStringList{QStringLiteral("日付"), QStringLiteral("入場駅名"), QStringLiteral("出場駅名"),
                           QStringLiteral("運賃")}));
    // Twelve lines in all: four ticked and the eight other kinds unticked.
    EXPECT_EQ(lineTexts(dialog, false).size(), 8);
    EXPECT_EQ(lineTexts(dialog, false).front(), QStringLiteral("連番"));
    EXPECT_EQ(lineTexts(dialog, false).back(), QStringLiteral("備考"));
}

TEST(ListFormatDlgTest, OkWritesTheListAndTheTickedColumnsInOrder)
{
    ElementList elements = listWith({KIND_COL_DATE, KIND_COL_FARE});
    elements[2].format2 = QStringLiteral("%s"); // the fare total
    elements[2].columnWidth = 222;
    CListFormatDlg dialog(elements, kA4Portrait);
    QListWidget *list = dialog.columnList();
    list->item(0)->setCheckState(Qt::Unchecked); // drop the date
    list->item(2)->setCheckState(Qt::Checked);   // 連番 with its defaults
    // Moves that line two places up, to the top.
    dialog.moveColumn(2, -2);                    // 連番 first
    dialog.rowsSpin()->setValue(20);
    dialog.rowHeightSpin()->setValue(6);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    // Columns are laid from 0: the serial column with its default width of 100, then the fare at
    // 100. The list's editRect right is 10 + (100 + 222) / 10 = 42 mm and its bottom is 20 + 22 ×
    // 6 = 152 mm, two rows more than the 20 set. Row height 6 mm is stored as 60.
    const ElementList &result = dialog.elements();
    EXPECT_EQ(kindsOf(result), (std::vector<qint32>{KIND_LIST, KIND_COL_SERIAL, KIND_COL_FARE}));
    const PrintElement &l = result[0];
    EXPECT_EQ(l.rowCount, 20);
    EXPECT_EQ(l.rowHeight, 60);
    EXPECT_EQ(l.editRect, (PrintRect{10, 20, 10 + (100 + 222) / 10, 20 + 22 * 6}));
    EXPECT_EQ(result[1].rect.left, 0);
    EXPECT_EQ(result[1].columnWidth, CreateElement(KIND_COL_SERIAL).columnWidth);
    EXPECT_EQ(result[2].rect.left, 100);
    EXPECT_EQ(result[2].columnWidth, 222);
    EXPECT_EQ(l.textFlags, kTextFlagsCenter);
    EXPECT_EQ(l.format, QStringLiteral("%s"));
}

TEST(ListFormatDlgTest, ReTickingAColumnStartsFromItsDefaults)
{
    ElementList elements = listWith({KIND_COL_FARE});
    elements[1].columnWidth = 400;
    elements[1].text = QStringLiteral("金額");
    CListFormatDlg first(elements, kA4Portrait);
    // Unticking the only column leaves just the list element, and the text element is dropped too.
    first.columnList()->item(0)->setCheckState(Qt::Unchecked);
    first.accept();
    ASSERT_EQ(first.elements().size(), 1u);

    ElementList without = first.elements();
    CListFormatDlg second(without, kA4Portrait);
    QListWidget *list = second.columnList();
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == QStringLiteral("運賃"))
            list->item(i)->setCheckState(Qt::Checked);
    }
    second.accept();
    ASSERT_EQ(second.elements().size(), 2u);
    // Ticking fare again adds a fresh default column of width 150 with its default heading, not
    // the 400 and custom text it had before.
    EXPECT_EQ(second.elements()[1].columnWidth, 150);
    EXPECT_EQ(second.elements()[1].text, QStringLiteral("運賃"));
}

TEST(ListFormatDlgTest, TooWideAsksAndYesKeepsEveryColumn)
{
    ElementList elements = listWith({KIND_COL_VISIT, KIND_COL_REMARKS});
    // Two 110 mm columns starting at x = 10 mm need 230 mm, more than A4's 210.
    elements[1].columnWidth = 1100;
    elements[2].columnWidth = 1100;
    CListFormatDlg dialog(elements, kA4Portrait);
    {
        AnswerBoxes yes(QMessageBox::Yes);
        dialog.accept();
        EXPECT_EQ(yes.texts, QStringList{QStringLiteral("用紙サイズを超えています。修正しますか？")});
    }
    // Answering yes keeps the dialog open for correcting, so the result stays Rejected and all
    // twelve lines remain.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.columnList()->count(), 12);
    dialog.columnList()->item(1)->setCheckState(Qt::Unchecked);
    dialog.accept(); // 10 + 110 mm fits
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(kindsOf(dialog.elements()), (std::vector<qint32>{KIND_LIST, KIND_COL_VISIT}));
}

TEST(ListFormatDlgTest, DroppingAColumnLeftOfTheFirstMakesItFirst)
{
    CListFormatDlg dialog(listWith({KIND_COL_DATE, KIND_COL_ENTRY_STATION, KIND_COL_FARE}), kA4Portrait);
    const PrintRect fare = dialog.lineColumn(2).editRect;
    QWidget *canvas = dialog.canvas();
    const auto send = [canvas](QEvent::Type type, QPoint mm, Qt::MouseButtons buttons) {
        // Maps mm to canvas pixels at PageCanvas::kMinScale, adding half a pixel so the point
        // lands inside the millimetre.
        const QPointF pixel(mm.x() * PageCanvas::kMinScale + 0.5, mm.y() * PageCanvas::kMinScale + 0.5);
        QMouseEvent event(type, pixel, pixel, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    // The fare is grabbed 2 mm inside its corner and dragged left by fare.left - 5. That leaves
    // the pointer at 7 mm, left of the first column at 10 mm. On release the fare moves to the
    // front, and its left edge becomes 10.
    const QPoint grab(fare.left + 2, fare.top + 2);
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    send(QEvent::MouseMove, grab - QPoint(fare.left - 5, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grab - QPoint(fare.left - 5, 0), Qt::NoButton);
    EXPECT_EQ(lineTexts(dialog, true),
              (QStringList{QStringLiteral("運賃"), QStringLiteral("日付"), QStringLiteral("入場駅名")}));
    EXPECT_EQ(dialog.lineColumn(0).editRect.left, 10);
}

TEST(ListFormatDlgTest, OkKeepsWhatWasNotChangedToTheTenth)
{
    ElementList elements{CreateDefaultList()};
    PrintElement &list = elements.front();
    list.rect = {105, 723, 0, 0};
    list.editRect = {10, 72, 0, 0};
    list.rowHeight = 65;
    list.fontHeight = 38;
    list.fontFace.clear();
    list.format = QStringLiteral("%s");
    list.lineWidth = 7; // more than the list offers
    // Date at 0 and 175 wide, fare at 180: a 5-tenth gap that no whole-mm layout produces.
    for (const auto &[kind, left, width] : {std::tuple{KIND_COL_DATE, 0, 175}, {KIND_COL_FARE, 180, 165}}) {
        PrintElement column = CreateElement(kind);
        column.rect.left = left; // a gap of half a millimetre before the fare
        column.columnWidth = width;
        column.fontHeight = 35;
        elements.push_back(column);
    }
    const ElementList given = elements;

    CListFormatDlg untouched(elements, kA4Portrait);
    EXPECT_DOUBLE_EQ(untouched.rowHeightSpin()->value(), 6.5);
    untouched.accept();
    ASSERT_EQ(untouched.result(), QDialog::Accepted);
    ASSERT_EQ(untouched.elements().size(), given.size());
    // An untouched accept must return every element as given, apart from editRect.
    for (std::size_t i = 0; i < given.size(); ++i) {
        PrintElement expected = given[i];
        expected.editRect = untouched.elements()[i].editRect;
        EXPECT_EQ(untouched.elements()[i], expected) << i;
    }

    CListFormatDlg edited(elements, kA4Portrait);
    // Only row height and x change: 7.5 mm gives 75, and 12.3 mm gives left 123 with top 723 kept.
    // Font, face, line width and the fare's 180 stay as stored.
    edited.rowHeightSpin()->setValue(7.5);
    edited.findChild<TenthsSpin *>(QStringLiteral("x"))->setValue(12.3);
    edited.accept();
    const PrintElement &l = edited.elements().front();
    EXPECT_EQ(l.rowHeight, 75);
    EXPECT_EQ(l.rect, (PrintRect{123, 723, 0, 0}));
    EXPECT_EQ(l.fontHeight, 38);
    EXPECT_EQ(l.fontFace, QString());
    EXPECT_EQ(l.lineWidth, 7);
    EXPECT_EQ(edited.elements()[2].rect.left, 180);
}

TEST(ListFormatDlgTest, AWiderColumnPushesTheColumnsAfterIt)
{
    ElementList elements = listWith({KIND_COL_DATE, KIND_COL_ENTRY_STATION, KIND_COL_FARE});
    elements[1].columnWidth = 175;
    elements[2].rect.left = 175;
    elements[3].rect.left = 175 + 370;
    CListFormatDlg dialog(elements, kA4Portrait);
    // lineColumn returns a reference to the dialog's own column, so this acts as an edit made in
    // the column dialog.
    dialog.lineColumn(1).columnWidth = 400; // as the column dialog leaves it
    dialog.accept();
    const ElementList &result = dialog.elements();
    EXPECT_EQ(result[1].rect.left, 0);
    EXPECT_EQ(result[2].rect.left, 175);
    EXPECT_EQ(result[3].rect.left, 175 + 400);
}

} // namespace
