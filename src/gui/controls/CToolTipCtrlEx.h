#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

namespace kesora {

/// Tool tips with a title, a description and a 16 x 16 icon for each registered control.
class CToolTipCtrlEx : public QObject
{
    Q_OBJECT

public:
    explicit CToolTipCtrlEx(QObject *parent = nullptr);

    /// Registers a control; iconPath (a resource path) may be empty for no icon.
    void addToolEx(QWidget *control, const QString &title, const QString &description, const QString &iconPath);
    /// The rich text shown for a control; empty for a control that is not registered.
    QString tipText(const QWidget *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tool
    {
        QString title;
        QString description;
        QString iconPath;
    };
    QHash<const QWidget *, Tool> m_tools;
};

} // namespace kesora
