#pragma once

#include "core/journal/UserJournal.h"

#include <QDialog>

#include <memory>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace kesora {

class CNorvaneDoc;
class JournalCardListModel;
class JournalTripListModel;
class Notifier;

/// "カード履歴": the cards the journal knows, and the trips of one card in a period (this month
/// at first) with their fares and whether they were printed; "申請に追加" adds the ticked
/// trips to the claim as a card read would. The journal is opened with the dialog and closed
/// with it; without one the dialog says why.
class CCardJournalDlg : public QDialog
{
    Q_OBJECT

public:
    /// journalPath: the journal to show (empty: the user's own).
    CCardJournalDlg(CNorvaneDoc &doc, QWidget *parent = nullptr, const QString &journalPath = QString());
    ~CCardJournalDlg() override;

    QTableView *cardList() const { return m_cardList; }
    QTableView *tripList() const { return m_tripList; }
    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    QPushButton *addButton() const { return m_add; }
    /// Why there is no journal, or what the last addition did.
    QLabel *messageLabel() const { return m_message; }

    /// "申請に追加": the ticked trips join the claim; the number added.
    int addChosenTrips();

private:
    void showTrips();

    CNorvaneDoc &m_doc;
    UserJournal m_journal;
    std::unique_ptr<Notifier> m_notifier;
    JournalCardListModel *m_cards = nullptr;
    JournalTripListModel *m_trips;
    QTableView *m_cardList;
    QTableView *m_tripList;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QPushButton *m_add;
    QLabel *m_message;
};

} // namespace kesora
