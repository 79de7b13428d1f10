#pragma once

#include "document/AppSettings.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kesora {

class SpinPropEditor;

/// "詳細設定": the settings an administrator changes, in a two-column grid of folding groups
/// with a description pane. On OK the values go into the settings and are saved at once.
class CCommonSettingDlg : public QDialog
{
    Q_OBJECT

public:
    /// Tries a connection string: true with the database's version text, false with the
    /// reason in text.
    using ConnectionTest = std::function<bool(const QString &connectString, const QString &password, QString *text)>;

    /// saveSettings runs after the values were taken (may be empty); test tries a connection
    /// string (empty: the real station database).
    CCommonSettingDlg(AppSettings &settings, std::function<void()> saveSettings, QWidget *parent = nullptr,
                      ConnectionTest test = {});

    QTreeWidget *grid() const { return m_grid; }
    /// The property row of a name ("MDB接続文字列"...), null when not shown.
    QTreeWidgetItem *property(const QString &name) const { return m_properties.value(name); }
    QWidget *editor(const QString &name) const;
    void testConnection();

    void accept() override;

private:
    QTreeWidgetItem *addGroup(const QString &name, bool expanded);
    QTreeWidgetItem *addProperty(QTreeWidgetItem *group, const QString &name, const QString &description,
                                 QWidget *editor);
    QWidget *soundChooser();
    void markModified(const QString &name);

    AppSettings &m_settings;
    std::function<void()> m_saveSettings;
    ConnectionTest m_test;
    QTreeWidget *m_grid;
    QLabel *m_description;
    QHash<QString, QTreeWidgetItem *> m_properties;
    QLineEdit *m_connect;
    QLineEdit *m_transit;
    SpinPropEditor *m_polling;
    SpinPropEditor *m_mru;
    SpinPropEditor *m_visits;
    QComboBox *m_itemModify;
    QLineEdit *m_sound;
    QComboBox *m_encoding;
};

} // namespace kesora
