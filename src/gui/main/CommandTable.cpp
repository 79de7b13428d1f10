/*
 * Holds the fixed table of main-window commands in menu order and hands it out as a span. Each row
 * gives the command's name from CommandNames, its stored tool-bar number, the source texts of its
 * menu entry and prompt, an icon resource name, a portable shortcut and whether it is checkable.
 * The texts are marked with QT_TRANSLATE_NOOP in the kesora::Commands context, so the catalogue
 * collects them, but they are looked up only when CommandSet builds the actions under that same
 * context. Where CommandIds has a number, the stored number matches it, for example 32771 for card
 * read. The journal row uses 32811, which CommandIds lacks. The customize row and the nine look
 * rows use 0, so they never go on a bar.
 */
#include "gui/main/CommandTable.h"

#include "gui/main/CommandNames.h"

#include <QCoreApplication>

namespace kesora {

namespace {

// Source texts only: they are translated when the actions are built, once the translator is in.
constexpr CommandInfo kCommands[] = {
    {cmd::kCardRead, 32771, QT_TRANSLATE_NOOP("kesora::Commands", "カード読込(&R)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "カードから交通費情報を読み込みます。\nカード読込"), "card-read", "Ctrl+R",
     false},
    {cmd::kCardJournal, 32811, QT_TRANSLATE_NOOP("kesora::Commands", "カード履歴(&J)..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "保存したカードの利用履歴を表示し、申請に追加します。\nカード履歴"),
     "card-journal", nullptr, false},
    {cmd::kFileNew, 57600, QT_TRANSLATE_NOOP("kesora::Commands", "新規作成(&N)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "新規に交通費情報を作成します。\n新規作成"), "new", "Ctrl+N", false},
    {cmd::kFileOpen, 57601, QT_TRANSLATE_NOOP("kesora::Commands", "開く(&O)..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "既存の交通費情報を開きます。\n開く"), "open", "Ctrl+O", false},
    {cmd::kFileSave, 57603, QT_TRANSLATE_NOOP("kesora::Commands", "上書き保存(&S)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "表示中の交通費情報を上書きして保存します。\n保存"), "save", "Ctrl+S",
     false},
    {cmd::kFileSaveAs, 57604, QT_TRANSLATE_NOOP("kesora::Commands", "名前を付けて保存(&A)..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "表示中の交通費情報を新しい名前で保存します。\n名前をつけて保存"), "save-as",
     nullptr, false},
    {cmd::kCsvSave, 32772, QT_TRANSLATE_NOOP("kesora::Commands", "CSVファイル保存(&C)..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "表示中の交通費情報をCSV形式で保存します。\nCSVファイル保存"), "csv",
     nullptr, false},
    {cmd::kFilePrint, 57607, QT_TRANSLATE_NOOP("kesora::Commands", "印刷(&P)..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "表示中のの交通費情報を印刷します。\n印刷"), "print", "Ctrl+P", false},
    {cmd::kQuickPrint, 57608, QT_TRANSLATE_NOOP("kesora::Commands", "クイック印刷"),
     QT_TRANSLATE_NOOP("kesora::Commands", "作業中のドキュメントを現在のオプションで印刷\nクイック印刷"), "print",
     nullptr, false},
    {cmd::kPrintPreview, 57609, QT_TRANSLATE_NOOP("kesora::Commands", "印刷プレビュー(&V)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "印刷イメージを表示します。\n印刷プレビュー"), "preview", nullptr, false},
    {cmd::kAppExit, 57665, QT_TRANSLATE_NOOP("kesora::Commands", "終了(&X)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "ケソラを終了します。\n終了"), nullptr, nullptr, false},
    {cmd::kImprintPaste, 32807, QT_TRANSLATE_NOOP("kesora::Commands", "印影貼り付け"),
     QT_TRANSLATE_NOOP("kesora::Commands", "クリップボードから印影を貼り付けます。\n貼り付け"), "imprint-paste",
     nullptr, false},
    {cmd::kImprintDelete, 32808, QT_TRANSLATE_NOOP("kesora::Commands", "印影削除"),
     QT_TRANSLATE_NOOP("kesora::Commands", "印影を削除します。\n印影削除"), "imprint-delete", nullptr, false},
    {cmd::kListUp, 32773, QT_TRANSLATE_NOOP("kesora::Commands", "上に移動"),
     QT_TRANSLATE_NOOP("kesora::Commands", "選択リスト項目を上に移動します。\n上に移動"), "up", nullptr, false},
    {cmd::kListDown, 32774, QT_TRANSLATE_NOOP("kesora::Commands", "下に移動"),
     QT_TRANSLATE_NOOP("kesora::Commands", "選択リスト項目を下に移動します。\n下に移動"), "down", nullptr, false},
    {cmd::kListEdit, 32775, QT_TRANSLATE_NOOP("kesora::Commands", "項目編集..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "選択リスト項目の修正を行います。\n編集"), "edit", nullptr, false},
    {cmd::kListAdd, 32776, QT_TRANSLATE_NOOP("kesora::Commands", "項目追加..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "リスト項目を追加します。\n追加"), "add", nullptr, false},
    {cmd::kListDelete, 32777, QT_TRANSLATE_NOOP("kesora::Commands", "項目削除"),
     QT_TRANSLATE_NOOP("kesora::Commands", "選択リスト項目を削除します。\n削除"), "delete", nullptr, false},
    {cmd::kApplyHistory, 32778, QT_TRANSLATE_NOOP("kesora::Commands", "印刷履歴情報(&H)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "印刷(申請)履歴を表示します。\n印刷履歴"), "history", nullptr, false},
    {cmd::kBalanceInfo, 32779, QT_TRANSLATE_NOOP("kesora::Commands", "残高情報(&B)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "カードの入出金、残高を表示します。\n残高表示"), "balance", nullptr, false},
    {cmd::kGreenInfo, 32810, QT_TRANSLATE_NOOP("kesora::Commands", "グリーン券情報(&G)"), nullptr, "green", nullptr,
     false},
    {cmd::kListGrid, 32792, QT_TRANSLATE_NOOP("kesora::Commands", "グリッド表示"),
     QT_TRANSLATE_NOOP("kesora::Commands", "リストの格子表示をします。\nグリッド表示"), "grid", nullptr, true},
    {cmd::kListZebra, 32793, QT_TRANSLATE_NOOP("kesora::Commands", "ゼブラ表示"),
     QT_TRANSLATE_NOOP("kesora::Commands", "リストの交互背景表示をします。\nゼブラ表示"), "zebra", nullptr, true},
    {cmd::kStatusBar, 59393, QT_TRANSLATE_NOOP("kesora::Commands", "ステータス バー(&S)"),
     QT_TRANSLATE_NOOP("kesora::Commands", "ステータス バーの表示/非表示\nステータス バーの表示切り替え"), nullptr,
     nullptr, true},
    {cmd::kCustomize, 0, QT_TRANSLATE_NOOP("kesora::Commands", "カスタマイズ..."), nullptr, nullptr, nullptr, false},
    {cmd::kPrintFormat, 32780, QT_TRANSLATE_NOOP("kesora::Commands", "印刷フォーマット..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "印刷フォーマットの設定を行います。\n印刷設定"), "format", nullptr, false},
    {cmd::kAdminSettings, 32805, QT_TRANSLATE_NOOP("kesora::Commands", "詳細設定..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "管理者向け設定を行います"), "settings", nullptr, false},
    {cmd::kAutoLoad, 32795, QT_TRANSLATE_NOOP("kesora::Commands", "自動読込"),
     QT_TRANSLATE_NOOP("kesora::Commands", "起動時、最後に保存した交通費情報を読み込みます。\n自動読込"), "autoload",
     nullptr, true},
    {cmd::kAutoSave, 32794, QT_TRANSLATE_NOOP("kesora::Commands", "自動保存"),
     QT_TRANSLATE_NOOP("kesora::Commands", "印刷終了時に交通費情報を上書き保存します。\n自動保存"), "autosave", nullptr,
     true},
    {cmd::kAbout, 57664, QT_TRANSLATE_NOOP("kesora::Commands", "ケソラのバージョン情報(&A)..."),
     QT_TRANSLATE_NOOP("kesora::Commands", "プログラム情報、バージョン、著作権を表示します。\nバージョン情報"), "about",
     nullptr, false},
    // The looks show in no menu; the AppLook setting keeps their own numbers.
    {cmd::kLookPlain, 0, nullptr, nullptr, nullptr, nullptr, true},
    {cmd::kLookOfficeXp, 0, nullptr, nullptr, nullptr, nullptr, true},
    {cmd::kLookWindows, 0, nullptr, nullptr, nullptr, nullptr, true},
    {cmd::kLookOffice2003, 0, nullptr, nullptr, nullptr, nullptr, true},
    {cmd::kLookVs2005, 0, nullptr, nullptr, nullptr, nullptr, true},
    {cmd::kLookOffice2007, 0, nullptr, nullptr, nullptr, nullptr, true},
    {cmd::kLookOffice2007Black, 0, nullptr, nullptr, nullptr, nullptr, true},
    {cmd::kLookOffice2007Silver, 0, nullptr, nullptr, nullptr, nullptr, true},
    {cmd::kLookOffice2007Aqua, 0, nullptr, nullptr, nullptr, nullptr, true},
};

} // namespace

// Returns a view over the constant array. The array has static storage, so the span stays valid
// for the whole run. Its order is the menu order that CommandSet keeps in its action list, so
// moving a row moves the command everywhere that order is used.
std::span<const CommandInfo> commandTable()
{
    // The array converts to a span of its full length, 39 rows, one for each name in CommandNames.
    return kCommands;
}

} // namespace kesora
