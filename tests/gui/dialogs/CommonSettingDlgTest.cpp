/*
 * Tests CCommonSettingDlg, a property grid over AppSettings grouped into sections, whose editor
 * widgets are looked up by property display name. On OK the dialog checks number ranges, writable
 * folders and format-file locations, and shows one message and stays open when a check fails. Only
 * when all checks pass are the values written into the settings, after which the save callback is
 * called once. Cancel writes and saves nothing. The connection test runs the built-in check or an
 * injected function and reports its text. FolderDialog::install swaps in a scripted folder chooser
 * so the "..." buttons run without a real dialog.
 */
#include "AnswerRecorder.h"
#include "gui/dialogs/CCommonSettingDlg.h"
#include "gui/controls/CSpinProp.h"
#include "core/document/AppSettings.h"
#include "gui/common/FileDialogs.h"
#include "core/document/SettingsTable.h"
#include "gui/main/UiTranslations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

// Names of the properties under the second top-level group.
QStringList otherGroup(const CCommonSettingDlg &dialog)
{
    QStringList names;
    const QTreeWidgetItem *group = dialog.grid()->topLevelItem(1);
    for (int i = 0; i < group->childCount(); ++i)
        names.append(group->child(i)->text(0));
    return names;
}

TEST(CommonSettingDlg, ShowsTheFarePermissionOnlyToAnAdministrator)
{
    for (const int admin : {0, 1}) {
        AppSettings settings;
        settings.Admin = admin;
        CCommonSettingDlg dialog(settings, {});
        // The text group starts collapsed and the next group expanded.
        EXPECT_EQ(dialog.grid()->topLevelItem(0)->text(0), "文字列設定");
        EXPECT_FALSE(dialog.grid()->topLevelItem(0)->isExpanded());
        EXPECT_TRUE(dialog.grid()->topLevelItem(1)->isExpanded());
        QStringList expected{"カード検出継続時間 [秒]", "ファイル保存履歴数", "訪問先履歴数",
                             "カード読込成功音",        "CSV文字コード",      "表示言語"};
        // The fare-permission row is inserted at position 3 only when Admin is non-zero.
        if (admin)
            expected.insert(3, "交通費情報変更許可");
        EXPECT_EQ(otherGroup(dialog), expected) << admin;
    }
}

TEST(CommonSettingDlg, RefusesNumbersOutsideTheirRange)
{
    struct Case
    {
        const char *property;
        int value;
        const char *message;
    };
    // Each value lies one step outside its range: 61 above 60, 0 below 1, and 10 above 9.
    const Case cases[] = {
        {"カード検出継続時間 [秒]", 61, "0 から 60 の間で値を設定してください。"},
        {"訪問先履歴数", 0, "1 から 20 の間で値を設定してください。"},
        {"ファイル保存履歴数", 10, "0 から 9 の間で値を設定してください。"},
    };
    for (const Case &c : cases) {
        AppSettings settings;
        int saves = 0;
        CCommonSettingDlg dialog(settings, [&saves] { ++saves; });
        auto *spin = qobject_cast<CSpinProp *>(dialog.editor(QString::fromUtf8(c.property)));
        ASSERT_NE(spin, nullptr) << c.property;
        // The editor must let the value through so that accept is the one that refuses it with the
        // range message.
        spin->setValue(c.value);
        test::AnswerRecorder boxes;
        dialog.accept();
        // Exactly one message, the dialog not accepted, and no save.
        EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(c.message)}) << c.property;
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(saves, 0);
    }
}

TEST(CommonSettingDlg, OkStoresAndSavesAtOnceCancelLeavesEverything)
{
    AppSettings settings;
    settings.Admin = 1;
    const AppSettings before = settings;
    int saves = 0;
    // Edits five properties. Fare permission index 0 and CSV index 1 are expected below to store 1
    // and utf-8.
    const auto edit = [](CCommonSettingDlg &dialog) {
        qobject_cast<QLineEdit *>(dialog.editor("MDB接続文字列"))->setText("DSN=other");
        qobject_cast<QSpinBox *>(dialog.editor("カード検出継続時間 [秒]"))->setValue(60);
        qobject_cast<QSpinBox *>(dialog.editor("訪問先履歴数"))->setValue(20);
        qobject_cast<QComboBox *>(dialog.editor("交通費情報変更許可"))->setCurrentIndex(0); // する
        qobject_cast<QComboBox *>(dialog.editor("CSV文字コード"))->setCurrentIndex(1);
    };
    {
        CCommonSettingDlg dialog(settings, [&saves] { ++saves; });
        edit(dialog);
        // Rejecting must leave every edited setting as it was and call no save.
        dialog.reject();
    }
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(settings.ConnectStringMdb, before.ConnectStringMdb);
    EXPECT_EQ(settings.PollingTime, before.PollingTime);
    EXPECT_EQ(settings.VisMaxCount, before.VisMaxCount);
    EXPECT_EQ(settings.ItemModify, before.ItemModify);
    EXPECT_EQ(settings.CsvEncodingName, before.CsvEncodingName);

    // The callback checks that the values were already written into settings when the save runs.
    CCommonSettingDlg dialog(settings, [&saves, &settings] {
        ++saves;
        EXPECT_EQ(settings.PollingTime, 60); // saved after the values were taken
    });
    edit(dialog);
    dialog.accept();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(settings.ConnectStringMdb, "DSN=other");
    EXPECT_EQ(settings.VisMaxCount, 20);
    EXPECT_EQ(settings.ItemModify, 1);
    EXPECT_EQ(settings.CsvEncodingName, "utf-8");
}

// The value a property's editor shows.
QVariant shown(QWidget *editor)
{
    // Combo boxes report their item data rather than the displayed text, and check boxes report 1
    // or 0. An editor that is not itself a line edit is searched for a child line edit, as with
    // the folder editors.
    if (auto *spin = qobject_cast<QSpinBox *>(editor))
        return spin->value();
    if (auto *box = qobject_cast<QComboBox *>(editor))
        return box->currentData();
    if (auto *check = qobject_cast<QCheckBox *>(editor))
        return check->isChecked() ? 1 : 0;
    auto *line = qobject_cast<QLineEdit *>(editor);
    return (line ? line : editor->findChild<QLineEdit *>())->text();
}

void enter(QWidget *editor, const QVariant &value)
{
    // Mirrors shown: combo boxes are set by item data, and compound editors through their child
    // line edit.
    if (auto *spin = qobject_cast<QSpinBox *>(editor))
        spin->setValue(value.toInt());
    else if (auto *box = qobject_cast<QComboBox *>(editor))
        box->setCurrentIndex(box->findData(value));
    else if (auto *check = qobject_cast<QCheckBox *>(editor))
        check->setChecked(value.toInt() != 0);
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(value.toString());
    else
        editor->findChild<QLineEdit *>()->setText(value.toString());
}

TEST(CommonSettingDlg, ShowsAndWritesBackTheSettingsOfEveryProperty)
{
    using Property = CCommonSettingDlg::Property;
    using Kind = CCommonSettingDlg::EditorKind;
    // Two values of a property's setting, both allowed and unlike each other.
    QTemporaryDir folders;
    // A second real folder, so the two folder values differ and both exist.
    QDir(folders.path()).mkdir(QStringLiteral("second"));
    // Gives each editor kind two allowed, different values. Numbers use the range ends, yes/no and
    // check boxes use 1 and 0, lists use the first and last choice, and folders use the two real
    // folders with the format file inside them. Text and sound files get the property name
    // followed by the flag.
    const auto value = [&folders](const Property &p, bool second) -> QVariant {
        const Setting &setting = settingOf(p.setting);
        const QString folder = second ? folders.filePath(QStringLiteral("second")) : folders.path();
        switch (p.kind) {
        case Kind::Number: return second ? setting.range->min : setting.range->max;
        case Kind::YesNo:
        case Kind::CheckBox: return second ? 0 : 1;
        case Kind::CsvEncoding:
        case Kind::Language: return second ? setting.choices.first() : setting.choices.last();
        case Kind::Folder: return folder;
        case Kind::FormatFile: return folder + QStringLiteral("/Default.fmt");
        case Kind::Text:
        case Kind::SoundFile: break;
        }
        return QStringLiteral("%1 %2").arg(QString::fromUtf8(p.name)).arg(second);
    };
    AppSettings settings;
    settings.Admin = 1; // every property shown
    for (const CCommonSettingDlg::Group &group : CCommonSettingDlg::groups()) {
        for (const Property &p : group.properties)
            settingOf(p.setting).setValue(settings, value(p, false));
    }
    CCommonSettingDlg dialog(settings, {});
    for (const CCommonSettingDlg::Group &group : CCommonSettingDlg::groups()) {
        for (const Property &p : group.properties) {
            QWidget *editor = dialog.editor(p.name);
            ASSERT_NE(editor, nullptr) << p.name;
            EXPECT_EQ(shown(editor), value(p, false)) << p.name;
            // A spin editor must also carry its setting's range.
            if (auto *spin = qobject_cast<CSpinProp *>(editor)) {
                EXPECT_EQ(spin->minimumAllowed(), settingOf(p.setting).range->min) << p.name;
                EXPECT_EQ(spin->maximumAllowed(), settingOf(p.setting).range->max) << p.name;
            }
            // The second value is entered for every property before a single accept, which must
            // store them all.
            enter(editor, value(p, true));
        }
    }
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    for (const CCommonSettingDlg::Group &group : CCommonSettingDlg::groups()) {
        for (const Property &p : group.properties)
            EXPECT_EQ(settingOf(p.setting).value(settings), value(p, true)) << p.name;
    }
}

TEST(CommonSettingDlg, ConnectionTestNamesAMissingDatabaseFile)
{
    QTemporaryDir dir;
    // A database file that does not exist in an empty folder. NoCreat=1 in the connection string
    // below names it as not to be created.
    const QString absent = dir.filePath(QStringLiteral("KesoraStn.db"));
    AppSettings settings;
    CCommonSettingDlg dialog(settings, {});
    qobject_cast<QLineEdit *>(dialog.editor("MDB接続文字列"))
        ->setText(QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(absent));
    test::AnswerRecorder boxes;
    dialog.testConnection();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("ファイルが見つかりません: %1").arg(absent)))
        << boxes.texts[0].toStdString();
}

TEST(CommonSettingDlg, ConnectionTestSaysWhatHappened)
{
    AppSettings settings;
    // The fourth argument replaces the connection check. It fills the text to report and returns
    // whether the connection succeeded.
    CCommonSettingDlg dialog(settings, {}, nullptr, [](const QString &connect, const QString &, QString *text) {
        *text = connect == "good" ? QStringLiteral("12(20230401)") : QStringLiteral("[-1] no driver");
        return connect == "good";
    });
    auto *connect = qobject_cast<QLineEdit *>(dialog.editor("MDB接続文字列"));
    test::AnswerRecorder boxes;
    connect->setText("good");
    dialog.testConnection();
    connect->setText("bad");
    dialog.testConnection();
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[0].contains("12(20230401)"));
    EXPECT_TRUE(boxes.texts[1].contains("[-1] no driver"));
}

TEST(CommonSettingDlg, TheRouteSearchPlaceholdersShowInTheWindowsLanguage)
{
    const UiTranslations english(UiLanguage::English);
    AppSettings settings;
    const QString stored = settings.TransitURL;
    // The stored URL uses the Japanese placeholders for the entry and exit station.
    ASSERT_TRUE(stored.contains(u"saddr=入場駅&daddr=出場駅"));
    CCommonSettingDlg dialog(settings, {});
    auto *line = qobject_cast<QLineEdit *>(dialog.editor(QStringLiteral("乗換案内URL")));
    ASSERT_NE(line, nullptr);
    // In English the editor shows brace placeholders, and accept converts them back to the stored
    // form.
    EXPECT_TRUE(line->text().contains(u"saddr={EntryStation}&daddr={ExitStation}")) << line->text().toStdString();
    EXPECT_TRUE(line->text().contains(u"date={Date}&time={Time}")) << line->text().toStdString();
    dialog.accept();
    EXPECT_EQ(settings.TransitURL, stored); // stored with the placeholders the address is filled by
}

class ScriptedFolderDialog final : public FolderDialog
{
public:
    // Returns the preset answer instead of opening a chooser.
    QString askFolder(QWidget *, const QString &) override { return answer; }
    QString answer;
};

TEST(CommonSettingDlg, FoldersAndTheFormatFileAreChosenAndMustBeWritable)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("history"));
    AppSettings settings;
    settings.DefaultPath = dir.path();
    settings.EntryPath = dir.path();
    settings.FormatFilePath = dir.filePath(QStringLiteral("Default.fmt"));
    test::AnswerRecorder boxes;
    ScriptedFolderDialog folders;
    // The chooser is installed globally, so the test uninstalls it at the end.
    FolderDialog::install(&folders);
    CCommonSettingDlg dialog(settings, {});
    const QTreeWidgetItem *group = dialog.grid()->topLevelItem(2);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(0), u"保存先");
    // The destination group holds three properties.
    ASSERT_EQ(group->childCount(), 3);

    // "..." beside the print history folder fills it from the folder chooser.
    folders.answer = dir.filePath(QStringLiteral("history"));
    dialog.editor(QStringLiteral("印刷履歴フォルダ"))->findChild<QToolButton *>()->click();
    const auto line
        = [&dialog](const char *name) { return dialog.editor(QString::fromUtf8(name))->findChild<QLineEdit *>(); };
    EXPECT_EQ(line("印刷履歴フォルダ")->text(), folders.answer);

    struct Case
    {
        const char *property;
        QString value;
        const char *message;
    };
    const QString missing = dir.filePath(QStringLiteral("missing"));
    const QString missingFile = dir.filePath(QStringLiteral("missing/Default.fmt"));
    // Three cases are refused: a folder that does not exist, a format file inside one, and a
    // folder given as the format file. Each message names the refused path.
    const Case refused[] = {
        {"交通費ファイルフォルダ", missing, "「%1」は書き込みのできるフォルダではありません。"},
        {"印刷フォーマットファイル", missingFile, "「%1」は書き込みのできるファイルの場所ではありません。"},
        {"印刷フォーマットファイル", dir.path(), "「%1」は書き込みのできるファイルの場所ではありません。"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.property);
        // The field is restored after each case, so each accept meets only one refusal.
        const QString before = line(c.property)->text();
        line(c.property)->setText(c.value);
        boxes.texts.clear();
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(c.message).arg(c.value)});
        // A refusal writes nothing back into the settings.
        EXPECT_EQ(settings.EntryPath, dir.path());
        line(c.property)->setText(before);
    }

    // With valid values, accept stores the folder chosen earlier and the new format file path, and
    // shows no message.
    line("印刷フォーマットファイル")->setText(dir.filePath(QStringLiteral("history/Mine.fmt")));
    boxes.texts.clear();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(settings.DefaultPath, dir.filePath(QStringLiteral("history")));
    EXPECT_EQ(settings.FormatFilePath, dir.filePath(QStringLiteral("history/Mine.fmt")));
    // Removes the scripted chooser so that later tests do not use it.
    FolderDialog::install(nullptr);
}

} // namespace
