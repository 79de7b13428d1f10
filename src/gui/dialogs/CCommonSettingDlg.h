#pragma once

#include "core/document/AppSettings.h"
#include "core/document/SettingsTable.h"

#include <QDialog>
#include <QHash>
#include <QList>

#include <functional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace kesora {

/// "詳細設定": the settings an administrator changes, in a two-column grid of folding groups
/// with a description pane. On OK the values go into the settings and are saved at once.
class CCommonSettingDlg : public QDialog
{
    Q_OBJECT

public:
    /// Tries a connection string: true with the database's version text, false with the
    /// reason in text.
    using ConnectionTest = std::function<bool(const QString &connectString, const QString &password, QString *text)>;

    /// How a property is edited: a line of text, a whole number in the setting's range, yes or
    /// no (1 or 0), a wave file with a browse button, one of the CSV encodings or languages, a
    /// folder with a browse button, the print format file with a browse button, or a check box
    /// (1 or 0).
    enum class EditorKind { Text, Number, YesNo, SoundFile, CsvEncoding, Language, Folder, FormatFile, CheckBox };

    /// One row of the grid and the setting it edits. Names and descriptions are the source
    /// texts, translated when shown; a row is found by its source name.
    struct Property
    {
        const char *name;
        const char *description;
        Setting::Member setting;
        EditorKind kind;
        bool administratorOnly = false;
    };
    struct Group
    {
        const char *name;
        bool expanded;
        QList<Property> properties;
    };
    /// The grid's groups and properties, in their order.
    static const QList<Group> &groups();

    /// saveSettings runs after the values were taken (may be empty); test tries a connection
    /// string (empty: the real station database).
    CCommonSettingDlg(AppSettings &settings, std::function<void()> saveSettings, QWidget *parent = nullptr,
                      ConnectionTest test = {});

    QTreeWidget *grid() const { return m_grid; }
    /// The property row of a source name ("MDB接続文字列"...), null when not shown.
    QTreeWidgetItem *property(const QString &name) const { return m_properties.value(name); }
    QWidget *editor(const QString &name) const;
    void testConnection();

    void accept() override;

private:
    QTreeWidgetItem *addGroup(const char *name, bool expanded);
    void addProperty(QTreeWidgetItem *group, const Property &property);
    /// The field that holds a property's value (inside the browse row for a sound file).
    QWidget *createField(const Property &property);
    /// The field with a "..." button beside it that fills it from a dialog.
    QWidget *withBrowseButton(QWidget *field, const Property &property);
    /// Folders and the format file must be places the program can write to; false (and a box
    /// saying which) when one is not.
    bool pathsWritable();
    QVariant fieldValue(const Property &property) const;
    void markModified(const QString &name);

    AppSettings &m_settings;
    std::function<void()> m_saveSettings;
    ConnectionTest m_test;
    QTreeWidget *m_grid;
    QLabel *m_description;
    QHash<QString, QTreeWidgetItem *> m_properties;
    QHash<QString, QWidget *> m_fields;
};

} // namespace kesora
