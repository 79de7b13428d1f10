/*
 * Drives each custom control on its own through simulated keys, input-method commits, clipboard
 * contents, mouse moves and painting, then checks the text, geometry, signals or messages the
 * control ends with. The clipboard is application-wide state shared by the tests, and the imprint
 * test depends on a successful vector paste emptying it. The spin-box test swaps in the global
 * message-box answerer to record messages, and must put back the answerer that fails on any
 * unexpected box, since later tests rely on it.
 */
#include "gui/common/MessageBox.h"
#include "gui/controls/CEditEx.h"
#include "gui/controls/CImprintCtrlEx.h"
#include "gui/controls/CPictCtrlEx.h"
#include "gui/controls/CSpinProp.h"
#include "gui/controls/CToolTipCtrlEx.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

TEST(EditEx, TypedCharacters)
{
    struct Case
    {
        CEditEx::Mode mode;
        const char *typed;
        const char *shown;
    };
    // Each case starts from an empty field: "12a3-" in digit mode drops the letter and the minus
    // to give "123", and "--1" in signed mode refuses the second minus to give "-1".
    const Case cases[] = {
        {CEditEx::Mode::EDIT_DIGITS, "12a3-", "123"}, {CEditEx::Mode::EDIT_SIGNED, "-45", "-45"},
        {CEditEx::Mode::EDIT_SIGNED, "4-5", "45"}, // a minus after a digit is refused
        {CEditEx::Mode::EDIT_SIGNED, "--1", "-1"},    {CEditEx::Mode::EDIT_DIGITS, " 7.", "7"},
    };
    for (const Case &c : cases) {
        CEditEx edit(c.mode);
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // After "12" and Backspace the text is "1". Home puts the cursor at position 0, where a minus
    // is accepted even though the field is no longer empty.
    CEditEx edit(CEditEx::Mode::EDIT_SIGNED);
    QTest::keyClicks(&edit, QStringLiteral("12"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClicks(&edit, QStringLiteral("-"));
    EXPECT_EQ(edit.text(), u"-1"); // at the start again, the minus passes
}

TEST(EditEx, EditingKeysWorkAndEveryInsertionIsFiltered)
{
    CEditEx edit(CEditEx::Mode::EDIT_DIGITS);
    QTest::keyClicks(&edit, QStringLiteral("1234"));
    QTest::keyClick(&edit, Qt::Key_Home);
    // The Delete key arrives carrying a control character as its text. It must still delete the
    // character after the cursor, so "1234" loses its "1".
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier); // as X11 sends it
    EXPECT_EQ(edit.text(), u"234");

    // Text committed by the input method (here full-width and half-width mixed).
    QInputMethodEvent commit;
    // Only the half-width digits 5 and 7 survive the filter, including the full-width six being
    // dropped. They are inserted at the cursor, which is still at the start, in front of "234".
    commit.setCommitString(QStringLiteral("5a６-7"));
    QApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.text(), u"57234");
    QInputMethodEvent refused;
    // A commit in which no character passes leaves the text as it was.
    refused.setCommitString(QStringLiteral("円"));
    QApplication::sendEvent(&edit, &refused);
    EXPECT_EQ(edit.text(), u"57234");

    // end(false) moves the cursor to the end without selecting, so the filtered paste "89" is
    // appended.
    QApplication::clipboard()->setText(QStringLiteral("8 b9"));
    edit.end(false);
    edit.paste();
    EXPECT_EQ(edit.text(), u"5723489");

    CEditEx signedEdit(CEditEx::Mode::EDIT_SIGNED);
    QInputMethodEvent minus;
    // Only the minus at the very start is kept, so "-1-2" becomes "-12".
    minus.setCommitString(QStringLiteral("-1-2"));
    QApplication::sendEvent(&signedEdit, &minus);
    EXPECT_EQ(signedEdit.text(), u"-12");

    // A limit holds the typing only; a longer text set by the program stays whole.
    CEditEx limited(CEditEx::Mode::EDIT_DIGITS);
    // With a limit of 3, typing "12345" stops after "123".
    limited.setTypingLimit(3);
    QTest::keyClicks(&limited, QStringLiteral("12345"));
    EXPECT_EQ(limited.text(), u"123");
    // setText bypasses both the limit and the filter, so even a minus in digit mode stays. A typed
    // "7" is then refused, because the text is already past the limit.
    limited.setText(QStringLiteral("-123456"));
    QTest::keyClicks(&limited, QStringLiteral("7"));
    EXPECT_EQ(limited.text(), u"-123456");
}

// A 200 x 100 picture, twice as wide as it is tall, so the aspect-kept rectangle differs from the
// square control.
QByteArray wideSvg()
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
           "<rect width=\"200\" height=\"100\" fill=\"red\"/></svg>";
}

TEST(ImprintCtrlEx, PasteKeepsVectorAspectAndFillsWithRaster)
{
    CImprintCtrlEx imprint;
    imprint.setFixedSize(80, 80);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto *svg = new QMimeData;
    svg->setData(QStringLiteral("image/svg+xml"), wideSvg());
    QApplication::clipboard()->setMimeData(svg);
    EXPECT_TRUE(CImprintCtrlEx::clipboardHasPicture());
    ASSERT_TRUE(imprint.pasteImprint());
    EXPECT_EQ(imprint.kind(), CImprintCtrlEx::Kind::Vector);
    EXPECT_EQ(imprint.pictureRect(), QRect(QPoint(3, 3), QPoint(76, 36))); // 80 x 40 shrunk by 3
    EXPECT_FALSE(CImprintCtrlEx::clipboardHasPicture());                   // the clipboard was emptied

    // A tall 10 x 30 raster, in contrast to the wide vector, still fills the whole control
    // rectangle.
    QImage image(10, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QApplication::clipboard()->setImage(image);
    ASSERT_TRUE(imprint.pasteImprint());
    EXPECT_EQ(imprint.kind(), CImprintCtrlEx::Kind::Raster);
    EXPECT_EQ(imprint.pictureRect(), imprint.rect());
    EXPECT_FALSE(imprint.pasteImprint()); // nothing left: the picture stays
    EXPECT_TRUE(imprint.hasImprint());

    // Drawn into another painter (a printed page) inside the rectangle, 2 pixels in.
    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    imprint.drawImprint(painter, QRect(20, 20, 40, 40));
    painter.end();
    // The centre of the 40 x 40 target is blue. (21,21) is only 1 pixel inside the target, within
    // the 2-pixel margin, so it stays white.
    EXPECT_EQ(page.pixelColor(40, 40), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(21, 21), QColor(Qt::white));

    imprint.clearImprint();
    EXPECT_FALSE(imprint.hasImprint());
    // A missing resource fails to load, while the application's SVG icon loads as a vector
    // picture.
    EXPECT_FALSE(imprint.loadFile(QStringLiteral(":/no/such/file.png")));
    EXPECT_TRUE(imprint.loadFile(QStringLiteral(":/icons/app.svg")));
    EXPECT_EQ(imprint.kind(), CImprintCtrlEx::Kind::Vector);
    const QImage placeholder = imprint.grab().toImage();
    EXPECT_FALSE(placeholder.isNull());
}

TEST(PictCtrlEx, ReportsTheMovementSinceTheLastMove)
{
    CPictCtrlEx pict;
    pict.resize(200, 200);
    pict.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pict));
    QList<QPoint> moves;
    // Records lastMove() at each reported move, so the list shows the offset as seen at signal
    // time.
    QObject::connect(&pict, &CPictCtrlEx::pictMouseMove,
                     [&](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint) { moves.append(pict.lastMove()); });
    QTest::mouseMove(&pict, QPoint(10, 10));
    QTest::mousePress(&pict, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&pict, QPoint(15, 12));
    QTest::mouseMove(&pict, QPoint(20, 20));
    QTest::mouseRelease(&pict, Qt::LeftButton, {}, QPoint(20, 20));
    // (15,12) minus the press point (10,10) gives (5,2), and (20,20) minus (15,12) gives (5,8).
    // The move before the press does not appear.
    EXPECT_EQ(moves, (QList<QPoint>{QPoint(5, 2), QPoint(5, 8)}));
    EXPECT_EQ(pict.lastMove(), QPoint(0, 0));
    EXPECT_FALSE(pict.isPressed());
}

TEST(ToolTipCtrlEx, TitleDescriptionAndIcon)
{
    QWidget owner;
    auto *button = new QPushButton(&owner);
    auto *other = new QPushButton(&owner);
    CToolTipCtrlEx tips;
    tips.addToolEx(button, QStringLiteral("訪問先削除"), QStringLiteral("訪問先履歴から削除します。"),
                   QStringLiteral(":/icons/delete.svg"));
    // The bitmap path cannot be loaded, and the description contains angle brackets that must be
    // escaped in the HTML tip.
    tips.addToolEx(other, QStringLiteral("上へ"), QStringLiteral("<項目>"), QStringLiteral(":/missing.bmp"));
    const QString text = tips.tipText(button);
    EXPECT_TRUE(text.contains(u"<b>訪問先削除</b>"));
    EXPECT_TRUE(text.contains(u"訪問先履歴から削除します。"));
    EXPECT_TRUE(text.contains(u"width=\"16\" height=\"16\""));
    EXPECT_FALSE(tips.tipText(other).contains(u"<img")); // no icon when it cannot be loaded
    EXPECT_TRUE(tips.tipText(other).contains(u"&lt;項目&gt;"));
    // A widget never registered with addToolEx gets no tip text.
    EXPECT_TRUE(tips.tipText(&owner).isEmpty());
}

TEST(SpinProp, RefusesValuesOutsideItsRange)
{
    CSpinProp prop(0, 60);
    prop.setValue(5);
    QStringList shown;
    MessageBox::setAnswerer([&](const QString &text, QMessageBox::Icon) {
        shown.append(text);
        return QMessageBox::Ok;
    });
    // setValue itself takes 61. The refusal and its message come from checkRange.
    prop.setValue(61);
    EXPECT_FALSE(prop.checkRange());
    EXPECT_EQ(shown, QStringList{QStringLiteral("0 から 60 の間で値を設定してください。")});
    prop.setValue(60);
    EXPECT_TRUE(prop.checkRange());
    EXPECT_EQ(prop.value(), 60);
    prop.stepBy(5); // the arrows stay inside the range
    EXPECT_EQ(prop.value(), 60);
    EXPECT_TRUE(prop.checkRange());
    EXPECT_EQ(shown.size(), 1);
    // Restores the failing answerer so that later tests still fail on any stray message box.
    MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return QMessageBox::Cancel;
    });
}

} // namespace
