/*
 * Builds one QAction per row of a fixed command table keyed by the numbers of CommandIds, with one
 * row for each of its 28 values. Each action also carries its number as data, so the command can
 * be read back from the action alone. The texts are marked for the kesora::Commands catalogue and
 * translated when the constructor runs, so the translator must already be installed. action() and
 * all() hand the actions out afterwards, and action() gives nullptr for a number not in the table.
 * Nothing here sets handlers, enabled states or object names.
 */
#include "gui/main/Commands.h"

#include "gui/main/CommandIds.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>

namespace kesora {

namespace {

// Source texts only: they are translated when the actions are built, once the translator is in.
const CommandInfo kCommands[] = {
    {ID_CARD_READ, QT_TRANSLATE_NOOP("kesora::Commands", "カード読込(&R)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "カードから交通費情報を読み込みます。\nカード読込"), "card-read", "Ctrl+R",
     false},
    {ID_FILE_NEW, QT_TRANSLATE_NOOP("kesora::Commands", "新規作成(&N)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "新規に交通費情報を作成します。\n新規作成"), "new", "Ctrl+N", false},
    {ID_FILE_OPEN, QT_TRANSLATE_NOOP("kesora::Commands", "開く(&O)..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "既存の交通費情報を開きます。\n開く"), "open", "Ctrl+O", false},
    {ID_FILE_SAVE, QT_TRANSLATE_NOOP("kesora::Commands", "上書き保存(&S)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "表示中の交通費情報を上書きして保存します。\n保存"), "save", "Ctrl+S",
     false},
    {ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("kesora::Commands", "名前を付けて保存(&A)..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "表示中の交通費情報を新しい名前で保存します。\n名前をつけて保存"), "save-as",
     nullptr, false},
    {ID_CSV_SAVE, QT_TRANSLATE_NOOP("kesora::Commands", "CSVファイル保存(&C)..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "表示中の交通費情報をCSV形式で保存します。\nCSVファイル保存"), "csv",
     nullptr, false},
    {ID_FILE_PRINT, QT_TRANSLATE_NOOP("kesora::Commands", "印刷(&P)..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "表示中のの交通費情報を印刷します。\n印刷"), "print", "Ctrl+P", false},
    {ID_FILE_PRINT_DIRECT, QT_TRANSLATE_NOOP("kesora::Commands", "クイック印刷"),
     QT_TRANSLATE_NOOP("kesora::Commands", "作業中のドキュメントを現在のオプションで印刷\nクイック印刷"), "print",
     nullptr, false},
    {ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("kesora::Commands", "印刷プレビュー(&V)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "印刷イメージを表示します。\n印刷プレビュー"), "preview", nullptr, false},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("kesora::Commands", "終了(&X)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "ケソラを終了します。\n終了"), nullptr, nullptr, false},
    {ID_IMPRINT_PASTE, QT_TRANSLATE_NOOP("kesora::Commands", "印影貼り付け"),
     QT_TRANSLATE_NOOP("kesora::Commands", "クリップボードから印影を貼り付けます。\n貼り付け"), "imprint-paste",
     nullptr, false},
    {ID_IMPRINT_DELETE, QT_TRANSLATE_NOOP("kesora::Commands", "印影削除"),
     QT_TRANSLATE_NOOP("kesora::Commands", "印影を削除します。\n印影削除"), "imprint-delete", nullptr, false},
    {ID_LIST_UP, QT_TRANSLATE_NOOP("kesora::Commands", "上に移動"),
     QT_TRANSLATE_NOOP("kesora::Commands", "選択リスト項目を上に移動します。\n上に移動"), "up", nullptr, false},
    {ID_LIST_DOWN, QT_TRANSLATE_NOOP("kesora::Commands", "下に移動"),
     QT_TRANSLATE_NOOP("kesora::Commands", "選択リスト項目を下に移動します。\n下に移動"), "down", nullptr, false},
    {ID_LIST_EDIT, QT_TRANSLATE_NOOP("kesora::Commands", "項目編集..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "選択リスト項目の修正を行います。\n編集"), "edit", nullptr, false},
    {ID_LIST_ADD, QT_TRANSLATE_NOOP("kesora::Commands", "項目追加..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "リスト項目を追加します。\n追加"), "add", nullptr, false},
    {ID_LIST_DELETE, QT_TRANSLATE_NOOP("kesora::Commands", "項目削除"),
     QT_TRANSLATE_NOOP("kesora::Commands", "選択リスト項目を削除します。\n削除"), "delete", nullptr, false},
    {ID_APPLY_HISTORY, QT_TRANSLATE_NOOP("kesora::Commands", "印刷履歴情報(&H)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "印刷(申請)履歴を表示します。\n印刷履歴"), "history", nullptr, false},
    {ID_BALANCE_INFO, QT_TRANSLATE_NOOP("kesora::Commands", "残高情報(&B)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "カードの入出金、残高を表示します。\n残高表示"), "balance", nullptr, false},
    {ID_GREEN_INFO, QT_TRANSLATE_NOOP("kesora::Commands", "グリーン券情報(&G)"), nullptr, "green", nullptr, false},
    {ID_LIST_GRID, QT_TRANSLATE_NOOP("kesora::Commands", "グリッド表示"),
     QT_TRANSLATE_NOOP("kesora::Commands", "リストの格子表示をします。\nグリッド表示"), "grid", nullptr, true},
    {ID_LIST_ZEBRA, QT_TRANSLATE_NOOP("kesora::Commands", "ゼブラ表示"),
     QT_TRANSLATE_NOOP("kesora::Commands", "リストの交互背景表示をします。\nゼブラ表示"), "zebra", nullptr, true},
    {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("kesora::Commands", "ステータス バー(&S)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "ステータス バーの表示/非表示\nステータス バーの表示切り替え"), nullptr,
     nullptr, true},
    {ID_PRINT_FORMAT, QT_TRANSLATE_NOOP("kesora::Commands", "印刷フォーマット..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "印刷フォーマットの設定を行います。\n印刷設定"), "format", nullptr, false},
    {ID_ADMIN_SETTINGS, QT_TRANSLATE_NOOP("kesora::Commands", "詳細設定..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "管理者向け設定を行います"), "settings", nullptr, false},
    {ID_AUTO_LOAD, QT_TRANSLATE_NOOP("kesora::Commands", "自動読込"),
     QT_TRANSLATE_NOOP("kesora::Commands", "起動時、最後に保存した交通費情報を読み込みます。\n自動読込"), "autoload",
     nullptr, true},
    {ID_AUTO_SAVE, QT_TRANSLATE_NOOP("kesora::Commands", "自動保存"),
     QT_TRANSLATE_NOOP("kesora::Commands", "印刷終了時に交通費情報を上書き保存します。\n自動保存"), "autosave", nullptr,
     true},
    {ID_APP_ABOUT, QT_TRANSLATE_NOOP("kesora::Commands", "ケソラのバージョン情報(&A)..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "プログラム情報、バージョン、著作権を表示します。\nバージョン情報"), "about",
     nullptr, false},
};

// A null text gives an empty string. The green-ticket row has no prompt, so its status tip is
// empty and its tool tip falls back to the menu text.
QString translated(const char *text)
{
    return text ? QCoreApplication::translate("kesora::Commands", text) : QString();
}

} // namespace

// owner becomes the parent of every action, so the actions are deleted with owner. Commands keeps
// only pointers and must not outlive it.
Commands::Commands(QObject *owner)
{
    // Rows are visited in table order, but m_actions is a hash, so all() gives no menu order.
    for (const CommandInfo &info : kCommands) {
        auto *action = new QAction(translated(info.menuText), owner);
        const QString prompt = translated(info.prompt);
        // The prompt is split at its first newline. For the admin-settings row, which has no
        // newline, the whole prompt is the status tip and the tool tip comes from the menu text
        // "詳細設定...".
        action->setStatusTip(prompt.section(u'\n', 0, 0));
        const QString tip = prompt.section(u'\n', 1, 1);
        // Removing every ampersand turns "印刷プレビュー(&V)" into "印刷プレビュー(V)" when a prompt lacks its
        // second part.
        action->setToolTip(tip.isEmpty() ? action->text().remove(u'&') : tip);
        if (info.icon)
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(info.icon))));
        if (info.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(info.shortcut)));
        // Only grid, zebra, status bar, auto load and auto save are checkable.
        action->setCheckable(info.checkable);
        // The command number is stored as the action's data, so it can be read back from the
        // action.
        action->setData(info.id);
        // The numbers are distinct, so no insert replaces an earlier action.
        m_actions.insert(info.id, action);
    }
}

} // namespace kesora
