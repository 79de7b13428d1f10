// What a user sees of the main window and the information dialogs: colours of the looks,
// toggle buttons, bar lists, the about dialog, grid lines, status panes and sort marks.
#include "gui/controls/GridLineDelegate.h"
#include "gui/controls/CListCtrlEx.h"
#include "gui/controls/ListRowDelegate.h"
#include "gui/dialogs/CAboutDlg.h"
#include "gui/dialogs/AppInfo.h"
#include "gui/dialogs/CDiagInfoDlg.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/form/CNorvaneForm.h"
#include "gui/main/AppLook.h"
#include "gui/main/CardStatusBar.h"
#include "gui/main/CommandNames.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/ToolBarCustomizeDlg.h"
#include "gui/main/ToolBarSet.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace kesora;

namespace {

// Relative luminance: each channel is scaled to 0..1 and linearised, divided by 12.92 at the low
// end and otherwise put through the 2.4 power curve, then weighted with green counting most; white
// gives 1.0 and black 0.0.
double luminance(QColor c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The contrast ratio of the web's accessibility guidelines: 4.5 is enough for body text.
double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Worked number: black on white gives (1 + 0.05) / (0 + 0.05) = 21, the highest ratio
    // possible; two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class Looks : public testing::TestWithParam<int>
{
protected:
    // Saves the application palette and style name, then applies the look for this case's stored
    // number; TearDown restores both, because applyAppLook changes state for the whole application
    // that would otherwise leak into later tests.
    void SetUp() override
    {
        m_palette = QApplication::palette();
        m_style = QApplication::style()->name();
        applyAppLook(*qApp, appLookFromSetting(GetParam()));
    }
    void TearDown() override
    {
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_palette);
    }

private:
    QPalette m_palette;
    QString m_style;
};

TEST_P(Looks, TextIsReadableOnEveryBackgroundAndTheFormMatchesItsWindow)
{
    AppSettings settings;
    CNorvaneDoc doc(settings);
    doc.onNewDocument();
    CNorvaneForm form(doc);
    // Colours are read from the application, the form and its list view after the form exists, so
    // a widget that overrides its palette is checked the way it actually paints.
    const QPalette window = QApplication::palette();
    const QPalette formColours = form.palette();
    const QPalette list = form.listView().palette();
    const QColor formBackground = formColours.color(QPalette::Window);
    struct Pair
    {
        const char *what;
        QColor text;
        QColor background;
    };
    // Each pair is a foreground and the background it is drawn on; zebra rows use the delegate's
    // alternate colour, and unticked rows use its grey text.
    const Pair pairs[] = {
        {"form labels", formColours.color(QPalette::WindowText), formBackground},
        {"window labels", window.color(QPalette::WindowText), window.color(QPalette::Window)},
        {"buttons", window.color(QPalette::ButtonText), window.color(QPalette::Button)},
        {"list rows", list.color(QPalette::Text), list.color(QPalette::Base)},
        {"zebra rows", list.color(QPalette::Text), ListRowDelegate::zebraColor(list)},
        {"unticked zebra rows", ListRowDelegate::kUntickedText, ListRowDelegate::zebraColor(list)},
        {"selected rows", list.color(QPalette::HighlightedText), list.color(QPalette::Highlight)},
        {"tool tips", window.color(QPalette::ToolTipText), window.color(QPalette::ToolTipBase)},
        {"links", window.color(QPalette::Link), window.color(QPalette::Base)},
    };
    for (const Pair &pair : pairs) {
        const double minimum = pair.text == ListRowDelegate::kUntickedText ? 2.0 : 4.5; // grey on purpose
        EXPECT_GE(contrast(pair.text, pair.background), minimum)
            << pair.what << ": " << pair.text.name().toStdString() << " on " << pair.background.name().toStdString();
    }
    // The form's 3-D light background is a shade of its window, not the platform's grey.
    const QColor frame = window.color(QPalette::Window);
    // A sum of channel differences: for example, a form at (240,240,240) in a window at
    // (230,230,230) scores 30, which is under the limit.
    const int distance = std::abs(formBackground.red() - frame.red()) + std::abs(formBackground.green() - frame.green())
        + std::abs(formBackground.blue() - frame.blue());
    EXPECT_LT(distance, 60) << formBackground.name().toStdString() << " in " << frame.name().toStdString();
}

// Each value passes through appLookFromSetting, so every listed stored number is covered, 0
// included.
INSTANTIATE_TEST_SUITE_P(AppLook, Looks, testing::Values(32797, 32798, 32799, 32800, 32801, 32802, 32803, 32804, 0));

class MainWindow : public testing::Test
{
protected:
    AppSettings settings;
    CNorvaneDoc doc{settings};
    // Runs the empty loader and onNewDocument during member initialisation, after doc is built, so
    // each test has a new document before it constructs a frame.
    bool started = (doc.setFirstNewDocumentLoader([] {}), doc.onNewDocument(), true);
    RecentFileList recent{3};

    // Separators become a single dash so that menu contents can be compared as plain lists of
    // strings.
    static QStringList texts(const QList<QAction *> &actions)
    {
        QStringList result;
        for (const QAction *a : actions)
            result.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        return result;
    }
    // Finds the status-bar tool button whose default action is the named command, or null if no
    // button carries it.
    static QToolButton *buttonOf(CMainFrame &frame, QLatin1StringView name)
    {
        for (QToolButton *button : frame.cardStatusBar().findChildren<QToolButton *>()) {
            if (button->defaultAction() == frame.action(name))
                return button;
        }
        return nullptr;
    }
};

TEST_F(MainWindow, TheAutoSaveButtonShowsTheSettingAndLooksDifferentWhenOn)
{
    // Starting from the off setting, a click must tick the button, write 1 back to the setting and
    // change how the button is painted; a second frame built with the setting on must start
    // ticked.
    settings.AutoSave = 0;
    CMainFrame frame(doc, recent);
    frame.show();
    QToolButton *button = buttonOf(frame, cmd::kAutoSave);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isChecked());
    // grab paints the button into an image, so its two states can be compared pixel for pixel.
    const QImage off = button->grab().toImage();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(settings.AutoSave, 1);
    EXPECT_NE(button->grab().toImage(), off);

    settings.AutoSave = 1;
    CMainFrame again(doc, recent);
    EXPECT_TRUE(buttonOf(again, cmd::kAutoSave)->isChecked());
}

// The AppLook setting keeps the looks' numbers: a look chosen by its command is stored as its
// number, and the stored number marks its command.
TEST_F(MainWindow, ALookCommandKeepsItsNumberInTheSetting)
{
    const QPalette palette = QApplication::palette();
    const QString style = QApplication::style()->name();
    // A stored number must tick its command when the frame is built; triggering another look
    // command must store that look's number, apply its palette and leave only that look command
    // ticked.
    settings.AppLook = 32803;
    CMainFrame frame(doc, recent);
    EXPECT_TRUE(frame.action(cmd::kLookOffice2007Silver)->isChecked());
    frame.action(cmd::kLookOffice2007Black)->trigger();
    EXPECT_EQ(settings.AppLook, 32802);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(83, 83, 83));
    for (const AppLookInfo &look : appLooks())
        EXPECT_EQ(frame.action(look.command)->isChecked(), look.look == AppLook::Office2007Black) << look.setting;
    // Restores the application-wide style and palette that the look command changed.
    QApplication::setStyle(style);
    QApplication::setPalette(palette);
}

TEST_F(MainWindow, BarsAreListedStandardListImprintThenTheUsersEverywhere)
{
    CMainFrame frame(doc, recent);
    frame.toolBars().addUserBar(QStringLiteral("私のバー"));
    // The same order must appear in three places: the bar-area context menu, the bars submenu and
    // the customize dialog, which lists only the four bars, without the separator and the
    // customize line.
    const QStringList expected{QStringLiteral("標準"), QStringLiteral("リスト編集"),
                               QStringLiteral("印影"), QStringLiteral("私のバー"),
                               QStringLiteral("-"),    QStringLiteral("カスタマイズ...")};

    // The right click on the bar area.
    std::unique_ptr<QMenu> popup(frame.createPopupMenu());
    EXPECT_EQ(texts(popup->actions()), expected);

    // 表示 > ツール バーとドッキング ウィンドウ.
    QMenu *barsMenu = nullptr;
    for (QMenu *menu : frame.menuBar()->findChildren<QMenu *>()) {
        if (menu->title().startsWith(QStringLiteral("ツール バー")))
            barsMenu = menu;
    }
    ASSERT_NE(barsMenu, nullptr);
    // The bars submenu fills itself when it opens, so it is signalled before its actions are read.
    emit barsMenu->aboutToShow();
    EXPECT_EQ(texts(barsMenu->actions()), expected);

    ToolBarCustomizeDlg dialog(frame.toolBars(), {});
    auto *barList = dialog.findChildren<QListWidget *>().value(0);
    ASSERT_NE(barList, nullptr);
    QStringList listed;
    for (int row = 0; row < barList->count(); ++row)
        listed.append(barList->item(row)->text());
    EXPECT_EQ(listed, expected.mid(0, 4));
}

TEST_F(MainWindow, EveryStatusPaneShowsAtTheSmallestWindow)
{
    CMainFrame frame(doc, recent);
    CardStatusBar &bar = frame.cardStatusBar();
    const QString longest = QStringLiteral("カードリーダーのオープンに失敗しました。");
    // Feeds the longest reader message so the status bar is measured with its widest text; the
    // probe finishes asynchronously, so the test waits for the text to arrive.
    bar.probeReader([longest] { return longest; });
    QTRY_COMPARE_WITH_TIMEOUT(bar.readerText(), longest, 10000);
    frame.show();
    // Asking for 1×1 makes the window settle at its minimum size, which must still be at least 520
    // wide.
    frame.resize(1, 1);
    QTRY_COMPARE_WITH_TIMEOUT(frame.size(), frame.minimumSize(), 10000);
    EXPECT_GE(frame.minimumWidth(), 520);
    QApplication::processEvents();
    // Every visible pane must lie wholly inside the window, and every label must be at least as
    // wide as its minimum size hint, so no text is cut off.
    for (QWidget *pane : bar.findChildren<QWidget *>()) {
        if (!pane->isVisibleTo(&bar) || pane->parentWidget() == nullptr)
            continue;
        const QRect inWindow(pane->mapTo(&frame, QPoint(0, 0)), pane->size());
        EXPECT_TRUE(frame.rect().contains(inWindow))
            << pane->metaObject()->className() << " " << pane->objectName().toStdString();
        if (auto *label = qobject_cast<QLabel *>(pane)) {
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
        }
    }
}

TEST(AboutDialog, ShowsTheProductPictureAndAFourPartVersion)
{
    const QString version = GetProductVersionText();
    // The version text must be four dot-separated numbers and either begin with KESORA_VERSION
    // followed by a dot or equal it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
        << version.toStdString();
    EXPECT_TRUE(version.startsWith(QStringLiteral(KESORA_VERSION) + u'.') || version == QStringLiteral(KESORA_VERSION));

    CAboutDlg dialog(QString(), {});
    auto *picture = dialog.findChild<QLabel *>(QStringLiteral("productPicture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    bool versionShown = false;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        versionShown = versionShown || label->text().contains(QStringLiteral(" Version ") + version + u' ');
    EXPECT_TRUE(versionShown);
}

TEST(AboutDialog, VersionsOfOneToFourNumbersBecomeFour)
{
    // Missing parts are padded with zeros, parts beyond the fourth are dropped, and an empty
    // string gives four zeros.
    const std::pair<const char *, const char *> cases[] = {
        {"0.1.0", "0.1.0.0"}, {"1.2.3.4", "1.2.3.4"}, {"2", "2.0.0.0"}, {"1.2.3.4.5", "1.2.3.4"}, {"", "0.0.0.0"},
    };
    for (const auto &[given, expected] : cases)
        EXPECT_EQ(FourPartVersion(QString::fromLatin1(given)), QString::fromLatin1(expected)) << given;
}

TEST(InformationList, HasGridLinesBetweenItsCells)
{
    AppInfoFacts facts;
    facts.os = QStringLiteral("Linux");
    CDiagInfoDlg dialog(facts, {});
    dialog.show();
    QTreeWidget *list = dialog.list();
    const QRect cell = list->visualItemRect(list->topLevelItem(0));
    // Pixel positions in the grabbed image are logical coordinates times the device pixel ratio,
    // rounded to an integer.
    const QImage picture = list->viewport()->grab().toImage();
    QStyleOptionViewItem option;
    option.initFrom(list);
    const QColor line = GridLineDelegate::lineColor(option, list);
    const int dpr = qRound(picture.devicePixelRatio());
    // Two probes are taken. The first sits 20 pixels in on the first row's bottom edge and looks
    // for the horizontal line. The second sits on the first column's last pixel at mid-row and
    // looks for the vertical line. Both must have the delegate's line colour.
    EXPECT_EQ(picture.pixelColor(cell.left() + 20 * dpr, cell.bottom() * dpr).rgb(), line.rgb());
    EXPECT_EQ(picture.pixelColor((list->columnWidth(0) - 1) * dpr, (cell.top() + cell.height() / 2) * dpr).rgb(),
              line.rgb());
}

// Which way the triangle in a header section points: +1 up (widest row at the bottom), -1 down.
int markDirection(const QImage &picture, const QRect &section, QColor mark)
{
    // Scans the section row by row, counting pixels whose summed channel difference from the mark
    // is under 60, and keeps the widths of the first and last non-empty rows. For example, widths
    // 1, 3 and 5 give +1; no mark, or a single row, gives 0.
    int top = -1;
    int bottom = -1;
    int topWidth = 0;
    int bottomWidth = 0;
    for (int y = section.top(); y <= section.bottom(); ++y) {
        int width = 0;
        for (int x = section.left(); x <= section.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - mark.red()) + std::abs(c.green() - mark.green()) + std::abs(c.blue() - mark.blue())
                < 60)
                ++width;
        }
        if (width == 0)
            continue;
        if (top < 0) {
            top = y;
            topWidth = width;
        }
        bottom = y;
        bottomWidth = width;
    }
    if (top < 0 || top == bottom)
        return 0;
    return bottomWidth > topWidth ? 1 : (bottomWidth < topWidth ? -1 : 0);
}

TEST(SortMarks, AscendingPointsUpDescendingDown)
{
    QStandardItemModel model(3, 2);
    // Empty labels leave the sort mark as the only dark pixels in the section.
    model.setHorizontalHeaderLabels({QString(), QString()}); // no text: only the mark is dark
    CListCtrlEx list;
    list.setModel(&model);
    list.resize(300, 200);
    list.show();
    QHeaderView *header = list.horizontalHeader();
    // Section 1 in viewport coordinates, spanning the full header height; the mark is matched
    // against the header's button text colour.
    const QRect section(header->sectionViewportPosition(1), 0, header->sectionSize(1), header->height());
    const QColor mark = header->palette().color(QPalette::ButtonText);
    // Each order is set on column 1, and the header is repainted by grab before the triangle is
    // measured.
    for (const auto &[order, direction] : {std::pair{Qt::AscendingOrder, 1}, std::pair{Qt::DescendingOrder, -1}}) {
        header->setSortIndicator(1, order);
        EXPECT_EQ(markDirection(header->viewport()->grab().toImage(), section, mark), direction) << order;
    }
}

} // namespace
