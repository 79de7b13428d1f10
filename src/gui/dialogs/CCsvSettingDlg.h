#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QListWidget;
class QToolButton;

namespace kesora {

class AppSettings;

/// The CSV values the settings dialog works on, copied from the settings and taken back on OK.
struct CsvDialogValues
{
    QString CsvSavePath;
    QString CsvOutputItem;
    int CsvApplyOnly = 0;
    int CsvOutputHeader = 1;
    QString CsvEncodingName;
    int CsvNeutralizeFormulas = 1;

    static CsvDialogValues fromSettings(const AppSettings &settings);
    void applyTo(AppSettings &settings) const;
};

/// "CSV保存設定": which columns are written, in which order, claimed entries only, a header
/// line, the text encoding, and whether values that would run as formulas are made text.
class CCsvSettingDlg : public QDialog
{
    Q_OBJECT

public:
    CCsvSettingDlg(const CsvDialogValues &values, QWidget *parent = nullptr);

    /// The values as the dialog holds them (valid after OK).
    const CsvDialogValues &values() const { return m_values; }

    QListWidget *columnList() const { return m_list; }
    void moveUp();
    void moveDown();

    void accept() override;

private:
    void fillList();
    void moveRow(int from, int to);
    void updateButtons();

    CsvDialogValues m_values;
    QListWidget *m_list;
    QToolButton *m_up;
    QToolButton *m_down;
    QCheckBox *m_applyOnly;
    QCheckBox *m_header;
    QCheckBox *m_neutralize;
    QComboBox *m_encoding;
};

} // namespace kesora
