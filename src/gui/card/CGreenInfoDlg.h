#pragma once

#include "core/document/ClaimData.h"

#include <QDialog>

class QLabel;

namespace kesora {

/// "Suicaグリーン券情報": the last green-car ticket bought with the card.
class CGreenInfoDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CGreenInfoDlg(const GreenTicketInfo &ticket, QWidget *parent = nullptr);

    QString sectionText() const;
    QString priceText() const;
    QString purchaseText() const;
    QString touchText() const;

private:
    QLabel *m_section;
    QLabel *m_price;
    QLabel *m_purchase;
    QLabel *m_touch;
};

} // namespace kesora
