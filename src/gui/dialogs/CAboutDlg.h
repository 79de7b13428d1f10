#pragma once

#include <QDialog>

#include <functional>

class QLabel;

namespace kesora {

/// "ケソラ のバージョン情報": the product and station database versions, the maker's link
/// and the button to the application information.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    /// dbVersion: the station database's version text, empty when it cannot be read.
    /// showInfo opens the application information (empty: the button does nothing).
    CAboutDlg(const QString &dbVersion, std::function<void(QWidget *about)> showInfo, QWidget *parent = nullptr);

    QLabel *versionLabel() const { return m_version; }

private:
    QLabel *m_version;
    QLabel *m_edition;
};

} // namespace kesora
