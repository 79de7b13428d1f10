#include "ExportCsvCommand.h"

#include "CCsvFileDlg.h"
#include "CCsvSettingDlg.h"
#include "common/MessageBox.h"
#include "document/AppSettings.h"
#include "document/CsvExport.h"
#include "document/CNorvaneDoc.h"
#include "document/Paths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kesora {

bool OpenCsvOptions(AppSettings &settings, QWidget *parent)
{
    CCsvSettingDlg dialog(CsvDialogValues::fromSettings(settings), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.values().applyTo(settings);
    return true;
}

bool ExportCsvCommand(CNorvaneDoc &doc, QWidget *parent)
{
    AppSettings &settings = doc.settings();
    const QString proposed
        = JoinPath(settings.CsvSavePath, MakeStampedName(QStringLiteral("Entry"), QStringLiteral(".csv")));
    const QString path = CCsvFileDlg::current().askCsvPath(
        parent, proposed, [&settings](QWidget *dialog) { OpenCsvOptions(settings, dialog); });
    if (path.isEmpty())
        return false;
    settings.CsvSavePath = QFileInfo(path).absolutePath();

    doc.UpdateAllViews(CNorvaneDoc::UPDATE_COLLECT);
    const CsvExportResult result = doc.claim().ExportCsv(settings, path);
    // A file that silently failed to appear, or silently lost characters, would be found
    // out only by whoever reads it later.
    if (result.status == CsvExportStatus::FileError) {
        MessageBox::warning(
            parent,
            QCoreApplication::translate("kesora::ExportCsvCommand", "CSVファイルを保存できませんでした。\n%1")
                .arg(result.error));
    } else if (result.replacedCharacters > 0) {
        MessageBox::warning(parent,
                            QCoreApplication::translate("kesora::ExportCsvCommand",
                                                        "文字コードで表せない文字が %1 文字ありました。"
                                                        "それらは「?」に置き換えて保存しました。")
                                .arg(result.replacedCharacters));
    }
    return true;
}

} // namespace kesora
