#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace kesora {

class ToolBarSet;

/// "カスタマイズ": which bars are shown, which buttons each bar carries, and up to ten bars of
/// the user's own. Changes apply at once.
class ToolBarCustomizeDlg : public QDialog
{
    Q_OBJECT

public:
    /// commands: every command that may go on a bar, in menu order.
    ToolBarCustomizeDlg(ToolBarSet &bars, const QList<QAction *> &commands, QWidget *parent = nullptr);

    QListWidget &commandList() { return *m_commandList; }
    /// Adds a bar of the user's; false when ten exist.
    bool newBar();
    void deleteBar();

private:
    void fillBars(int selectId);
    void fillCommands();
    void applyCommands();
    int currentBar() const;

    ToolBarSet &m_bars;
    QList<QAction *> m_commands;
    QListWidget *m_barList;
    QListWidget *m_commandList;
    QPushButton *m_new;
    QPushButton *m_delete;
    bool m_filling = false;
};

} // namespace kesora
