#include "gui/controls/CToolTipCtrlEx.h"

#include <QFile>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace kesora {

namespace {
constexpr int kIconSize = 16;
}

CToolTipCtrlEx::CToolTipCtrlEx(QObject *parent)
    : QObject(parent)
{ }

void CToolTipCtrlEx::addToolEx(QWidget *control, const QString &title, const QString &description,
                               const QString &iconPath)
{
    m_tools.insert(control, Tool{title, description, iconPath});
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this, control] { m_tools.remove(control); });
}

QString CToolTipCtrlEx::tipText(const QWidget *control) const
{
    const auto it = m_tools.constFind(control);
    if (it == m_tools.cend())
        return {};
    QString html = QStringLiteral("<table cellspacing=\"2\"><tr>");
    // An icon that cannot be found leaves the tip without one.
    if (!it->iconPath.isEmpty() && QFile::exists(it->iconPath))
        html += QStringLiteral("<td valign=\"top\"><img src=\"%1\" width=\"%2\" height=\"%2\"></td>")
                    .arg(it->iconPath.toHtmlEscaped())
                    .arg(kIconSize);
    html += QStringLiteral("<td><b>%1</b><br>%2</td></tr></table>")
                .arg(it->title.toHtmlEscaped(), it->description.toHtmlEscaped());
    return html;
}

bool CToolTipCtrlEx::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        const QString text = tipText(widget);
        if (!text.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, widget);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kesora
