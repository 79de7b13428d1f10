/*
 * Builds and feeds the status bar's panes: a reader pane and a read-result pane at the left, and
 * fixed-width IDm and balance panes plus any toggle groups among the permanent widgets at the
 * right. probeReader fills the reader pane asynchronously, and its worker posts the text back to
 * the UI thread. Callers set the card panes and the read result directly. panesChanged follows
 * every layout request or show, so listeners can measure the panes again.
 */
#include "gui/main/CardStatusBar.h"

#include "core/document/ClaimData.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QThreadPool>
#include <QToolButton>

namespace kesora {

namespace {

// Makes a sunken pane whose minimum width fits the widest text it should show plus 8 pixels, so
// the right-hand panes keep their width as their text changes. It starts with a single space, the
// same placeholder setCardPanes writes for empty text.
QLabel *fixedPane(const QString &widest, QWidget *parent)
{
    auto *pane = new QLabel(QStringLiteral(" "), parent);
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setFrameShadow(QFrame::Sunken);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 8);
    return pane;
}

} // namespace

// Only the width of the samples matters: 16 nines plus two underscores for the IDm pane, and a
// five-digit amount with the yen suffix plus five underscores for the balance pane.
CardStatusBar::CardStatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_readerPane(new QLabel(this))
    , m_readResult(new QLabel(this))
    , m_idm(fixedPane(QStringLiteral("9999999999999999__"), this))
    , m_balance(fixedPane(tr("%1円").arg(QStringLiteral("99,999")) + QStringLiteral("_____"), this))
{
    // Normal widgets sit at the left and, as in any QStatusBar, are hidden while a temporary
    // message shows. The read result starts hidden until showReadResult gets text.
    addWidget(m_readerPane);
    addWidget(m_readResult);
    m_readResult->hide();
    // Permanent widgets are appended left to right, so each caption comes before its pane, and a
    // group added later by addToggleGroup lands right of the balance.
    addPermanentWidget(new QLabel(QStringLiteral("IDm"), this));
    addPermanentWidget(m_idm);
    addPermanentWidget(new QLabel(tr("残高"), this));
    addPermanentWidget(m_balance);
}

void CardStatusBar::addToggleGroup(const QString &label, const QList<QAction *> &actions)
{
    auto *group = new QWidget(this);
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(new QLabel(label, group));
    // setDefaultAction makes each button follow its action's text, icon, enabled state and check
    // mark, so the group needs no updating of its own.
    for (QAction *action : actions) {
        auto *button = new QToolButton(group);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setIconSize(QSize(14, 14));
        layout->addWidget(button);
    }
    addPermanentWidget(group);
}

void CardStatusBar::probeReader(std::function<QString()> readerStatusText)
{
    // Asking PC/SC for readers can take a while; the window must not wait for it.
    QPointer<CardStatusBar> self(this);
    // The QPointer lets the answer be dropped if the bar was destroyed while the probe ran. The
    // text is posted with qApp as the context object, so the lambda runs on the UI thread whether
    // or not the bar still exists. The probe itself runs on a pool thread, so it must not touch
    // widgets.
    QThreadPool::globalInstance()->start([self, probe = std::move(readerStatusText)] {
        const QString text = probe();
        QMetaObject::invokeMethod(
            qApp,
            [self, text] {
                if (self)
                    self->setReaderText(text);
            },
            Qt::QueuedConnection);
    });
}

void CardStatusBar::setReaderText(const QString &text)
{
    m_readerPane->setText(text);
}

bool CardStatusBar::event(QEvent *event)
{
    const bool handled = QStatusBar::event(event);
    // A pane's new text reaches the layout's minimum only once the layout has been redone.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        emit panesChanged();
    // The base class's answer is returned unchanged; the signal is only a side effect.
    return handled;
}

void CardStatusBar::showCardInfo(const QString &idm, qint32 balance)
{
    // Any negative balance, not just -1, clears the balance pane.
    setCardPanes(idm, balance < 0 ? QString() : tr("%1円").arg(FormatAmount(balance)));
}

void CardStatusBar::setCardPanes(const QString &idm, const QString &balance)
{
    m_idm->setText(idm.isEmpty() ? QStringLiteral(" ") : idm);
    m_balance->setText(balance.isEmpty() ? QStringLiteral(" ") : balance);
}

void CardStatusBar::showReadResult(const QString &text)
{
    m_readResult->setText(text);
    m_readResult->setVisible(!text.isEmpty());
}

bool CardStatusBar::hasReaderPane() const
{
    // True while the reader pane is still a child of this bar; false once it has been reparented
    // elsewhere.
    return m_readerPane->parentWidget() == this;
}

QString CardStatusBar::readerText() const
{
    return m_readerPane->text();
}

QString CardStatusBar::readResultText() const
{
    return m_readResult->text();
}

QString CardStatusBar::idmText() const
{
    return m_idm->text();
}

QString CardStatusBar::balanceText() const
{
    return m_balance->text();
}

} // namespace kesora
