#pragma once

#include "gui/dialogs/AppInfo.h"

#include <QDialog>

#include <functional>

class QTreeWidget;

namespace kesora {

/// "アプリ情報": the diagnostic facts, saved as a text file or sent as a problem report.
class CDiagInfoDlg : public QDialog
{
    Q_OBJECT

public:
    /// readerProbe gives the reader status text; it runs on a worker thread, since asking
    /// the smart-card service can take a while (empty: no reader row value).
    CDiagInfoDlg(const AppInfoFacts &facts, std::function<QString()> readerProbe, QWidget *parent = nullptr);

    AppInfoRows rows() const;
    QTreeWidget *list() const { return m_list; }

    /// "ファイル": asks for a file and writes the rows to it.
    void saveToFile();
    /// "不具合の報告": opens a mail to the support address.
    void reportProblem();

signals:
    void readerStatusShown();

private:
    QTreeWidget *m_list;
};

} // namespace kesora
