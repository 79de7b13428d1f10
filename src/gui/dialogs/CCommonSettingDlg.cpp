/*
 * Edits application settings in a two-column grid of groups and properties, all described by the
 * static table from groups(). Each property names an AppSettings member through Setting and an
 * EditorKind. createField builds a matching editor from the member's value, and every edit marks
 * its row bold. accept first checks number ranges and changed paths, then writes each shown field
 * back through fieldValue and calls the save callback; nothing is written when a check fails. The
 * connection test runs the injected ConnectionTest, or testStationDb when none is given, on the
 * string currently typed.
 */
#include "gui/dialogs/CCommonSettingDlg.h"

#include "gui/dialogs/CsvEncodingBox.h"
#include "gui/controls/CSpinProp.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBox.h"
#include "core/station/CStationDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace kesora {

namespace {
// Each property row keeps its translated description under this role for the description panel.
constexpr int kDescriptionRole = Qt::UserRole;

// The route-search address keeps the Japanese placeholders the entry edit dialog replaces;
// the grid shows them in the windows' language and puts them back when it stores the address.
struct Placeholder
{
    const char *source;
    const char *comment;
};
// QT_TRANSLATE_NOOP3 expands to a pair of source text and comment. The pair fills one Placeholder
// and lets the translation tools find the four words.
const Placeholder kTransitPlaceholders[] = {
    QT_TRANSLATE_NOOP3("kesora::CCommonSettingDlg", "入場駅", "route-search address placeholder"),
    QT_TRANSLATE_NOOP3("kesora::CCommonSettingDlg", "出場駅", "route-search address placeholder"),
    QT_TRANSLATE_NOOP3("kesora::CCommonSettingDlg", "日付", "route-search address placeholder"),
    QT_TRANSLATE_NOOP3("kesora::CCommonSettingDlg", "時刻", "route-search address placeholder"),
};

QString shownPlaceholder(const Placeholder &placeholder)
{
    return QCoreApplication::translate("kesora::CCommonSettingDlg", placeholder.source, placeholder.comment);
}

// Turns the stored address into the text the grid shows, and storedTransitUrl undoes it. So an
// address saved as shown keeps its Japanese placeholders whatever the interface language.
QString shownTransitUrl(QString url)
{
    for (const Placeholder &placeholder : kTransitPlaceholders)
        url.replace(QString::fromUtf8(placeholder.source), shownPlaceholder(placeholder));
    return url;
}

QString storedTransitUrl(QString url)
{
    for (const Placeholder &placeholder : kTransitPlaceholders)
        url.replace(shownPlaceholder(placeholder), QString::fromUtf8(placeholder.source));
    return url;
}

bool isTransitUrl(const CCommonSettingDlg::Property &property)
{
    // A property counts as the route-search address when it points at the TransitURL member; only
    // that property has its placeholders swapped.
    return property.setting == Setting::Member(&AppSettings::TransitURL);
}

bool writableFolder(const QString &path)
{
    const QFileInfo info(path);
    // An empty path, a path that does not exist, and a file rather than a folder all count as not
    // writable.
    return !path.isEmpty() && info.isDir() && info.isWritable();
}

bool testStationDb(const QString &connectString, const QString &password, QString *text)
{
    CStationDb db;
    *text = db.GetDbVersionText(connectString, password);
    // An empty version text means the query failed, and text then carries the error, such as "[3]
    // no file".
    if (!text->isEmpty())
        return true;
    *text = QStringLiteral("[%1] %2").arg(db.LastErrorCode()).arg(db.LastErrorText());
    return false;
}
} // namespace

// When no test is given, the connection test button queries the real station database through
// testStationDb.
CCommonSettingDlg::CCommonSettingDlg(AppSettings &settings, std::function<void()> saveSettings, QWidget *parent,
                                     ConnectionTest test)
    : QDialog(parent)
    , m_settings(settings)
    , m_saveSettings(std::move(saveSettings))
    , m_test(test ? std::move(test) : ConnectionTest(testStationDb))
    , m_grid(new QTreeWidget(this))
    , m_description(new QLabel(this))
{
    setWindowTitle(tr("詳細設定"));
    m_grid->setColumnCount(2);
    m_grid->setHeaderHidden(true);
    m_grid->setColumnWidth(0, 190);
    m_grid->header()->setStretchLastSection(true);
    m_grid->setAlternatingRowColors(false);
    m_description->setWordWrap(true);
    m_description->setFrameShape(QFrame::StyledPanel);
    m_description->setMinimumHeight(52);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Names and descriptions are HTML-escaped before going into the rich-text label, so a "<" or
    // "&" in them shows as itself. A null item, meaning no current row, empties the panel.
    connect(m_grid, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        m_description->setText(
            item ? QStringLiteral("<b>%1</b><br>%2")
                       .arg(item->text(0).toHtmlEscaped(), item->data(0, kDescriptionRole).toString().toHtmlEscaped())
                 : QString());
    });

    // Editing a value makes its row the current one, so the description follows the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The connection is made on the application with this dialog as context, so it ends when
        // the dialog is destroyed. The editor in column 1 may be a container holding a line edit
        // and its browse button, so focus anywhere inside it counts. A null widget skips the loop.
        for (auto it = m_properties.cbegin(); now && it != m_properties.cend(); ++it) {
            QWidget *editor = m_grid->itemWidget(it.value(), 1);
            if (editor && (editor == now || editor->isAncestorOf(now))) {
                m_grid->setCurrentItem(it.value());
                return;
            }
        }
    });

    for (const Group &group : groups()) {
        QTreeWidgetItem *item = addGroup(group.name, group.expanded);
        for (const Property &property : group.properties) {
            // An administrator-only property gets no row and no field unless Admin is nonzero, and
            // accept then leaves its setting untouched.
            if (!property.administratorOnly || settings.Admin != 0)
                addProperty(item, property);
        }
    }

    auto *tryButton = new QPushButton(tr("接続テスト"), this);
    connect(tryButton, &QPushButton::clicked, this, &CCommonSettingDlg::testConnection);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("※修正後、再起動してください。"), this));
    bottom->addStretch();
    bottom->addWidget(tryButton);
    bottom->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_description);
    layout->addLayout(bottom);
    resize(560, 360);
}

// The table is built once, on the first call. Its texts are QT_TR_NOOP sources that addGroup and
// addProperty translate with tr. Each property name also keys m_properties and m_fields, so names
// must be unique.
const QList<CCommonSettingDlg::Group> &CCommonSettingDlg::groups()
{
    using S = AppSettings;
    static const QList<Group> groups{
        {QT_TR_NOOP("文字列設定"),
         false,
         {{QT_TR_NOOP("MDB接続文字列"),
           QT_TR_NOOP("駅名データベースの接続文字列を設定します。(※問題がない限り修正しないでください)"),
           &S::ConnectStringMdb, EditorKind::Text},
          {QT_TR_NOOP("乗換案内URL"), QT_TR_NOOP("乗換案内のURLフォーマットを設定します。"), &S::TransitURL,
           EditorKind::Text}}},
        {QT_TR_NOOP("その他"),
         true,
         {{QT_TR_NOOP("カード検出継続時間 [秒]"),
           QT_TR_NOOP("カードの読み取りを継続する時間を秒で設定します。0に設定した場合、読み取りダイアログを表示せず、"
                      "1回のみの読み込みとなります。"),
           &S::PollingTime, EditorKind::Number},
          {QT_TR_NOOP("ファイル保存履歴数"),
           QT_TR_NOOP("ファイルメニューに表示される最近使ったファイルの数を設定します"), &S::MRUMax,
           EditorKind::Number},
          {QT_TR_NOOP("訪問先履歴数"), QT_TR_NOOP("訪問先の履歴数を設定します"), &S::VisMaxCount, EditorKind::Number},
          {QT_TR_NOOP("交通費情報変更許可"), QT_TR_NOOP("交通費情報の変更可不可を設定します。"), &S::ItemModify,
           EditorKind::YesNo, true},
          {QT_TR_NOOP("カード読込成功音"), QT_TR_NOOP("カード読込に成功した時の鳴動音源を設定します。"),
           &S::WavCardReadOK, EditorKind::SoundFile},
          {QT_TR_NOOP("CSV文字コード"), QT_TR_NOOP("CSVファイルを保存する時の文字コードを設定します。"),
           &S::CsvEncodingName, EditorKind::CsvEncoding},
          {QT_TR_NOOP("表示言語"), QT_TR_NOOP("画面の言語を設定します。次回の起動から有効になります。"), &S::Language,
           EditorKind::Language}}},
        {QT_TR_NOOP("保存先"),
         true,
         {{QT_TR_NOOP("印刷履歴フォルダ"),
           QT_TR_NOOP("印刷履歴 (ApplyHistory フォルダ) を置くフォルダを設定します。(DefaultPath)"), &S::DefaultPath,
           EditorKind::Folder},
          {QT_TR_NOOP("交通費ファイルフォルダ"),
           QT_TR_NOOP("交通費ファイルを開く・保存する時に最初に表示するフォルダを設定します。(EntryPath)"),
           &S::EntryPath, EditorKind::Folder},
          {QT_TR_NOOP("印刷フォーマットファイル"),
           QT_TR_NOOP("起動時に読み込み、印刷フォーマットの設定で保存する印刷フォーマットファイルを設定します。"
                      "(FormatFilePath)"),
           &S::FormatFilePath, EditorKind::FormatFile}}},
        {QT_TR_NOOP("カード履歴"),
         true,
         {{QT_TR_NOOP("カード履歴を保存する"),
           QT_TR_NOOP("カードから読み込んだ利用をすべてカード履歴に残します。過去の月の申請や、印刷済みの利用の確認に"
                      "使います。(Journal)"),
           &S::Journal, EditorKind::CheckBox},
          {QT_TR_NOOP("カードを置いたら履歴を保存"),
           QT_TR_NOOP(
               "ウィンドウを開いている間にリーダーに置いたカードの履歴を、申請には加えずにカード履歴に保存します。"
               "(JournalOnArrival)"),
           &S::JournalOnArrival, EditorKind::CheckBox}}},
    };
    return groups;
}

QTreeWidgetItem *CCommonSettingDlg::addGroup(const char *name, bool expanded)
{
    // Group rows span both columns and carry no editor, only a bold name.
    auto *group = new QTreeWidgetItem(m_grid, {tr(name)});
    group->setFirstColumnSpanned(true);
    QFont bold = group->font(0);
    bold.setBold(true);
    group->setFont(0, bold);
    group->setExpanded(expanded);
    return group;
}

void CCommonSettingDlg::addProperty(QTreeWidgetItem *group, const Property &property)
{
    auto *item = new QTreeWidgetItem(group, {tr(property.name)});
    item->setData(0, kDescriptionRole, tr(property.description));
    QWidget *field = createField(property);
    // Sound file, folder and format file properties get their line edit wrapped with a "..."
    // button.
    const bool browsed = property.kind == EditorKind::SoundFile || property.kind == EditorKind::Folder
        || property.kind == EditorKind::FormatFile;
    m_grid->setItemWidget(item, 1, browsed ? withBrowseButton(field, property) : field);
    const QString name = QString::fromUtf8(property.name);
    m_properties.insert(name, item);
    m_fields.insert(name, field);
    // The change signals are connected after createField has set the initial value, so loading the
    // settings marks no row as modified.
    const auto changed = [this, name] { markModified(name); };
    if (auto *line = qobject_cast<QLineEdit *>(field))
        connect(line, &QLineEdit::textChanged, this, changed);
    else if (auto *spin = qobject_cast<QSpinBox *>(field))
        connect(spin, &QSpinBox::valueChanged, this, changed);
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
    else if (auto *check = qobject_cast<QCheckBox *>(field))
        connect(check, &QCheckBox::toggled, this, changed);
}

QWidget *CCommonSettingDlg::createField(const Property &property)
{
    const Setting &setting = settingOf(property.setting);
    const QVariant value = setting.value(m_settings);
    switch (property.kind) {
    case EditorKind::Number: {
        // A setting without a range lets the number field take any int.
        const SettingRange range = setting.range.value_or(SettingRange{INT_MIN, INT_MAX});
        auto *spin = new CSpinProp(range.min, range.max, this);
        spin->setValue(value.toInt());
        return spin;
    }
    case EditorKind::YesNo: {
        auto *box = new QComboBox(this);
        box->addItem(tr("する"), 1);
        box->addItem(tr("しない"), 0);
        // Index 0 is the yes item, whose data is 1. fieldValue returns that data, so the setting
        // stores 1 or 0.
        box->setCurrentIndex(value.toInt() != 0 ? 0 : 1);
        return box;
    }
    case EditorKind::CsvEncoding: {
        auto *box = new QComboBox(this);
        fillCsvEncodingBox(*box, value.toString());
        return box;
    }
    case EditorKind::Language: {
        auto *box = new QComboBox(this);
        box->addItem(tr("デスクトップに合わせる"), QStringLiteral("auto"));
        box->addItem(tr("日本語"), QStringLiteral("ja"));
        box->addItem(tr("英語"), QStringLiteral("en"));
        // A stored code the box does not list makes findData return -1, and max turns that into
        // index 0, the desktop choice.
        box->setCurrentIndex(std::max(0, box->findData(value)));
        return box;
    }
    case EditorKind::CheckBox: {
        auto *box = new QCheckBox(this);
        box->setChecked(value.toInt() != 0);
        return box;
    }
    case EditorKind::Text:
    case EditorKind::SoundFile:
    case EditorKind::Folder:
    case EditorKind::FormatFile: break;
    }
    // All text kinds share a plain line edit; the route-search address shows its placeholders
    // translated.
    return new QLineEdit(isTransitUrl(property) ? shownTransitUrl(value.toString()) : value.toString(), this);
}

QVariant CCommonSettingDlg::fieldValue(const Property &property) const
{
    // Fields are found by the property's untranslated name, the same key addProperty stored them
    // under.
    QWidget *field = m_fields.value(QString::fromUtf8(property.name));
    if (auto *spin = qobject_cast<QSpinBox *>(field))
        return spin->value();
    // For combo boxes the item data is returned, not the text. That is 1 or 0 for yes and no,
    // "auto", "ja" or "en" for the language, and whatever fillCsvEncodingBox stored for the
    // encoding.
    if (auto *box = qobject_cast<QComboBox *>(field))
        return box->currentData();
    if (auto *box = qobject_cast<QCheckBox *>(field))
        return box->isChecked() ? 1 : 0;
    const QString text = qobject_cast<QLineEdit *>(field)->text();
    return isTransitUrl(property) ? storedTransitUrl(text) : text;
}

QWidget *CCommonSettingDlg::withBrowseButton(QWidget *field, const Property &property)
{
    auto *line = qobject_cast<QLineEdit *>(field);
    // The container has no parent until setItemWidget in addProperty hands it to the grid.
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *browse = new QToolButton(box);
    browse->setText(QStringLiteral("..."));
    row->addWidget(line, 1);
    row->addWidget(browse);
    const EditorKind kind = property.kind;
    connect(browse, &QToolButton::clicked, this, [this, line, kind] {
        QString path;
        switch (kind) {
        // A cancelled dialog returns an empty path and leaves the text as it was. A chosen path
        // replaces the text, which marks the row modified through textChanged.
        case EditorKind::Folder: path = FolderDialog::current().askFolder(this, line->text()); break;
        case EditorKind::FormatFile:
            // The file dialogs open in the folder of the current path.
            path = OpenFileDialog::current().askOpenPath(this, QFileInfo(line->text()).absolutePath(),
                                                         tr("印刷フォーマットファイル (*.fmt)"));
            break;
        default:
            path = OpenFileDialog::current().askOpenPath(this, QFileInfo(line->text()).absolutePath(),
                                                         tr("音源ファイル (*.wav)"));
            break;
        }
        if (!path.isEmpty())
            line->setText(path);
    });
    return box;
}

QWidget *CCommonSettingDlg::editor(const QString &name) const
{
    QTreeWidgetItem *item = property(name);
    // For browsed kinds this returns the container, not the line edit inside it.
    return item ? m_grid->itemWidget(item, 1) : nullptr;
}

void CCommonSettingDlg::markModified(const QString &name)
{
    if (QTreeWidgetItem *item = property(name)) {
        QFont bold = item->font(0);
        bold.setBold(true);
        // The bold is never removed, so a value typed back to its original still shows as changed.
        item->setFont(0, bold);
    }
}

bool CCommonSettingDlg::pathsWritable()
{
    for (const Group &group : groups()) {
        for (const Property &row : group.properties) {
            QWidget *field = m_fields.value(QString::fromUtf8(row.name));
            if (!field || (row.kind != EditorKind::Folder && row.kind != EditorKind::FormatFile))
                continue;
            const QString path = fieldValue(row).toString();
            // Each path is compared with the setting's current value, so an unchanged path is not
            // checked at all.
            if (path == settingOf(row.setting).value(m_settings).toString())
                continue; // only what the user changed is checked here
            bool writable = false;
            if (row.kind == EditorKind::Folder) {
                writable = writableFolder(path);
            } else {
                // The file is written by the print format command; it need not exist yet.
                const QFileInfo file(path);
                // The file need not exist: "new.fmt" in a writable folder passes, while an
                // existing read-only file or a folder path fails.
                writable = !path.isEmpty() && !file.isDir() && writableFolder(file.absolutePath())
                    && (!file.exists() || file.isWritable());
            }
            // Only the first failing path is reported. Its row is made current and its editor
            // focused before the warning.
            if (!writable) {
                m_grid->setCurrentItem(m_properties.value(QString::fromUtf8(row.name)));
                field->setFocus();
                MessageBox::warning(this,
                                    row.kind == EditorKind::Folder
                                        ? tr("「%1」は書き込みのできるフォルダではありません。").arg(path)
                                        : tr("「%1」は書き込みのできるファイルの場所ではありません。").arg(path));
                return false;
            }
        }
    }
    return true;
}

void CCommonSettingDlg::testConnection()
{
    QString connectString;
    for (const Group &group : groups()) {
        for (const Property &property : group.properties) {
            // The string is taken from the field, so an edit can be tested before OK. The password
            // still comes from the stored settings.
            if (property.setting == Setting::Member(&AppSettings::ConnectStringMdb))
                connectString = fieldValue(property).toString();
        }
    }
    QString text;
    if (m_test(connectString, m_settings.dbPassword, &text))
        MessageBox::show(this, tr("駅名データベースに接続できました。\nバージョン: %1").arg(text));
    else
        MessageBox::warning(this, tr("駅名データベースに接続できませんでした。\n%1").arg(text));
}

void CCommonSettingDlg::accept()
{
    // Number fields are checked first, then changed paths. Any failure returns with the dialog
    // still open and no setting changed.
    for (QWidget *field : std::as_const(m_fields)) {
        auto *spin = qobject_cast<CSpinProp *>(field);
        if (spin && !spin->checkRange())
            return;
    }
    if (!pathsWritable())
        return;
    // A property that is not shown keeps its setting as it is.
    for (const Group &group : groups()) {
        for (const Property &property : group.properties) {
            // Only properties that have a field are written back.
            if (m_fields.contains(QString::fromUtf8(property.name)))
                settingOf(property.setting).setValue(m_settings, fieldValue(property));
        }
    }
    // The save callback runs only after every shown setting has been set, and it may be empty.
    if (m_saveSettings)
        m_saveSettings();
    QDialog::accept();
}

} // namespace kesora
