// Every window and dialog speaks one language. Under English no window text (title, label,
// button, menu, tip, heading, choice) has Japanese in it; under Japanese Qt's own texts are
// Japanese too. Data shows as it is: the sample's stations and profile, the print format's texts.
#include "Gallery.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/files/Paths.h"
#include "core/document/RecentFileList.h"
#include "gui/main/CMainFrame.h"
#include "gui/main/UiLanguage.h"
#include "gui/main/UiTranslations.h"
#include "core/print/PrintFormat.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

const QRegularExpression kJapanese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff00}-"
                                                  "\\x{ffef}]"));

void addActionTexts(QAction *action, QStringList &texts, QSet<QAction *> &seen)
{
    if (seen.contains(action))
        return;
    seen.insert(action);
    texts << action->text() << action->toolTip() << action->statusTip();
    if (QMenu *menu = action->menu()) {
        texts << menu->title();
        for (QAction *child : menu->actions())
            addActionTexts(child, texts, seen);
    }
}

void addItemTexts(const QAbstractItemModel &model, const QModelIndex &parent, QStringList &texts)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            texts << index.data().toString() << index.data(Qt::ToolTipRole).toString();
            addItemTexts(model, index, texts);
        }
    }
}

/// What a user reads in the window: everything but the entry list's cells, which are data.
QStringList windowTexts(QWidget &window)
{
    QStringList texts{window.windowTitle()};
    QSet<QAction *> seen;
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets.prepend(&window);
    for (QWidget *widget : widgets) {
        texts << widget->toolTip() << widget->statusTip();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            texts << group->title();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
            texts << spin->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            texts << edit->placeholderText();
        if (qobject_cast<QFontComboBox *>(widget)) {
            // the fonts installed on this machine: data
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        } else if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->model()) {
            for (int i = 0; i < header->count(); ++i)
                texts << header->model()->headerData(i, header->orientation()).toString();
        } else if (qobject_cast<QTreeWidget *>(widget) || qobject_cast<QListWidget *>(widget)) {
            const auto *view = static_cast<QAbstractItemView *>(widget);
            addItemTexts(*view->model(), {}, texts);
        }
        for (QAction *action : widget->actions())
            addActionTexts(action, texts, seen);
    }
    for (QString &text : texts)
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

/// The texts that are data in the sample: they show as they are in every language.
QStringList dataTexts()
{
    QStringList data = gallerySampleTexts();
    PrintFormat format;
    format.Load(QString(), GetProgramDataFolder());
    for (const PrintElement &element : format.elements)
        data << element.text << element.format << element.format2 << element.fontFace;
    // The print dialog names this machine's printers as their queues describe them.
    for (const QPrinterInfo &printer : QPrinterInfo::availablePrinters())
        data << printer.printerName() << printer.description() << printer.makeAndModel() << printer.location();
    data.removeAll(QString());
    // Longest first, so that a name is never cut by a shorter one inside it.
    std::sort(data.begin(), data.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return data;
}

/// The windows the gallery opens, with the three standard dialogs below.
constexpr int kKnownWindows = 14 + 3;

/// The gallery and Qt's own dialogs the program opens: file, print and print preview. Returns
/// how many windows were handed to `each`.
int openEveryWindowAndStandardDialog(const std::function<void(QWidget &, const char *)> &each)
{
    int visited = 0;
    const auto counted = [&](QWidget &window, const char *name) {
        ++visited;
        each(window, name);
    };
    openEveryWindow(counted);
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    counted(files, "file-dialog");
    QPrinter printer;
    QPrintDialog print(&printer);
    counted(print, "print-dialog");
    QPrintPreviewDialog preview(&printer);
    counted(preview, "print-preview");
    return visited;
}

QString withoutData(QString text, const QStringList &data)
{
    for (const QString &datum : data)
        text.replace(datum, QString());
    return text;
}

TEST(WindowTexts, NoWindowShowsJapaneseUnderEnglish)
{
    const UiTranslations english(UiLanguage::English);
    ASSERT_TRUE(english.complete()) << "the English catalogue is not built into the program";
    const QStringList data = dataTexts();
    QStringList found;
    const int windows = openEveryWindowAndStandardDialog([&](QWidget &window, const char *name) {
        for (const QString &text : windowTexts(window)) {
            if (withoutData(text, data).contains(kJapanese))
                found << QStringLiteral("%1: %2").arg(QString::fromLatin1(name), text);
        }
    });
    EXPECT_GE(windows, kKnownWindows);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST(WindowTexts, QtsOwnTextsAreJapaneseUnderJapanese)
{
    const UiTranslations japanese(UiLanguage::Japanese);
    ASSERT_TRUE(japanese.complete()) << "qt6-translations-l10n missing in " << qtTranslationsFolder().toStdString();
    // Latin words a Japanese program writes as they are: formats, units, product and card terms,
    // and the information list's own keys and values.
    const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    const QStringList kept{"CSV",     "URL", "ODBC",   "PC",   "SC",    "FeliCa", "Kesora", "Stanvel", "Edition",
                           "OK",      "IDm", "Suica",  "UTF",  "BOM",   "Shift",  "JIS",    "cp",      "MDB",
                           "Version", "OS",  "Locale", "True", "False", "Halvex", "mm"};
    const QStringList data = dataTexts();
    QStringList found;
    const int windows = openEveryWindowAndStandardDialog([&](QWidget &window, const char *name) {
        for (const QString &text : windowTexts(window)) {
            const QString rest = withoutData(text, data);
            if (rest.contains(kJapanese) || rest.startsWith(u'/'))
                continue; // a Japanese text naming things by their own names, or a folder
            for (const auto &match : word.globalMatch(rest)) {
                if (!kept.contains(match.captured())) {
                    found << QStringLiteral("%1: %2").arg(QString::fromLatin1(name), text);
                    break;
                }
            }
        }
    });
    EXPECT_GE(windows, kKnownWindows);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST(WindowTexts, TheDesktopsLanguageReachesBoxesAndMenus)
{
    struct Case
    {
        const char *lang;
        QString yes;
        QString fileMenu;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", QStringLiteral("はい"), QStringLiteral("ファイル(&F)")},
        {"C", QStringLiteral("はい"), QStringLiteral("ファイル(&F)")},
        {"en_US.UTF-8", QStringLiteral("&Yes"), QStringLiteral("&File")},
    };
    for (const Case &c : cases) {
        QProcessEnvironment desktop;
        desktop.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        const UiTranslations translations(chooseUiLanguage(QStringLiteral("auto"), desktop));
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(c.yes))
            << c.lang << ": " << box.button(QMessageBox::Yes)->text().toStdString();

        AppSettings settings;
        CNorvaneDoc doc(settings);
        doc.onNewDocument();
        RecentFileList recent(3);
        CMainFrame frame(doc, recent);
        const QList<QAction *> menus = frame.menuBar()->actions();
        ASSERT_FALSE(menus.isEmpty());
        EXPECT_EQ(menus.first()->text(), c.fileMenu) << c.lang;
    }
}

} // namespace
