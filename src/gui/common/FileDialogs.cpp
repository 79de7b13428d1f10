#include "gui/common/FileDialogs.h"

#include "core/files/Paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

namespace kesora {

namespace {

// "交通費ファイル (*.ent)|*.ent||" style filters become Qt's "交通費ファイル (*.ent)".
QString qtFilter(const QString &filter)
{
    return filter.section(u'|', 0, 0);
}

QString runForOnePath(QFileDialog &dialog)
{
    FitFileDialogColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

class WindowOpenFileDialog final : public OpenFileDialog
{
public:
    QString askOpenPath(QWidget *parent, const QString &folder, const QString &filter) override
    {
        QFileDialog dialog(parent, QString(), folder, qtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return runForOnePath(dialog);
    }
};

WindowOpenFileDialog realOpenDialog;
OpenFileDialog *installedOpenDialog = nullptr;

class QtFolderDialog final : public FolderDialog
{
public:
    QString askFolder(QWidget *parent, const QString &start) override
    {
        QFileDialog dialog(parent, QString(), start);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        return runForOnePath(dialog);
    }
};

QtFolderDialog realFolderDialog;
FolderDialog *installedFolderDialog = nullptr;

// The widest date the list can show in a locale's short format.
int dateWidth(const QFontMetrics &metrics, const QLocale &locale)
{
    const QDateTime widest(QDate(2088, 12, 28), QTime(22, 58, 58));
    return metrics.horizontalAdvance(locale.toString(widest, QLocale::ShortFormat));
}

class NoSaveFileDialog final : public SaveFileDialog
{
public:
    QString askSavePath(const QString &, const QString &, const QString &) override { return QString(); }
};

NoSaveFileDialog noSaveDialog;
SaveFileDialog *installedSaveDialog = &noSaveDialog;

} // namespace

SaveFileDialog &SaveFileDialog::current()
{
    return *installedSaveDialog;
}

void SaveFileDialog::install(SaveFileDialog *dialog)
{
    installedSaveDialog = dialog ? dialog : &noSaveDialog;
}

QString PromptSavePath(const QString &prefix, const QString &extension, const QString &folder, const QString &filter)
{
    QString suffix = extension;
    while (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    const QString proposed = JoinPath(folder, MakeStampedName(prefix, suffix.isEmpty() ? QString() : u'.' + suffix));
    return SaveFileDialog::current().askSavePath(proposed, suffix, filter);
}

QString StandardSaveFileDialog::askSavePath(const QString &proposedPath, const QString &defaultSuffix,
                                            const QString &filter)
{
    QFileDialog dialog(m_parent, QString(), proposedPath, qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposedPath);
    return runForOnePath(dialog);
}

FolderDialog &FolderDialog::current()
{
    return installedFolderDialog ? *installedFolderDialog : realFolderDialog;
}

void FolderDialog::install(FolderDialog *dialog)
{
    installedFolderDialog = dialog;
}

void FitFileDialogColumns(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return; // a native dialog: the platform sizes its own columns
    QHeaderView *header = view->header();
    const QFontMetrics metrics(view->font());
    // Room for the cell's margins and the sort indicator besides the text.
    const int padding = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view) + metrics.height();
    // The list writes dates in the system's format; the windows' locale may differ from it.
    const int date = qMax(dateWidth(metrics, QLocale::system()), dateWidth(metrics, QLocale())) + padding;
    const QString folder = QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
    const int type = metrics.horizontalAdvance(folder) + padding;
    constexpr int kDateColumn = 3;
    constexpr int kTypeColumn = 2;
    if (header->count() > kDateColumn) {
        header->resizeSection(kDateColumn, qMax(header->sectionSize(kDateColumn), date));
        header->resizeSection(kTypeColumn, qMax(header->sectionSize(kTypeColumn), type));
    }
}

OpenFileDialog &OpenFileDialog::current()
{
    return installedOpenDialog ? *installedOpenDialog : realOpenDialog;
}

void OpenFileDialog::install(OpenFileDialog *dialog)
{
    installedOpenDialog = dialog;
}

} // namespace kesora
