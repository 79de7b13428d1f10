<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>kesora::AppInfo</name>
    <message>
        <source>(駅DB未接続)</source>
        <translation>(Station DB not connected)</translation>
    </message>
    <message>
        <source>ケソラ</source>
        <translation>Kesora</translation>
    </message>
    <message>
        <source>管理者</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>実行フォルダ</source>
        <translation>Program folder</translation>
    </message>
    <message>
        <source>接続文字列</source>
        <translation>Connection string</translation>
    </message>
    <message>
        <source>カードリーダー</source>
        <translation>Card reader</translation>
    </message>
    <message>
        <source>駅DB</source>
        <translation>Station DB</translation>
    </message>
    <message>
        <source>出力時刻</source>
        <translation>Output time</translation>
    </message>
    <message>
        <source>はい</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>いいえ</source>
        <translation>No</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>英語</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>kesora::ApplyCopy</name>
    <message>
        <source>申請金額 %1 円は印刷履歴に記録できる金額（%2 円まで）を超えるため、印刷履歴に記録しませんでした。</source>
        <translation>The amount of %1 yen is more than a print history record can hold (up to %2 yen), so the print was not recorded in the print history.</translation>
    </message>
</context>
<context>
    <name>kesora::ApplyHistoryFile</name>
    <message>
        <source>印刷履歴のフォルダ「%1」を作成できませんでした。</source>
        <translation>The print history folder &quot;%1&quot; could not be created.</translation>
    </message>
</context>
<context>
    <name>kesora::CAboutDlg</name>
    <message>
        <source>ケソラ のバージョン情報</source>
        <translation>About Kesora</translation>
    </message>
    <message>
        <source>非接触ICカード交通費精算書作成システム</source>
        <translation>Contactless IC Card Travel Expense Claim System</translation>
    </message>
    <message>
        <source>アプリ情報</source>
        <translation>App Info</translation>
    </message>
</context>
<context>
    <name>kesora::CApplyHistoryInfoDlg</name>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>印刷履歴情報</source>
        <translation>Print History</translation>
    </message>
    <message>
        <source>申請日</source>
        <translation>Claim Date</translation>
    </message>
    <message>
        <source>申請金額</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>印刷日時</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>件数</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>申請日 %1、申請金額 %2 円の印刷履歴を削除します。
控えのファイルも一緒に削除されます。よろしいですか？</source>
        <translation>The print history record of the claim dated %1 for %2 yen will be deleted.
Its kept copy is deleted with it. Do you want to continue?</translation>
    </message>
</context>
<context>
    <name>kesora::CBalanceInfoDlg</name>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>端末</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>処理</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>入金</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>出金</source>
        <translation>Payment</translation>
    </message>
    <message>
        <source>残高</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>残高情報</source>
        <translation>Balance History</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kesora::CCardJournalDlg</name>
    <message>
        <source>申請に追加</source>
        <translation>Add to Claim</translation>
    </message>
    <message>
        <source>カード履歴</source>
        <translation>Card Journal</translation>
    </message>
    <message>
        <source>カード履歴は保存しない設定です。詳細設定の「カード履歴を保存する」で変えられます。</source>
        <translation>The card journal is turned off. Turn on “Keep the card journal” in Advanced Settings to keep it.</translation>
    </message>
    <message>
        <source>カード履歴にはまだ何もありません。カードを読み込むと保存されます。</source>
        <translation>The card journal is still empty. A card read keeps its trips here.</translation>
    </message>
    <message>
        <source>期間</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>カード</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>%1件を申請に追加しました。</source>
        <translation>Added %1 trip(s) to the claim.</translation>
    </message>
    <message>
        <source>～</source>
        <translation>to</translation>
    </message>
</context>
<context>
    <name>kesora::CCardReadDlg</name>
    <message>
        <source>カード検出中…</source>
        <translation>Detecting card…</translation>
    </message>
    <message>
        <source>カード読込中…</source>
        <translation>Reading card…</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ICカードアクセス</source>
        <translation>IC Card Access</translation>
    </message>
    <message>
        <source>カードの読み込みに失敗しました。

カードが正しく置かれていることを確認してください。</source>
        <translation>The card could not be read.

Make sure the card is placed correctly on the reader.</translation>
    </message>
</context>
<context>
    <name>kesora::CCommonSettingDlg</name>
    <message>
        <source>詳細設定</source>
        <translation>Advanced Settings</translation>
    </message>
    <message>
        <source>接続テスト</source>
        <translation>Test Connection</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>※修正後、再起動してください。</source>
        <translation>* Restart the program after a change.</translation>
    </message>
    <message>
        <source>文字列設定</source>
        <translation>Text Settings</translation>
    </message>
    <message>
        <source>MDB接続文字列</source>
        <translation>MDB Connection String</translation>
    </message>
    <message>
        <source>駅名データベースの接続文字列を設定します。(※問題がない限り修正しないでください)</source>
        <translation>Sets the connection string of the station name database. (* Do not change it unless there is a problem.)</translation>
    </message>
    <message>
        <source>乗換案内URL</source>
        <translation>Route Search URL</translation>
    </message>
    <message>
        <source>乗換案内のURLフォーマットを設定します。</source>
        <translation>Sets the URL format of the route search.</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>カード検出継続時間 [秒]</source>
        <translation>Card Detection Time [s]</translation>
    </message>
    <message>
        <source>カードの読み取りを継続する時間を秒で設定します。0に設定した場合、読み取りダイアログを表示せず、1回のみの読み込みとなります。</source>
        <translation>Sets how many seconds the program keeps trying to read a card. With 0, no reading dialog is shown and the card is read only once.</translation>
    </message>
    <message>
        <source>ファイル保存履歴数</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>ファイルメニューに表示される最近使ったファイルの数を設定します</source>
        <translation>Sets the number of recently used files shown in the File menu</translation>
    </message>
    <message>
        <source>訪問先履歴数</source>
        <translation>Destination History</translation>
    </message>
    <message>
        <source>訪問先の履歴数を設定します</source>
        <translation>Sets the number of destinations remembered</translation>
    </message>
    <message>
        <source>交通費情報変更許可</source>
        <translation>Allow Fare Changes</translation>
    </message>
    <message>
        <source>交通費情報の変更可不可を設定します。</source>
        <translation>Sets whether the fare information may be changed.</translation>
    </message>
    <message>
        <source>カード読込成功音</source>
        <translation>Card Read Sound</translation>
    </message>
    <message>
        <source>カード読込に成功した時の鳴動音源を設定します。</source>
        <translation>Sets the sound played when a card was read.</translation>
    </message>
    <message>
        <source>CSV文字コード</source>
        <translation>CSV Encoding</translation>
    </message>
    <message>
        <source>CSVファイルを保存する時の文字コードを設定します。</source>
        <translation>Sets the encoding used to save CSV files.</translation>
    </message>
    <message>
        <source>する</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>しない</source>
        <translation>No</translation>
    </message>
    <message>
        <source>音源ファイル (*.wav)</source>
        <translation>Sound Files (*.wav)</translation>
    </message>
    <message>
        <source>駅名データベースに接続できました。
バージョン: %1</source>
        <translation>Connected to the station name database.
Version: %1</translation>
    </message>
    <message>
        <source>駅名データベースに接続できませんでした。
%1</source>
        <translation>Could not connect to the station name database.
%1</translation>
    </message>
    <message>
        <source>表示言語</source>
        <translation>Display language</translation>
    </message>
    <message>
        <source>画面の言語を設定します。次回の起動から有効になります。</source>
        <translation>Sets the language of the windows. Takes effect the next time Kesora starts.</translation>
    </message>
    <message>
        <source>デスクトップに合わせる</source>
        <translation>Follow the desktop</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>英語</source>
        <translation>English</translation>
    </message>
    <message>
        <source>入場駅</source>
        <comment>route-search address placeholder</comment>
        <translation>{EntryStation}</translation>
    </message>
    <message>
        <source>出場駅</source>
        <comment>route-search address placeholder</comment>
        <translation>{ExitStation}</translation>
    </message>
    <message>
        <source>日付</source>
        <comment>route-search address placeholder</comment>
        <translation>{Date}</translation>
    </message>
    <message>
        <source>時刻</source>
        <comment>route-search address placeholder</comment>
        <translation>{Time}</translation>
    </message>
    <message>
        <source>保存先</source>
        <translation>Locations</translation>
    </message>
    <message>
        <source>印刷履歴フォルダ</source>
        <translation>Print History Folder</translation>
    </message>
    <message>
        <source>印刷履歴 (ApplyHistory フォルダ) を置くフォルダを設定します。(DefaultPath)</source>
        <translation>Sets the folder that holds the print history (the ApplyHistory folder). (DefaultPath)</translation>
    </message>
    <message>
        <source>交通費ファイルフォルダ</source>
        <translation>Claim File Folder</translation>
    </message>
    <message>
        <source>交通費ファイルを開く・保存する時に最初に表示するフォルダを設定します。(EntryPath)</source>
        <translation>Sets the folder first shown when a claim file is opened or saved. (EntryPath)</translation>
    </message>
    <message>
        <source>印刷フォーマットファイル</source>
        <translation>Print Format File</translation>
    </message>
    <message>
        <source>起動時に読み込み、印刷フォーマットの設定で保存する印刷フォーマットファイルを設定します。(FormatFilePath)</source>
        <translation>Sets the print format file read at start and saved by the print format settings. (FormatFilePath)</translation>
    </message>
    <message>
        <source>印刷フォーマットファイル (*.fmt)</source>
        <translation>Print Format Files (*.fmt)</translation>
    </message>
    <message>
        <source>「%1」は書き込みのできるフォルダではありません。</source>
        <translation>&quot;%1&quot; is not a folder that can be written to.</translation>
    </message>
    <message>
        <source>「%1」は書き込みのできるファイルの場所ではありません。</source>
        <translation>&quot;%1&quot; is not a file location that can be written to.</translation>
    </message>
    <message>
        <source>カード履歴</source>
        <translation>Card Journal</translation>
    </message>
    <message>
        <source>カード履歴を保存する</source>
        <translation>Keep the card journal</translation>
    </message>
    <message>
        <source>カードから読み込んだ利用をすべてカード履歴に残します。過去の月の申請や、印刷済みの利用の確認に使います。(Journal)</source>
        <translation>Keeps every trip read from a card in the card journal, for claiming a past month and for knowing which trips were already printed. (Journal)</translation>
    </message>
    <message>
        <source>カードを置いたら履歴を保存</source>
        <translation>Save a card laid on the reader</translation>
    </message>
    <message>
        <source>ウィンドウを開いている間にリーダーに置いたカードの履歴を、申請には加えずにカード履歴に保存します。(JournalOnArrival)</source>
        <translation>While the window is open, a card laid on the reader is read into the card journal only, not into the claim. (JournalOnArrival)</translation>
    </message>
</context>
<context>
    <name>kesora::CCsvFileDlg</name>
    <message>
        <source>CSVファイル保存</source>
        <translation>Save CSV File</translation>
    </message>
    <message>
        <source>CSVファイル (*.csv)</source>
        <translation>CSV Files (*.csv)</translation>
    </message>
    <message>
        <source>オプション...</source>
        <translation>Options...</translation>
    </message>
</context>
<context>
    <name>kesora::CCsvSettingDlg</name>
    <message>
        <source>申請対象のみ保存する</source>
        <translation>Save claimed entries only</translation>
    </message>
    <message>
        <source>ヘッダーを付加する</source>
        <translation>Add a header row</translation>
    </message>
    <message>
        <source>CSV保存設定</source>
        <translation>CSV Save Settings</translation>
    </message>
    <message>
        <source>&lt;b&gt;上へ&lt;/b&gt;&lt;br&gt;項目を上に移動します。</source>
        <translation>&lt;b&gt;Up&lt;/b&gt;&lt;br&gt;Moves the item up.</translation>
    </message>
    <message>
        <source>&lt;b&gt;下へ&lt;/b&gt;&lt;br&gt;項目を下に移動します。</source>
        <translation>&lt;b&gt;Down&lt;/b&gt;&lt;br&gt;Moves the item down.</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>文字コード</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>出力項目、順序を設定します。</source>
        <translation>Choose the columns to save and their order.</translation>
    </message>
    <message>
        <source>数式とみなされる値の先頭に「&apos;」を付ける</source>
        <translation>Put &quot;&apos;&quot; before values that would run as formulas</translation>
    </message>
    <message>
        <source>「=」「+」「-」「@」などで始まる値を表計算ソフトが数式として実行しないようにします。取り込むシステムが元の文字列を必要とする場合は外してください。</source>
        <translation>Keeps spreadsheets from running values that start with &quot;=&quot;, &quot;+&quot;, &quot;-&quot;, &quot;@&quot; and the like as formulas. Untick it when the importing system needs the texts as they are.</translation>
    </message>
</context>
<context>
    <name>kesora::CDiagInfoDlg</name>
    <message>
        <source>アプリ情報</source>
        <translation>App Info</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>確認中…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>・%1</source>
        <translation>• %1</translation>
    </message>
    <message>
        <source>対応カードリーダー:
%1</source>
        <translation>Supported card readers:
%1</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;不具合の報告&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot;&gt;Report a Problem&lt;/a&gt;</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>テキスト (*.txt)</source>
        <translation>Text Files (*.txt)</translation>
    </message>
</context>
<context>
    <name>kesora::CEditApplyDlg</name>
    <message>
        <source>出力形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>(%1 日付文字)</source>
        <translation>(%1 = date)</translation>
    </message>
    <message>
        <source>日付形式</source>
        <translation>Date format</translation>
    </message>
    <message>
        <source>(%Y 西暦 %m 月 %d 日)</source>
        <translation>(%Y year  %m month  %d day)</translation>
    </message>
</context>
<context>
    <name>kesora::CEditImprintDlg</name>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
</context>
<context>
    <name>kesora::CEditLineDlg</name>
    <message>
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>線種</source>
        <translation>Line style</translation>
    </message>
    <message>
        <source>太さ</source>
        <translation>Thickness</translation>
    </message>
</context>
<context>
    <name>kesora::CEditPageDlg</name>
    <message>
        <source>出力形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>(%1 現在ページ&#x3000;%2 総ページ数)</source>
        <translation>(%1 current page  %2 page count)</translation>
    </message>
</context>
<context>
    <name>kesora::CEditStampDlg</name>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
</context>
<context>
    <name>kesora::CEditStdDlg</name>
    <message>
        <source>出力形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>(%1 入力文字)</source>
        <translation>(%1 = entered text)</translation>
    </message>
</context>
<context>
    <name>kesora::CEditTextDlg</name>
    <message>
        <source>出力文字</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>kesora::CElementDlg</name>
    <message>
        <source>%1追加</source>
        <translation>Add %1</translation>
    </message>
    <message>
        <source>%1編集</source>
        <translation>Edit %1</translation>
    </message>
    <message>
        <source>右に</source>
        <translation>From left</translation>
    </message>
    <message>
        <source>下に</source>
        <translation>From top</translation>
    </message>
    <message>
        <source>出力条件</source>
        <translation>Print on</translation>
    </message>
</context>
<context>
    <name>kesora::CEntryEditDlg</name>
    <message>
        <source>交通費追加</source>
        <translation>Add Travel Expense</translation>
    </message>
    <message>
        <source>交通費編集</source>
        <translation>Edit Travel Expense</translation>
    </message>
    <message>
        <source>会社名</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>路線名</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>駅名</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>入場</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>出場</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>訪問先削除</source>
        <translation>Remove Destination</translation>
    </message>
    <message>
        <source>訪問先履歴から削除します。</source>
        <translation>Removes it from the destination history.</translation>
    </message>
    <message>
        <source>直線移動距離：</source>
        <translation>Distance:</translation>
    </message>
    <message>
        <source>方位：</source>
        <translation>Bearing:</translation>
    </message>
    <message>
        <source>選択項目コピー</source>
        <translation>Copy from Selection</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#report&quot;&gt;未登録情報もしくは誤りの報告&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#report&quot;&gt;Report missing or wrong information&lt;/a&gt;</translation>
    </message>
    <message>
        <source>乗換案内</source>
        <translation>Route Search</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>利用年月日</source>
        <translation>Date of Use</translation>
    </message>
    <message>
        <source>端末：</source>
        <translation>Terminal:</translation>
    </message>
    <message>
        <source>処理：</source>
        <translation>Process:</translation>
    </message>
    <message>
        <source>残高：</source>
        <translation>Balance:</translation>
    </message>
    <message>
        <source>円</source>
        <translation>yen</translation>
    </message>
    <message>
        <source>運賃</source>
        <translation>Fare</translation>
    </message>
    <message>
        <source>訪問先</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>%1円</source>
        <translation>%1 yen</translation>
    </message>
    <message>
        <source>起動に失敗しました。</source>
        <translation>Failed to start the mail program.</translation>
    </message>
    <message>
        <source>整数を入力してください。</source>
        <translation>Please enter a whole number.</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
</context>
<context>
    <name>kesora::CGreenInfoDlg</name>
    <message>
        <source>%1円</source>
        <translation>%1 yen</translation>
    </message>
    <message>
        <source>Suicaグリーン券情報</source>
        <translation>Suica Green Ticket</translation>
    </message>
    <message>
        <source>区間：</source>
        <translation>Section:</translation>
    </message>
    <message>
        <source>購入金額：</source>
        <translation>Price:</translation>
    </message>
    <message>
        <source>購入日時：</source>
        <translation>Purchased:</translation>
    </message>
    <message>
        <source>タッチ：</source>
        <translation>Touched:</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kesora::CImprintCtrlEx</name>
    <message>
        <source>印</source>
        <translation>Seal</translation>
    </message>
    <message>
        <source>印影</source>
        <translation>Seal Impression</translation>
    </message>
    <message>
        <source>印影ファイルを読み込めませんでした。</source>
        <translation>The seal file could not be read.</translation>
    </message>
</context>
<context>
    <name>kesora::CListColumnDlg</name>
    <message>
        <source>%1編集</source>
        <translation>Edit %1</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>ヘッダ</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>配置</source>
        <translation>Alignment</translation>
    </message>
</context>
<context>
    <name>kesora::CListCtrlEx</name>
    <message>
        <source>リスト編集</source>
        <translation>Edit List</translation>
    </message>
</context>
<context>
    <name>kesora::CListEditDateDlg</name>
    <message>
        <source>(%Y 西暦 %m 月 %d 日)</source>
        <translation>(%Y year  %m month  %d day)</translation>
    </message>
    <message>
        <source>日付形式</source>
        <translation>Date format</translation>
    </message>
</context>
<context>
    <name>kesora::CListEditFareDlg</name>
    <message>
        <source>最終行に合計を表示する</source>
        <translation>Show the total on the last row</translation>
    </message>
</context>
<context>
    <name>kesora::CListFormatDlg</name>
    <message>
        <source>リストフォーマット設定</source>
        <translation>List Format Settings</translation>
    </message>
    <message>
        <source>上へ</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>項目を上に移動します。</source>
        <translation>Moves the item up.</translation>
    </message>
    <message>
        <source>下へ</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>項目を下に移動します。</source>
        <translation>Moves the item down.</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>項目を編集します。</source>
        <translation>Edits the item.</translation>
    </message>
    <message>
        <source>行数を固定表示にする</source>
        <translation>Always print every row</translation>
    </message>
    <message>
        <source>非表示</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>右に</source>
        <translation>From left</translation>
    </message>
    <message>
        <source>下に</source>
        <translation>From top</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>行高</source>
        <translation>Row height</translation>
    </message>
    <message>
        <source>配置</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>罫線</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>線種</source>
        <translation>Line style</translation>
    </message>
    <message>
        <source>太さ</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>用紙サイズを超えています。修正しますか？</source>
        <translation>The layout goes beyond the paper size. Do you want to correct it?</translation>
    </message>
</context>
<context>
    <name>kesora::CMainFrame</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>最近使ったファイル</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ツール バーとドッキング ウィンドウ(&amp;T)</source>
        <translation>&amp;Toolbars and Docking Windows</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>リスト表示設定</source>
        <translation>List View</translation>
    </message>
    <message>
        <source>自動ファイル設定</source>
        <translation>Auto File</translation>
    </message>
</context>
<context>
    <name>kesora::CNorvaneApp</name>
    <message>
        <source>すでに起動されています。</source>
        <translation>Kesora is already running.</translation>
    </message>
</context>
<context>
    <name>kesora::CNorvaneDoc</name>
    <message>
        <source>交通費精算書作成システム</source>
        <translation>Travel Expense Claim System</translation>
    </message>
    <message>
        <source>ケソラ  Stanvel Edition</source>
        <translation>Kesora  Stanvel Edition</translation>
    </message>
    <message>
        <source>ドキュメントを開くことに失敗しました。</source>
        <translation>Failed to open the document.</translation>
    </message>
    <message>
        <source>予期しないファイル形式です。</source>
        <translation>Unexpected file format.</translation>
    </message>
    <message>
        <source>ドキュメントの保存に失敗しました。</source>
        <translation>Failed to save the document.</translation>
    </message>
    <message>
        <source>交通費ファイル (*.ent)</source>
        <translation>Travel Expense Files (*.ent)</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>kesora::CNorvaneForm</name>
    <message>
        <source>%1円</source>
        <translation>%1 yen</translation>
    </message>
    <message>
        <source>部署</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>社員番号</source>
        <translation>Employee No.</translation>
    </message>
    <message>
        <source>氏名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>申請日</source>
        <translation>Claim Date</translation>
    </message>
    <message>
        <source>合 計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>削除します。よろしいですか？</source>
        <translation>Are you sure you want to delete the selected items?</translation>
    </message>
    <message>
        <source>印影画像 (*.png *.jpg *.jpeg *.bmp *.svg)|*.png;*.jpg;*.jpeg;*.bmp;*.svg||</source>
        <translation>Seal images (*.png *.jpg *.jpeg *.bmp *.svg)|*.png;*.jpg;*.jpeg;*.bmp;*.svg||</translation>
    </message>
    <message>
        <source>ファイルから読み込み...</source>
        <translation>Load from File...</translation>
    </message>
</context>
<context>
    <name>kesora::CPrintFormatDlg</name>
    <message>
        <source>印刷レイアウトファイル (*.fmt)|*.fmt||</source>
        <translation>Print Layout Files (*.fmt)|*.fmt||</translation>
    </message>
    <message>
        <source>印刷フォーマット設定</source>
        <translation>Print Format Settings</translation>
    </message>
    <message>
        <source>用紙コード %1 は不明な用紙のため、A4 で印刷します。</source>
        <translation>Paper code %1 is unknown, so the form prints on A4.</translation>
    </message>
    <message>
        <source>読み込みに失敗しました。</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>保存に失敗しました。</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message>
        <source>用紙サイズを超えています。修正しますか？</source>
        <translation>The layout goes beyond the paper size. Do you want to correct it?</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>保存(&amp;S)...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>項目を追加します。</source>
        <translation>Adds an item.</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>項目を編集します。</source>
        <translation>Edits the item.</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>項目を削除します。</source>
        <translation>Deletes the item.</translation>
    </message>
    <message>
        <source>新規</source>
        <translation>New</translation>
    </message>
    <message>
        <source>新規に印刷フォーマットを作成します。</source>
        <translation>Creates a new print format.</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>印刷フォーマットを読み込みます。</source>
        <translation>Loads a print format.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>編集中の印刷フォーマットを保存します。</source>
        <translation>Saves the print format being edited.</translation>
    </message>
    <message>
        <source>用紙サイズ</source>
        <translation>Paper size</translation>
    </message>
    <message>
        <source>上マージン</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <source>左マージン</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>印刷イメージを表示する</source>
        <translation>Show the printed look</translation>
    </message>
</context>
<context>
    <name>kesora::CSpinProp</name>
    <message>
        <source>%1 から %2 の間で値を設定してください。</source>
        <translation>Enter a value between %1 and %2.</translation>
    </message>
</context>
<context>
    <name>kesora::CStationDb</name>
    <message>
        <source>ファイルが見つかりません: %1
%2</source>
        <translation>File not found: %1
%2</translation>
    </message>
</context>
<context>
    <name>kesora::CardAccess</name>
    <message>
        <source>カードリーダーのオープンに失敗しました。</source>
        <translation>Failed to open the card reader.</translation>
    </message>
    <message>
        <source>カードリーダーが接続されていません。</source>
        <translation>No card reader is connected.</translation>
    </message>
    <message>
        <source>SmartCardサービスが停止しています。</source>
        <translation>The Smart Card service is stopped.</translation>
    </message>
</context>
<context>
    <name>kesora::CardJournal</name>
    <message>
        <source>カード履歴ファイル</source>
        <translation>card journal file</translation>
    </message>
    <message>
        <source>カード履歴を保存できませんでした: %1</source>
        <translation>The card journal could not be saved: %1</translation>
    </message>
    <message>
        <source>履歴 %1件を保存しました</source>
        <translation>%1 records saved in the card journal</translation>
    </message>
    <message>
        <source>カード履歴ファイル %1 を読めなかったため、%2 として残し、新しく始めました。</source>
        <translation>The card journal %1 could not be read. It was kept as %2 and a new journal was started.</translation>
    </message>
</context>
<context>
    <name>kesora::CardRead</name>
    <message>
        <source>カードの読み込みに失敗しました。

カードが正しく置かれていることを確認してください。</source>
        <translation>Failed to read the card.

Make sure the card is placed correctly on the reader.</translation>
    </message>
</context>
<context>
    <name>kesora::CardReadCommand</name>
    <message>
        <source>カードに新しい利用はありませんでした。</source>
        <translation>The card holds no new trips.</translation>
    </message>
    <message>
        <source>グリーン券情報はありません。</source>
        <translation>There is no green ticket information.</translation>
    </message>
</context>
<context>
    <name>kesora::CardStatusBar</name>
    <message>
        <source>%1円</source>
        <translation>%1 yen</translation>
    </message>
    <message>
        <source>残高</source>
        <translation>Balance</translation>
    </message>
</context>
<context>
    <name>kesora::ClaimPrinting</name>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>kesora::Commands</name>
    <message>
        <source>カード読込(&amp;R)</source>
        <translation>&amp;Read Card</translation>
    </message>
    <message>
        <source>カードから交通費情報を読み込みます。
カード読込</source>
        <translation>Reads the travel expenses from the card.
Read Card</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>新規に交通費情報を作成します。
新規作成</source>
        <translation>Creates a new travel expense claim.
New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>既存の交通費情報を開きます。
開く</source>
        <translation>Opens an existing travel expense claim.
Open</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>表示中の交通費情報を上書きして保存します。
保存</source>
        <translation>Saves the displayed travel expense claim over its file.
Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>表示中の交通費情報を新しい名前で保存します。
名前をつけて保存</source>
        <translation>Saves the displayed travel expense claim under a new name.
Save As</translation>
    </message>
    <message>
        <source>CSVファイル保存(&amp;C)...</source>
        <translation>Save as &amp;CSV...</translation>
    </message>
    <message>
        <source>表示中の交通費情報をCSV形式で保存します。
CSVファイル保存</source>
        <translation>Saves the displayed travel expense claim as a CSV file.
Save as CSV</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>表示中のの交通費情報を印刷します。
印刷</source>
        <translation>Prints the displayed travel expense claim.
Print</translation>
    </message>
    <message>
        <source>クイック印刷</source>
        <translation>Quick Print</translation>
    </message>
    <message>
        <source>作業中のドキュメントを現在のオプションで印刷
クイック印刷</source>
        <translation>Prints the active document using the current options
Quick Print</translation>
    </message>
    <message>
        <source>印刷プレビュー(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>印刷イメージを表示します。
印刷プレビュー</source>
        <translation>Shows how the printout will look.
Print Preview</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ケソラを終了します。
終了</source>
        <translation>Quits Kesora.
Exit</translation>
    </message>
    <message>
        <source>印影貼り付け</source>
        <translation>Paste Seal</translation>
    </message>
    <message>
        <source>クリップボードから印影を貼り付けます。
貼り付け</source>
        <translation>Pastes the seal impression from the clipboard.
Paste</translation>
    </message>
    <message>
        <source>印影削除</source>
        <translation>Delete Seal</translation>
    </message>
    <message>
        <source>印影を削除します。
印影削除</source>
        <translation>Deletes the seal impression.
Delete Seal</translation>
    </message>
    <message>
        <source>上に移動</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>選択リスト項目を上に移動します。
上に移動</source>
        <translation>Moves the selected list items up.
Move Up</translation>
    </message>
    <message>
        <source>下に移動</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>選択リスト項目を下に移動します。
下に移動</source>
        <translation>Moves the selected list items down.
Move Down</translation>
    </message>
    <message>
        <source>項目編集...</source>
        <translation>Edit Item...</translation>
    </message>
    <message>
        <source>選択リスト項目の修正を行います。
編集</source>
        <translation>Edits the selected list item.
Edit</translation>
    </message>
    <message>
        <source>項目追加...</source>
        <translation>Add Item...</translation>
    </message>
    <message>
        <source>リスト項目を追加します。
追加</source>
        <translation>Adds a list item.
Add</translation>
    </message>
    <message>
        <source>項目削除</source>
        <translation>Delete Item</translation>
    </message>
    <message>
        <source>選択リスト項目を削除します。
削除</source>
        <translation>Deletes the selected list items.
Delete</translation>
    </message>
    <message>
        <source>印刷履歴情報(&amp;H)</source>
        <translation>Print &amp;History</translation>
    </message>
    <message>
        <source>印刷(申請)履歴を表示します。
印刷履歴</source>
        <translation>Shows the history of printed (submitted) claims.
Print History</translation>
    </message>
    <message>
        <source>残高情報(&amp;B)</source>
        <translation>&amp;Balance Information</translation>
    </message>
    <message>
        <source>カードの入出金、残高を表示します。
残高表示</source>
        <translation>Shows the card&apos;s charges, payments and balance.
Balance</translation>
    </message>
    <message>
        <source>グリーン券情報(&amp;G)</source>
        <translation>&amp;Green Ticket Information</translation>
    </message>
    <message>
        <source>グリッド表示</source>
        <translation>Grid Lines</translation>
    </message>
    <message>
        <source>リストの格子表示をします。
グリッド表示</source>
        <translation>Shows grid lines in the list.
Grid Lines</translation>
    </message>
    <message>
        <source>ゼブラ表示</source>
        <translation>Zebra Stripes</translation>
    </message>
    <message>
        <source>リストの交互背景表示をします。
ゼブラ表示</source>
        <translation>Shows the list rows in alternating colors.
Zebra Stripes</translation>
    </message>
    <message>
        <source>ステータス バー(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>ステータス バーの表示/非表示
ステータス バーの表示切り替え</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>印刷フォーマット...</source>
        <translation>Print Format...</translation>
    </message>
    <message>
        <source>印刷フォーマットの設定を行います。
印刷設定</source>
        <translation>Sets up the print format.
Print Format</translation>
    </message>
    <message>
        <source>詳細設定...</source>
        <translation>Advanced Settings...</translation>
    </message>
    <message>
        <source>管理者向け設定を行います</source>
        <translation>Changes the settings for administrators</translation>
    </message>
    <message>
        <source>自動読込</source>
        <translation>Auto Load</translation>
    </message>
    <message>
        <source>起動時、最後に保存した交通費情報を読み込みます。
自動読込</source>
        <translation>Opens the last saved travel expense claim at startup.
Auto Load</translation>
    </message>
    <message>
        <source>自動保存</source>
        <translation>Auto Save</translation>
    </message>
    <message>
        <source>印刷終了時に交通費情報を上書き保存します。
自動保存</source>
        <translation>Saves the travel expense claim over its file when printing ends.
Auto Save</translation>
    </message>
    <message>
        <source>ケソラのバージョン情報(&amp;A)...</source>
        <translation>&amp;About Kesora...</translation>
    </message>
    <message>
        <source>プログラム情報、バージョン、著作権を表示します。
バージョン情報</source>
        <translation>Shows the program information, version and copyright.
About</translation>
    </message>
    <message>
        <source>カスタマイズ...</source>
        <translation>Customize...</translation>
    </message>
    <message>
        <source>カード履歴(&amp;J)...</source>
        <translation>Card &amp;Journal...</translation>
    </message>
    <message>
        <source>保存したカードの利用履歴を表示し、申請に追加します。
カード履歴</source>
        <translation>Shows the trips kept from card reads and adds them to the claim.
Card Journal</translation>
    </message>
</context>
<context>
    <name>kesora::CsvColumns</name>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>入場会社名</source>
        <translation>Entry Company</translation>
    </message>
    <message>
        <source>入場路線名</source>
        <translation>Entry Line</translation>
    </message>
    <message>
        <source>入場駅名</source>
        <translation>Entry Station</translation>
    </message>
    <message>
        <source>出場会社名</source>
        <translation>Exit Company</translation>
    </message>
    <message>
        <source>出場路線名</source>
        <translation>Exit Line</translation>
    </message>
    <message>
        <source>出場駅名</source>
        <translation>Exit Station</translation>
    </message>
    <message>
        <source>運賃</source>
        <translation>Fare</translation>
    </message>
    <message>
        <source>残高</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>訪問先</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Remarks</translation>
    </message>
</context>
<context>
    <name>kesora::CsvEncodingBox</name>
    <message>
        <source>UTF-8 (BOM付き)</source>
        <translation>UTF-8 (with BOM)</translation>
    </message>
</context>
<context>
    <name>kesora::DamagedFile</name>
    <message>
        <source>印刷履歴ファイル</source>
        <translation>print history file</translation>
    </message>
    <message>
        <source>印刷フォーマットファイル</source>
        <translation>print format file</translation>
    </message>
    <message>
        <source>%1「%2」を読み込めませんでした。元のファイルを残すことができませんでした（%3）。このファイルは次の保存で置き換わります。</source>
        <translation>Could not read the %1 &quot;%2&quot;. The original file could not be kept (%3). This file will be replaced the next time it is saved.</translation>
    </message>
    <message>
        <source>%1「%2」を読み込めませんでした。元のファイルは「%3」として残しました。このファイルは次の保存で置き換わります。</source>
        <translation>Could not read the %1 &quot;%2&quot;. The original file was kept as &quot;%3&quot;. This file will be replaced the next time it is saved.</translation>
    </message>
</context>
<context>
    <name>kesora::DateTyping</name>
    <message>
        <source>「%1」は入力できない日付です。%2から%3までの日付を入力してください。</source>
        <translation>“%1” is not a date that can be entered. Enter a date from %2 to %3.</translation>
    </message>
    <message>
        <source>「%1」は入力できない時刻です。</source>
        <translation>“%1” is not a time that can be entered.</translation>
    </message>
</context>
<context>
    <name>kesora::DialogParts</name>
    <message>
        <source>左詰め</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>中央揃え</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>右詰め</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>実線</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>破線</source>
        <translation>Dashed</translation>
    </message>
    <message>
        <source>点線</source>
        <translation>Dotted</translation>
    </message>
    <message>
        <source>一点鎖線</source>
        <translation>Dash-dot</translation>
    </message>
    <message>
        <source>二点鎖線</source>
        <translation>Dash-dot-dot</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kesora::DocumentActions</name>
    <message>
        <source>最近使ったファイル</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>%1 への変更を保存しますか？</source>
        <translation>Save changes to %1?</translation>
    </message>
</context>
<context>
    <name>kesora::EntryListModel</name>
    <message>
        <source>申請</source>
        <translation>Claim</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>入場会社名</source>
        <translation>Entry Company</translation>
    </message>
    <message>
        <source>入場路線名</source>
        <translation>Entry Line</translation>
    </message>
    <message>
        <source>入場駅名</source>
        <translation>Entry Station</translation>
    </message>
    <message>
        <source>出場会社名</source>
        <translation>Exit Company</translation>
    </message>
    <message>
        <source>出場路線名</source>
        <translation>Exit Line</translation>
    </message>
    <message>
        <source>出場駅名</source>
        <translation>Exit Station</translation>
    </message>
    <message>
        <source>運賃</source>
        <translation>Fare</translation>
    </message>
    <message>
        <source>残高</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>訪問先</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>印刷済み (%1)</source>
        <translation>Printed (%1)</translation>
    </message>
</context>
<context>
    <name>kesora::ExportCsvCommand</name>
    <message>
        <source>CSVファイルを保存できませんでした。
%1</source>
        <translation>Could not save the CSV file.
%1</translation>
    </message>
    <message>
        <source>文字コードで表せない文字が %1 文字ありました。それらは「?」に置き換えて保存しました。</source>
        <translation>%1 characters could not be written in the chosen encoding. They were saved as &quot;?&quot;.</translation>
    </message>
</context>
<context>
    <name>kesora::FontControls</name>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>太字</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>下線</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>取消線</source>
        <translation>Strikeout</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
</context>
<context>
    <name>kesora::FormatLimits</name>
    <message>
        <source> 文字</source>
        <translation> characters</translation>
    </message>
    <message>
        <source>%1の%2 %3 は範囲外です（%4）。</source>
        <translation>The %2 of %1, %3, is out of range (%4).</translation>
    </message>
    <message>
        <source>文字サイズ</source>
        <translation>character size</translation>
    </message>
    <message>
        <source>線の太さ</source>
        <translation>line width</translation>
    </message>
    <message>
        <source>文字列</source>
        <translation>text</translation>
    </message>
    <message>
        <source>出力形式</source>
        <translation>format</translation>
    </message>
    <message>
        <source>第2の出力形式</source>
        <translation>second format</translation>
    </message>
    <message>
        <source>フォント名</source>
        <translation>font name</translation>
    </message>
    <message>
        <source>横位置</source>
        <translation>horizontal position</translation>
    </message>
    <message>
        <source>縦位置</source>
        <translation>vertical position</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>row count</translation>
    </message>
    <message>
        <source>行高</source>
        <translation>row height</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>width</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>height</translation>
    </message>
    <message>
        <source>%1 番目の要素「%2」</source>
        <translation>element %1 “%2”</translation>
    </message>
    <message>
        <source>種類 %1</source>
        <translation>kind %1</translation>
    </message>
    <message>
        <source>印刷フォーマット</source>
        <translation>the print format</translation>
    </message>
    <message>
        <source>左マージン</source>
        <translation>left margin</translation>
    </message>
    <message>
        <source>上マージン</source>
        <translation>top margin</translation>
    </message>
    <message>
        <source>要素の数</source>
        <translation>element count</translation>
    </message>
    <message>
        <source>%1～%2%3</source>
        <translation>%1 to %2%3</translation>
    </message>
</context>
<context>
    <name>kesora::JapaneseDates</name>
    <message>
        <source>ja_JP</source>
        <translation>en_US</translation>
    </message>
    <message>
        <source>yyyy年M月d日</source>
        <translation>MMM d, yyyy</translation>
    </message>
</context>
<context>
    <name>kesora::JournalCardListModel</name>
    <message>
        <source>最初の利用</source>
        <translation>First Trip</translation>
    </message>
    <message>
        <source>最後の利用</source>
        <translation>Last Trip</translation>
    </message>
    <message>
        <source>件数</source>
        <translation>Records</translation>
    </message>
</context>
<context>
    <name>kesora::JournalTripListModel</name>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>入場駅名</source>
        <translation>Entry Station</translation>
    </message>
    <message>
        <source>出場駅名</source>
        <translation>Exit Station</translation>
    </message>
    <message>
        <source>運賃</source>
        <translation>Fare</translation>
    </message>
    <message>
        <source>印刷済み</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
</context>
<context>
    <name>kesora::MergeCardRead</name>
    <message>
        <source>駅名情報データベースの接続に失敗しました。</source>
        <translation>Failed to connect to the station name database.</translation>
    </message>
    <message>
        <source>カードから%1件の利用を追加しました。</source>
        <translation>Trips added from the card: %1</translation>
    </message>
    <message>
        <source>%1件は削除済みのため追加しませんでした</source>
        <translation>%1 deleted from this claim were not added again</translation>
    </message>
    <message>
        <source>%1件は印刷済みのためチェックを外しました</source>
        <translation>%1 printed before were added unticked</translation>
    </message>
</context>
<context>
    <name>kesora::MessageBox</name>
    <message>
        <source>ケソラ</source>
        <translation>Kesora</translation>
    </message>
</context>
<context>
    <name>kesora::OdbcConnection</name>
    <message>
        <source>データがありません。</source>
        <translation>No data found.</translation>
    </message>
</context>
<context>
    <name>kesora::PaperTable</name>
    <message>
        <source>A4縦</source>
        <translation>A4 Portrait</translation>
    </message>
    <message>
        <source>A4横</source>
        <translation>A4 Landscape</translation>
    </message>
    <message>
        <source>B5縦</source>
        <translation>B5 Portrait</translation>
    </message>
    <message>
        <source>B5横</source>
        <translation>B5 Landscape</translation>
    </message>
</context>
<context>
    <name>kesora::PrintElement</name>
    <message>
        <source>リスト</source>
        <translation>List</translation>
    </message>
    <message>
        <source>連番</source>
        <translation>Serial No.</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>入場会社名</source>
        <translation>Entry Company</translation>
    </message>
    <message>
        <source>入場路線名</source>
        <translation>Entry Line</translation>
    </message>
    <message>
        <source>入場駅名</source>
        <translation>Entry Station</translation>
    </message>
    <message>
        <source>出場会社名</source>
        <translation>Exit Company</translation>
    </message>
    <message>
        <source>出場路線名</source>
        <translation>Exit Line</translation>
    </message>
    <message>
        <source>出場駅名</source>
        <translation>Exit Station</translation>
    </message>
    <message>
        <source>運賃</source>
        <translation>Fare</translation>
    </message>
    <message>
        <source>残高</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>訪問先</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>ライン</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>部署</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>社員番号</source>
        <translation>Employee No.</translation>
    </message>
    <message>
        <source>氏名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>申請日</source>
        <translation>Claim Date</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>ページ</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>スタンプ</source>
        <translation>Stamp</translation>
    </message>
    <message>
        <source>ボックス</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>印影</source>
        <translation>Seal</translation>
    </message>
    <message>
        <source>全ページ</source>
        <translation>All Pages</translation>
    </message>
    <message>
        <source>開始ページ</source>
        <translation>First Page</translation>
    </message>
    <message>
        <source>終了ページ</source>
        <translation>Last Page</translation>
    </message>
    <message>
        <source>２ページ以上</source>
        <translation>2 or More Pages</translation>
    </message>
</context>
<context>
    <name>kesora::PrintFormatCommand</name>
    <message>
        <source>保存に失敗しました。</source>
        <translation>The print format could not be saved.</translation>
    </message>
</context>
<context>
    <name>kesora::PrintedTripsQuestion</name>
    <message>
        <source>運賃不明</source>
        <translation>fare unknown</translation>
    </message>
    <message>
        <source>%1円</source>
        <translation>%1 yen</translation>
    </message>
    <message>
        <source>次の%1件の利用は印刷済みです。もう一度印刷しますか？</source>
        <translation>These %1 trip(s) were printed before. Print them again?</translation>
    </message>
</context>
<context>
    <name>kesora::ReaderCatalog</name>
    <message>
        <source>既知のリーダー: NTT Com SCR331CL-NTTCom、Identiv uTrust 4701 F、Identive CLOUD 4700 F、Identiv CLOUD 3701 F (uTrust 3701 F)、ACS ACR1251、ACS ACR1252、Circle CIR315</source>
        <translation>Known readers: NTT Com SCR331CL-NTTCom, Identiv uTrust 4701 F, Identive CLOUD 4700 F, Identiv CLOUD 3701 F (uTrust 3701 F), ACS ACR1251, ACS ACR1252, Circle CIR315</translation>
    </message>
    <message>
        <source>PC/SC Part 3 リーダー: SONY RC-S300/S、RC-S300/P、RC-S660/U、FeliCa カードに Part 3 で応答するその他の非接触リーダー</source>
        <translation>PC/SC Part 3 readers: SONY RC-S300/S, RC-S300/P, RC-S660/U, and other contactless readers that answer Part 3 commands for FeliCa cards</translation>
    </message>
    <message>
        <source>FeliCa ライブラリ (PC/SC のリーダーが見つからないとき)</source>
        <translation>FeliCa library (when no PC/SC reader is found)</translation>
    </message>
</context>
<context>
    <name>kesora::ShowApplyHistoryDialog</name>
    <message>
        <source>次のファイルは印刷履歴のフォルダにないため、削除しませんでした。
%1</source>
        <translation>The following files were not deleted because they are not in the print history folder:
%1</translation>
    </message>
</context>
<context>
    <name>kesora::StationDbLookup</name>
    <message>
        <source>駅名情報データベースの検索に失敗しました。
%1</source>
        <translation>Failed to search the station name database.
%1</translation>
    </message>
</context>
<context>
    <name>kesora::TerminalNames</name>
    <message>
        <source>精算機</source>
        <translation>Fare adjustment machine</translation>
    </message>
    <message>
        <source>携帯型端末</source>
        <translation>Handheld terminal</translation>
    </message>
    <message>
        <source>車載端末</source>
        <translation>On-board terminal</translation>
    </message>
    <message>
        <source>券売機</source>
        <translation>Ticket machine</translation>
    </message>
    <message>
        <source>入金機</source>
        <translation>Charging machine</translation>
    </message>
    <message>
        <source>券売機等</source>
        <translation>Ticket machine etc.</translation>
    </message>
    <message>
        <source>改札機</source>
        <translation>Ticket gate</translation>
    </message>
    <message>
        <source>簡易改札機</source>
        <translation>Simple ticket gate</translation>
    </message>
    <message>
        <source>窓口端末</source>
        <translation>Ticket office terminal</translation>
    </message>
    <message>
        <source>改札端末</source>
        <translation>Gate terminal</translation>
    </message>
    <message>
        <source>携帯電話</source>
        <translation>Mobile phone</translation>
    </message>
    <message>
        <source>乗継精算機</source>
        <translation>Transfer fare adjustment machine</translation>
    </message>
    <message>
        <source>連絡改札機</source>
        <translation>Transfer gate</translation>
    </message>
    <message>
        <source>簡易入金機</source>
        <translation>Simple charging machine</translation>
    </message>
    <message>
        <source>ATM</source>
        <translation>ATM</translation>
    </message>
    <message>
        <source>物販</source>
        <translation>Shop purchase</translation>
    </message>
    <message>
        <source>自販機等</source>
        <translation>Vending machine etc.</translation>
    </message>
    <message>
        <source>運賃支払</source>
        <translation>Fare payment</translation>
    </message>
    <message>
        <source>現金チャージ</source>
        <translation>Cash charge</translation>
    </message>
    <message>
        <source>クレジットチャージ</source>
        <translation>Credit charge</translation>
    </message>
    <message>
        <source>チャージ</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>磁気券購入</source>
        <translation>Magnetic ticket purchase</translation>
    </message>
    <message>
        <source>精算</source>
        <translation>Fare adjustment</translation>
    </message>
    <message>
        <source>入場精算</source>
        <translation>Fare adjustment on entry</translation>
    </message>
    <message>
        <source>改札窓口処理</source>
        <translation>Gate office processing</translation>
    </message>
    <message>
        <source>新規発行</source>
        <translation>New issue</translation>
    </message>
    <message>
        <source>窓口控除</source>
        <translation>Office deduction</translation>
    </message>
    <message>
        <source>バス等</source>
        <translation>Bus etc.</translation>
    </message>
    <message>
        <source>再発行</source>
        <translation>Reissue</translation>
    </message>
    <message>
        <source>支払</source>
        <translation>Payment</translation>
    </message>
    <message>
        <source>入場時オートチャージ</source>
        <translation>Auto charge on entry</translation>
    </message>
    <message>
        <source>出場時オートチャージ</source>
        <translation>Auto charge on exit</translation>
    </message>
    <message>
        <source>他ICカード精算</source>
        <translation>Adjustment with another IC card</translation>
    </message>
    <message>
        <source>バスチャージ</source>
        <translation>Bus charge</translation>
    </message>
    <message>
        <source>バス等企画券購入</source>
        <translation>Bus special ticket purchase</translation>
    </message>
    <message>
        <source>特典</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>入金</source>
        <translation>Deposit</translation>
    </message>
    <message>
        <source>物販取消</source>
        <translation>Shop purchase cancelled</translation>
    </message>
    <message>
        <source>入場物販</source>
        <translation>Shop purchase inside the gates</translation>
    </message>
    <message>
        <source>他社精算</source>
        <translation>Other operator adjustment</translation>
    </message>
    <message>
        <source>他社入場精算</source>
        <translation>Other operator adjustment on entry</translation>
    </message>
    <message>
        <source>現金併用精算</source>
        <translation>Fare adjustment with cash</translation>
    </message>
    <message>
        <source>現金併用物販</source>
        <translation>Shop purchase with cash</translation>
    </message>
    <message>
        <source>入場現金併用物販</source>
        <translation>Shop purchase with cash inside the gates</translation>
    </message>
</context>
<context>
    <name>kesora::ToolBarCustomizeDlg</name>
    <message>
        <source>新規作成(&amp;N)...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>カスタマイズ</source>
        <translation>Customize</translation>
    </message>
    <message>
        <source>ツール バー:</source>
        <translation>Toolbars:</translation>
    </message>
    <message>
        <source>ボタン:</source>
        <translation>Buttons:</translation>
    </message>
    <message>
        <source>ユーザー定義 %1</source>
        <translation>Custom %1</translation>
    </message>
</context>
<context>
    <name>kesora::ToolBarSet</name>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>リスト編集</source>
        <translation>List Editing</translation>
    </message>
    <message>
        <source>印影</source>
        <translation>Seal</translation>
    </message>
</context>
<context>
    <name>kesora::UrlOpener</name>
    <message>
        <source>起動に失敗しました。</source>
        <translation>Could not open the link.</translation>
    </message>
</context>
<context>
    <name>kesora::cli::ReadCard</name>
    <message>
        <source>カード検出中… (%1 s)</source>
        <translation>Detecting card… (%1 s)</translation>
    </message>
    <message>
        <source>カード読込中…</source>
        <translation>Reading card…</translation>
    </message>
</context>
</TS>
