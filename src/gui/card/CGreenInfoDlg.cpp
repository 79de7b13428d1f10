#include "gui/card/CGreenInfoDlg.h"

#include "core/base/LocalTime.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

namespace kesora {

namespace {
// A time the card holds in impossible bits is shown as nothing rather than as 1970.
QString timeText(const std::optional<qint64> &time, const char *pattern)
{
    return time ? formatLocalTime(*time, pattern) : QString();
}
} // namespace

CGreenInfoDlg::CGreenInfoDlg(const GreenTicketInfo &ticket, QWidget *parent)
    : QDialog(parent)
    , m_section(new QLabel(ticket.fromStationName + QStringLiteral(" → ") + ticket.toStationName, this))
    , m_price(new QLabel(tr("%1円").arg(FormatAmount(ticket.price).trimmed()), this))
    , m_purchase(new QLabel(timeText(ticket.purchaseTime, "%Y.%m.%d %H:%M"), this))
    , m_touch(new QLabel(timeText(ticket.touchTime, "%H:%M ") + ticket.touchStationName, this))
{
    setWindowTitle(tr("Suicaグリーン券情報"));
    auto *form = new QFormLayout(this);
    form->addRow(tr("区間："), m_section);
    form->addRow(tr("購入金額："), m_price);
    form->addRow(tr("購入日時："), m_purchase);
    form->addRow(tr("タッチ："), m_touch);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("閉じる"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    form->addRow(buttons);
}

QString CGreenInfoDlg::sectionText() const
{
    return m_section->text();
}

QString CGreenInfoDlg::priceText() const
{
    return m_price->text();
}

QString CGreenInfoDlg::purchaseText() const
{
    return m_purchase->text();
}

QString CGreenInfoDlg::touchText() const
{
    return m_touch->text();
}

} // namespace kesora
