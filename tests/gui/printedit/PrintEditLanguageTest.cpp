/*
 * Checks that the print format editor and its element and column dialogs put Japanese text on
 * screen only through Qt's translation lookup. Each test installs a translator that wraps whatever
 * it translates in « ». Any Japanese window title, label, button, combo item, list line or menu
 * text without the mark therefore counts as bare. Data names and font families are exempt. The
 * format editor test also checks that the file filters and two message box texts start with the
 * mark.
 */
#include "PrintEditSupport.h"
#include "gui/common/FileDialogs.h"
#include "gui/controls/CSpinProp.h"
#include "core/document/AppSettings.h"
#include "core/print/PaperTable.h"
#include "gui/printedit/CEditApplyDlg.h"
#include "gui/printedit/CEditImprintDlg.h"
#include "gui/printedit/CEditLineDlg.h"
#include "gui/printedit/CEditPageDlg.h"
#include "gui/printedit/CEditStampDlg.h"
#include "gui/printedit/CEditStdDlg.h"
#include "gui/printedit/CEditTextDlg.h"
#include "gui/printedit/CListEditDateDlg.h"
#include "gui/printedit/CListEditFareDlg.h"
#include "gui/printedit/CListEditTextDlg.h"
#include "gui/printedit/CListFormatDlg.h"
#include "gui/printedit/CPrintFormatDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>

#include <functional>
#include <memory>

using namespace kesora;
using namespace kesora::test;

namespace {

constexpr QChar kMark(0x00AB); // «

/// Wraps every text it is asked for in « », so a text that reaches the screen without going
/// through the catalogue, or that was looked up before the translator came, stays bare.
class MarkingTranslator : public QTranslator
{
public:
    // Reports itself non-empty although no catalogue is loaded.
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        // Context, disambiguation and plural count are ignored, and the source is read as UTF-8.
        return QStringLiteral("«%1»").arg(QString::fromUtf8(source));
    }
};

class PrintEditLanguageTest : public testing::Test
{
protected:
    // Installed before each test body builds its widgets, since texts looked up earlier would stay
    // unmarked, and removed afterwards.
    void SetUp() override { QCoreApplication::installTranslator(&translator); }
    void TearDown() override { QCoreApplication::removeTranslator(&translator); }

    /// The Japanese texts the widget and its children show that did not pass the translator.
    /// Names the program's data supplies (element kinds, output conditions, papers) are left to
    /// the code that owns them; font families are the system's.
    static QStringList bareTexts(const QWidget &root)
    {
        // A text is exempt only when it equals one of these exactly: an element kind name, an
        // output condition from OUT_ALL_PAGES to OUT_MULTI_PAGE, or a paper label.
        QSet<QString> data;
        for (qint32 kind = 0; kind < kElementKindCount; ++kind)
            data.insert(ElementKindName(kind));
        for (qint32 condition = OUT_ALL_PAGES; condition <= OUT_MULTI_PAGE; ++condition)
            data.insert(OutputConditionText(condition));
        for (int i = 0; i < kPaperCount; ++i)
            data.insert(QString::fromUtf8(PaperAt(i).label));

        QStringList texts{root.windowTitle()};
        for (const QLabel *label : root.findChildren<QLabel *>())
            texts << label->text();
        for (const QAbstractButton *button : root.findChildren<QAbstractButton *>())
            texts << button->text() << button->toolTip();
        for (const QComboBox *combo : root.findChildren<QComboBox *>()) {
            if (qobject_cast<const QFontComboBox *>(combo))
                continue;
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
        for (const QListWidget *list : root.findChildren<QListWidget *>()) {
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
        }
        // Reads each menu bar entry and the actions of the menu it opens.
        for (const QMenuBar *bar : root.findChildren<QMenuBar *>()) {
            for (const QAction *menu : bar->actions()) {
                texts << menu->text();
                for (const QAction *action : menu->menu()->actions())
                    texts << action->text();
            }
        }
        // Matches CJK punctuation, kana, unified ideographs and full-width forms. A text is bare
        // if it holds one of these, lacks the mark and is not a data name.
        static const QRegularExpression japanese(
            QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
        QStringList bare;
        for (const QString &text : std::as_const(texts)) {
            if (text.contains(japanese) && !text.contains(kMark) && !data.contains(text))
                bare << text;
        }
        return bare;
    }

    MarkingTranslator translator;
};

TEST_F(PrintEditLanguageTest, EditorDialogsShowOnlyCatalogueTexts)
{
    const PageMm a4{0, 0, 210, 297};
    // Column dialogs take no page, so their lambdas capture nothing.
    const std::function<std::unique_ptr<QWidget>()> dialogs[] = {
        [&] { return std::make_unique<CEditTextDlg>(CreateElement(KIND_TITLE), a4, true); },
        [&] { return std::make_unique<CEditStdDlg>(CreateElement(KIND_NAME), a4, false); },
        [&] { return std::make_unique<CEditApplyDlg>(CreateElement(KIND_APPLY_DATE), a4, false); },
        [&] { return std::make_unique<CEditPageDlg>(CreateElement(KIND_PAGE), a4, false); },
        [&] { return std::make_unique<CEditStampDlg>(CreateElement(KIND_STAMP), a4, true); },
        [&] { return std::make_unique<CEditImprintDlg>(CreateElement(KIND_IMPRINT), a4, true); },
        [&] { return std::make_unique<CEditLineDlg>(CreateElement(KIND_LINE), a4, true); },
        [] { return std::make_unique<CListEditDateDlg>(CreateElement(KIND_COL_DATE)); },
        [] { return std::make_unique<CListEditFareDlg>(CreateElement(KIND_COL_FARE)); },
        [] { return std::make_unique<CListEditTextDlg>(CreateElement(KIND_COL_SERIAL)); },
        [&] { return std::make_unique<CListFormatDlg>(ElementList{CreateDefaultList()}, a4); },
    };
    for (const auto &make : dialogs) {
        const std::unique_ptr<QWidget> dialog = make();
        // The class name identifies the failing dialog, and its title must carry the mark as well.
        EXPECT_EQ(bareTexts(*dialog), QStringList()) << dialog->metaObject()->className();
        EXPECT_TRUE(dialog->windowTitle().contains(kMark)) << dialog->metaObject()->className();
    }
}

// Acts as both the open and the save file dialog, recording the filter each request passes and
// returning an empty path.
class FilterRecorder final
    : public OpenFileDialog
    , public SaveFileDialog
{
public:
    QString askOpenPath(QWidget *, const QString &, const QString &filter) override
    {
        filters << filter;
        return {};
    }
    QString askSavePath(const QString &, const QString &, const QString &filter) override
    {
        filters << filter;
        return {};
    }
    QStringList filters;
};

TEST_F(PrintEditLanguageTest, FormatEditorTranslatesItsWindowMessagesAndFileFilter)
{
    PrintFormat format;
    format.elements = {CreateDefaultList(), boxAt(KIND_BOX, 200, 10, 30, 30)};
    format.paperSize = 99; // unknown, so the note under the paper shows
    AppSettings settings;
    CPrintFormatDlg dialog(format, settings);
    EXPECT_EQ(bareTexts(dialog), QStringList());
    EXPECT_TRUE(dialog.windowTitle().contains(kMark));

    FilterRecorder recorder;
    OpenFileDialog::install(&recorder);
    SaveFileDialog::install(&recorder);
    // Each call asks once, which gives the two filters. Each whole filter must begin with the
    // mark.
    dialog.openFormat();
    dialog.saveFormatAs();
    OpenFileDialog::install(nullptr);
    SaveFileDialog::install(nullptr);
    ASSERT_EQ(recorder.filters.size(), 2);
    for (const QString &filter : std::as_const(recorder.filters))
        EXPECT_TRUE(filter.startsWith(kMark)) << filter.toStdString();

    // Every box from here to the end of the test is answered No and its text recorded.
    AnswerBoxes no(QMessageBox::No);
    dialog.accept(); // the box runs past the right edge of A4
    CSpinProp spin(1, 5);
    spin.setValue(9);
    // 9 lies outside 1 to 5, so checkRange fails. The two texts expected are from this call and
    // from the accept above.
    EXPECT_FALSE(spin.checkRange());
    ASSERT_EQ(no.texts.size(), 2);
    for (const QString &text : std::as_const(no.texts))
        EXPECT_TRUE(text.startsWith(kMark)) << text.toStdString();
}

} // namespace
