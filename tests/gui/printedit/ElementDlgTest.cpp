/*
 * Exercises the page element and list column editor dialogs by finding their controls by object
 * name, setting values as a user would, calling accept and comparing the element the dialog hands
 * back. Spins show millimetres while elements store tenths, so most checks trace the factor of ten
 * both ways. A set of elements with odd tenths, empty faces and unoffered weights checks that
 * accepting without a change, or after changing one field, keeps every other stored value apart
 * from the whole-mm editRect.
 */
#include "PrintEditSupport.h"
#include "gui/printedit/CEditLineDlg.h"
#include "gui/printedit/CEditStampDlg.h"
#include "gui/printedit/CEditStdDlg.h"
#include "gui/printedit/CEditTextDlg.h"
#include "gui/printedit/CListEditFareDlg.h"
#include "gui/printedit/CListEditTextDlg.h"
#include "gui/printedit/ElementDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QDoubleSpinBox>

using namespace kesora;
using namespace kesora::test;

namespace {

// Searches all descendants for a control by object name. The default type is QDoubleSpinBox
// because the position, size and font spins take tenths. A missing or differently typed control
// records a failure naming it, and null is still returned.
template<typename T = QDoubleSpinBox> T *control(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Page extents in whole mm as left, top, right, bottom; the dialogs bound their position spins by
// them.
const PageMm kA4Portrait{0, 0, 210, 297};
const PageMm kA4Landscape{0, 0, 297, 210};

TEST(ElementDlgTest, TextDialogsShowTheirKindAndLimits)
{
    // The x and y maxima are one less than the page width and height: 209 and 296 on portrait A4,
    // and the reverse on landscape. The largest font size depends on the kind.
    const struct
    {
        qint32 kind;
        PageMm page;
        bool isNew;
        const char *caption;
        int maxSize;
        int maxX;
        int maxY;
    } cases[] = {
        {KIND_TITLE, kA4Portrait, true, "タイトル追加", 20, 209, 296},
        {KIND_TEXT, kA4Landscape, false, "テキスト編集", 6, 296, 209},
    };
    for (const auto &c : cases) {
        CEditTextDlg dialog(CreateElement(c.kind), c.page, c.isNew);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(control(dialog, "fontSize")->maximum(), c.maxSize);
        EXPECT_EQ(control(dialog, "fontSize")->minimum(), 1);
        EXPECT_EQ(control(dialog, "x")->maximum(), c.maxX);
        EXPECT_EQ(control(dialog, "y")->maximum(), c.maxY);
        EXPECT_EQ(control(dialog, "x")->value(), 1);
    }
}

TEST(ElementDlgTest, TextDialogStoresMillimetresAsTenthsAndKeepsAnUnknownFace)
{
    PrintElement title = CreateElement(KIND_TITLE);
    // A face the font list does not offer; it must survive accept.
    title.fontFace = QStringLiteral("ＭＳ 明朝");
    CEditTextDlg dialog(title, kA4Portrait, false);
    control(dialog, "x")->setValue(30);
    control(dialog, "y")->setValue(12);
    control(dialog, "fontSize")->setValue(8);
    control<QCheckBox>(dialog, "bold")->setChecked(true);
    control<QLineEdit>(dialog, "text")->setText(QStringLiteral("交通費精算書"));
    control<QComboBox>(dialog, "condition")->setCurrentIndex(OUT_LAST_PAGE);
    // 30 mm becomes rect.left 300 and font size 8 becomes fontHeight 80, while editRect keeps the
    // whole-mm 30. The ticked bold box writes weight 700.
    dialog.accept();

    const PrintElement &e = dialog.element();
    EXPECT_EQ(e.rect.left, 300);
    EXPECT_EQ(e.rect.top, 120);
    EXPECT_EQ(e.editRect.left, 30);
    EXPECT_EQ(e.fontHeight, 80);
    EXPECT_EQ(e.fontWeight, 700);
    EXPECT_EQ(e.text, QStringLiteral("交通費精算書"));
    EXPECT_EQ(e.outputCondition, OUT_LAST_PAGE);
    EXPECT_EQ(e.fontFace, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(e.format, QStringLiteral("%s"));
}

TEST(ElementDlgTest, StampOfThirtyAtOneHundred)
{
    CEditStampDlg dialog(CreateElement(KIND_STAMP), kA4Portrait, true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("スタンプ追加"));
    EXPECT_EQ(control(dialog, "size")->value(), 20);
    control(dialog, "x")->setValue(100);
    control(dialog, "y")->setValue(100);
    control(dialog, "size")->setValue(30);
    // The square grows right and down from its corner: 100 mm and 30 mm give rect 1000 to 1300 and
    // editRect 100 to 130.
    dialog.accept();
    EXPECT_EQ(dialog.element().rect, (PrintRect{1000, 1000, 1300, 1300}));
    EXPECT_EQ(dialog.element().editRect, (PrintRect{100, 100, 130, 130}));
}

TEST(ElementDlgTest, LinesRunUpwardBoxesDoNot)
{
    CEditLineDlg line(CreateElement(KIND_LINE), kA4Portrait, false);
    // A line's height may go down to -(297 - 1), so its end can lie above its start; its width
    // cannot go below zero.
    EXPECT_EQ(control(line, "height")->minimum(), -296);
    EXPECT_EQ(control(line, "width")->minimum(), 0);
    control(line, "x")->setValue(20);
    control(line, "y")->setValue(80);
    control(line, "height")->setValue(-50);
    control(line, "width")->setValue(0);
    control<QComboBox>(line, "lineStyle")->setCurrentIndex(1);
    EXPECT_FALSE(control<QComboBox>(line, "thickness")->isEnabled());
    // y 80 with height -50 ends at 30, giving rect bottom 300; width 0 keeps right equal to left.
    line.accept();
    EXPECT_EQ(line.element().editRect, (PrintRect{20, 80, 20, 30}));
    EXPECT_EQ(line.element().lineStyle, 1);
    EXPECT_EQ(line.element().rect, (PrintRect{200, 800, 200, 300}));

    CEditLineDlg box(CreateElement(KIND_BOX), kA4Portrait, true);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("ボックス追加"));
    // A box keeps both sides at least 1 mm, so it cannot run upward.
    EXPECT_EQ(control(box, "height")->minimum(), 1);
    EXPECT_EQ(control(box, "width")->minimum(), 1);
}

TEST(ElementDlgTest, FareColumnStoresWidthAndTotal)
{
    PrintElement fare = CreateElement(KIND_COL_FARE);
    CListEditFareDlg dialog(fare);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("運賃編集"));
    EXPECT_EQ(control(dialog, "width")->value(), 15);
    EXPECT_FALSE(control<QCheckBox>(dialog, "total")->isChecked());
    control(dialog, "width")->setValue(22);
    control<QCheckBox>(dialog, "total")->setChecked(true);
    control<QComboBox>(dialog, "alignment")->setCurrentIndex(2);
    // Width 22 mm is stored as 220, the ticked total as format2 %s, and alignment index 2 as
    // kTextFlagsRight.
    dialog.accept();
    EXPECT_EQ(dialog.column().columnWidth, 220);
    EXPECT_EQ(dialog.column().format2, QStringLiteral("%s"));
    EXPECT_EQ(dialog.column().textFlags, kTextFlagsRight);
}

/// Page elements as a form made elsewhere holds them: tenths everywhere, empty faces, values
/// outside what the dialogs offer (a stamp's zero font height, a weight of 600).
std::vector<PrintElement> elementsWithTenths()
{
    // Stores the tenths as given and clears the face, so no whole-mm rounding or face default is
    // applied beforehand.
    const auto make = [](qint32 kind, PrintRect rect, qint32 fontHeight) {
        PrintElement e = CreateElement(kind);
        e.rect = rect;
        e.fontHeight = fontHeight;
        e.fontFace.clear();
        return e;
    };
    // Text-like kinds carry only a top-left corner with right and bottom zero; lines, boxes,
    // stamps and imprints carry both corners.
    std::vector<PrintElement> elements{
        make(KIND_TITLE, {785, 125, 0, 0}, 95),      make(KIND_TEXT, {100, 2292, 0, 0}, 38),
        make(KIND_LINE, {740, 225, 1362, 229}, 0),   make(KIND_BOX, {1100, 2390, 1905, 2503}, 0),
        make(KIND_STAMP, {1305, 320, 1510, 525}, 0), make(KIND_IMPRINT, {1025, 485, 1140, 603}, 0),
        make(KIND_DEPARTMENT, {100, 365, 0, 0}, 45), make(KIND_APPLY_DATE, {100, 265, 0, 0}, 45),
        make(KIND_PAGE, {1785, 105, 0, 0}, 35),
    };
    // A weight the bold box never writes, since the box gives 700.
    elements[1].fontWeight = 600;
    return elements;
}

TEST(ElementDlgTest, OkOnAnUntouchedElementKeepsEveryStoredValue)
{
    // CreateElementDialog picks the dialog for each kind. editRect is rebuilt by truncating the
    // tenths, so 785 gives 78.
    for (const PrintElement &given : elementsWithTenths()) {
        SCOPED_TRACE(ElementKindName(given.kind).toStdString());
        const std::unique_ptr<CElementDlg> dialog = CreateElementDialog(given, kA4Portrait, false, nullptr);
        ASSERT_NE(dialog, nullptr);
        dialog->accept();
        PrintElement expected = given;
        expected.editRect = dialog->element().editRect; // the editor's own working copy
        EXPECT_EQ(dialog->element(), expected);
        EXPECT_EQ(dialog->element().editRect.left, given.rect.left / 10);
    }

    PrintElement column = CreateElement(KIND_COL_REMARKS);
    column.columnWidth = 455;
    column.fontHeight = 34;
    CListEditTextDlg columnDialog(column);
    // 455 tenths shows as 45.5 mm and must come back as 455, with font height 34 kept.
    EXPECT_DOUBLE_EQ(control(columnDialog, "width")->value(), 45.5);
    columnDialog.accept();
    EXPECT_EQ(columnDialog.column(), column);
}

TEST(ElementDlgTest, AnEditedElementKeepsTheTenthsItWasNotGiven)
{
    const std::vector<PrintElement> given = elementsWithTenths();

    CEditTextDlg title(given[0], kA4Portrait, false);
    // 785 shows as 78.5 and 95 as 9.5. Changing only the text keeps both, along with the empty
    // face.
    EXPECT_DOUBLE_EQ(control(title, "x")->value(), 78.5);
    EXPECT_DOUBLE_EQ(control(title, "fontSize")->value(), 9.5);
    control<QLineEdit>(title, "text")->setText(QStringLiteral("旅費精算書"));
    title.accept();
    EXPECT_EQ(title.element().rect, given[0].rect);
    EXPECT_EQ(title.element().fontHeight, 95);
    EXPECT_EQ(title.element().fontFace, QString());
    EXPECT_EQ(title.element().text, QStringLiteral("旅費精算書"));

    CEditLineDlg line(given[2], kA4Portrait, false);
    // Right becomes left plus 70 mm, 740 + 700 = 1440, while the odd 225 and 229 stay.
    control(line, "width")->setValue(70);
    line.accept();
    EXPECT_EQ(line.element().rect, (PrintRect{740, 225, 1440, 229}));

    CEditStampDlg stamp(given[4], kA4Portrait, false);
    // Moving keeps the stored size of 205 tenths, so left 1400 and top 225 give 1605 and 430.
    // editRect truncates the top to 22 and the size to 20, giving 160 and 42.
    control(stamp, "x")->setValue(140);
    control(stamp, "y")->setValue(22.5); // typed with its tenth
    stamp.accept();
    EXPECT_EQ(stamp.element().rect, (PrintRect{1400, 225, 1605, 430}));
    EXPECT_EQ(stamp.element().fontHeight, 0);
    EXPECT_EQ(stamp.element().editRect, (PrintRect{140, 22, 160, 42}));

    CEditStdDlg department(given[6], kA4Portrait, false);
    // 5.5 mm becomes 55, while the untouched rect stays in tenths.
    control(department, "fontSize")->setValue(5.5);
    department.accept();
    EXPECT_EQ(department.element().fontHeight, 55);
    EXPECT_EQ(department.element().rect, given[6].rect);
}

} // namespace
