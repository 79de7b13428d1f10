// Saving a claim from the window: the document says when it needs a path, the window asks.
#include "core/base/Clock.h"
#include "core/base/LocalTime.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBox.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "core/document/RecentFileList.h"
#include "gui/main/DocumentActions.h"
#include "gui/main/UiTranslations.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kesora;
using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kNow = 1706682600; // 2024-01-31 15:30:00 in Tokyo

// Takes the place of the save dialog: it records the proposal, suffix and filter that
// DocumentActions passes in, and returns whatever answer holds, which each test sets before a save
// is meant to go through.
class ScriptedSaveDialog : public SaveFileDialog
{
public:
    QString askSavePath(const QString &proposedPath, const QString &suffix, const QString &shownFilter) override
    {
        proposed = proposedPath;
        defaultSuffix = suffix;
        filter = shownFilter;
        return answer;
    }
    QString proposed;
    QString defaultSuffix;
    QString filter;
    QString answer;
};

class DocumentActionsTest : public testing::Test
{
protected:
    // Installs the fixed clock and the scripted dialog process-wide, points the entry folder at
    // the temporary directory and records each updateViews hint as an int; TearDown uninstalls
    // both so later tests keep no pointers into this fixture.
    void SetUp() override
    {
        Clock::install(&clock);
        SaveFileDialog::install(&dialog);
        settings.EntryPath = dir.path();
        QObject::connect(&doc, &CNorvaneDoc::updateViews, [this](CNorvaneDoc::Hint hint) { hints.append(int(hint)); });
    }
    void TearDown() override
    {
        SaveFileDialog::install(nullptr);
        Clock::install(nullptr);
    }

    // Members are built in declaration order, so settings exists before doc and doc, window and
    // recent exist before actions; reordering them would hand out references to objects not yet
    // constructed.
    FixedClock clock{kNow};
    QTemporaryDir dir;
    ScriptedSaveDialog dialog;
    AppSettings settings;
    CNorvaneDoc doc{settings};
    QWidget window;
    RecentFileList recent{3};
    DocumentActions actions{doc, &window, recent};
    QList<int> hints;
};

TEST_F(DocumentActionsTest, SaveAsProposesAStampedNameAndRemembersTheFolder)
{
    // A non-empty, modified claim; the first saveAs gets no usable answer, so the document must
    // stay modified and the remembered folder must not move.
    doc.claim().entries.append(CreateEntry());
    doc.setModified(true);
    EXPECT_FALSE(actions.saveAs()); // cancelled, without a message
    // The proposal is the prefix Entry, followed by the fixed clock's local time as yyMMdd-HHmmss
    // and the .ent suffix, placed in settings.EntryPath.
    EXPECT_EQ(dialog.proposed, dir.filePath(QStringLiteral("Entry240131-153000.ent")));
    EXPECT_EQ(dialog.defaultSuffix, u"ent");
    EXPECT_EQ(dialog.filter, u"交通費ファイル (*.ent)");
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(settings.EntryPath, dir.path());

    QDir(dir.path()).mkdir(QStringLiteral("other"));
    dialog.answer = dir.filePath(QStringLiteral("other/mine.ent"));
    hints.clear();
    ASSERT_TRUE(actions.saveAs());
    EXPECT_EQ(hints, QList<int>{2}); // the view pushes the profile before writing
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.documentTitle(), u"mine.ent");
    // A successful save moves the remembered folder to the chosen file's directory and puts the
    // file first in the recent list.
    EXPECT_EQ(settings.EntryPath, dir.filePath(QStringLiteral("other")));
    EXPECT_EQ(recent.files().value(0), dialog.answer);

    actions.saveAs();
    // The next proposal is made inside the newly remembered folder; only its prefix is checked.
    EXPECT_TRUE(dialog.proposed.startsWith(dir.filePath(QStringLiteral("other/Entry"))));
}

TEST_F(DocumentActionsTest, SaveOfAnUntitledClaimAsksAndOfATitledOneDoesNot)
{
    doc.claim().entries.append(CreateEntry());
    dialog.answer = dir.filePath(QStringLiteral("first.ent"));
    // The untitled claim goes through the dialog; the second save already has a path and must not
    // call askSavePath, which would have refilled proposed.
    ASSERT_TRUE(actions.save());
    EXPECT_EQ(doc.pathName(), dialog.answer);
    dialog.proposed.clear();
    ASSERT_TRUE(actions.save());
    EXPECT_TRUE(dialog.proposed.isEmpty());
}

TEST_F(DocumentActionsTest, OpenAndSaveOfferTheSameFilter)
{
    struct Answer final : OpenFileDialog
    {
        QString filter;
        QString askOpenPath(QWidget *, const QString &, const QString &f) override
        {
            filter = f;
            return QString();
        }
    } open;
    // The open dialog is installed only around open(), so the later saveAs still uses the
    // fixture's scripted save dialog.
    OpenFileDialog::install(&open);
    actions.open();
    OpenFileDialog::install(nullptr);
    doc.claim().entries.append(CreateEntry());
    actions.saveAs();
    EXPECT_EQ(open.filter, u"交通費ファイル (*.ent)");
    EXPECT_EQ(dialog.filter, open.filter);
}

TEST_F(DocumentActionsTest, TheSaveQuestionNamesTheClaimInTheWindowsLanguage)
{
    QStringList asked;
    // Every question is recorded and answered with Cancel, so maybeSave returns false each time
    // and nothing is written.
    MessageBox::setAnswerer([&asked](const QString &text, QMessageBox::Icon) {
        asked.append(text);
        return QMessageBox::Cancel;
    });
    doc.claim().entries.append(CreateEntry());
    doc.setModified(true);
    EXPECT_FALSE(actions.maybeSave());
    {
        // The English translation lives only in this scope, so the second question is in English
        // and the third is in Japanese again.
        const UiTranslations english(UiLanguage::English);
        EXPECT_FALSE(actions.maybeSave());
    }
    dialog.answer = dir.filePath(QStringLiteral("mine.ent"));
    ASSERT_TRUE(actions.save());
    doc.setModified(true);
    EXPECT_FALSE(actions.maybeSave());
    MessageBox::setAnswerer({});
    EXPECT_EQ(asked,
              (QStringList{u"無題 への変更を保存しますか？"_s, u"Save changes to Untitled?"_s,
                           u"mine.ent への変更を保存しますか？"_s}));
}

TEST(PromptSavePath, ProposesAStampedNameInTheFolder)
{
    // The clock is five seconds past a whole minute, so the expected stamp ends in 05, which shows
    // that seconds come from the clock.
    FixedClock clock(*makeLocalTime(2024, 1, 31, 15, 30) + 5);
    Clock::install(&clock);
    struct Answer final : SaveFileDialog
    {
        QString proposed, suffix, filter;
        QString askSavePath(const QString &p, const QString &s, const QString &f) override
        {
            proposed = p;
            suffix = s;
            filter = f;
            return QStringLiteral("/chosen.csv");
        }
    } answer;
    EXPECT_EQ(PromptSavePath(QStringLiteral("Entry"), QStringLiteral("csv"), QStringLiteral("/docs"),
                             QStringLiteral("CSV (*.csv)")),
              QString()); // no dialog installed: nothing is chosen
    SaveFileDialog::install(&answer);
    // The suffix is given here with a leading dot, yet the dialog receives csv without it; the
    // proposal is folder, prefix, stamp, dot and suffix.
    EXPECT_EQ(PromptSavePath(QStringLiteral("Entry"), QStringLiteral(".csv"), QStringLiteral("/docs"),
                             QStringLiteral("CSV (*.csv)")),
              u"/chosen.csv");
    EXPECT_EQ(answer.proposed, u"/docs/Entry240131-153005.csv");
    EXPECT_EQ(answer.suffix, u"csv");
    SaveFileDialog::install(nullptr);
    Clock::install(nullptr);
}

} // namespace
