#pragma once

#include "core/document/Entry.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kesora {

class CEditEx;

/// "交通費": adds or edits one entry on its own copy. Shows what the card said about the
/// record, keeps card data consistent when the date or a station name changes, lets the user
/// drop destinations from the visit history (applied by the caller after OK), mails an error
/// report about the station data and opens a route search for the trip.
class CEntryEditDlg : public QDialog
{
    Q_OBJECT

public:
    /// The support address of the error report.
    static const QString kSupportMail;

    /// copySource given: the mode word "追加" and the copy button; none: "編集".
    CEntryEditDlg(const Entry &entry, const QStringList &visitHistory, const QString &transitUrl,
                  std::optional<Entry> copySource, bool editable, QWidget *parent = nullptr);

    /// Shows the dialog modally through the runner (tests install one); QDialog::Accepted on OK.
    int run();
    using Runner = std::function<int(CEntryEditDlg &dialog)>;
    static void setRunner(Runner runner);

    /// The edited entry, valid after OK.
    const Entry &entry() const { return m_entry; }
    /// Destinations removed from the history in this dialog, for RecordVisitDestination.
    const QStringList &removedDestinations() const { return m_removed; }
    /// The mail address of the error report about the entry as it was when the dialog opened.
    QUrl errorReportUrl() const;

    void accept() override;

private:
    void buildControls();
    void fillControls();
    void copyFromSource();
    /// The source's texts and fare into the boxes, remembered as they were put in.
    void putTexts(const Entry &source);
    void putText(QLineEdit *box, const QString &value);
    /// The box's text, or the exact value put in when the user left the box as it was.
    QString takeText(QLineEdit *box) const;
    void removeDestination();
    void openErrorReport();
    /// The route-search address and both station names are there to search with.
    bool canSearchRoute() const;
    void showRouteSearch();
    /// The trip's date and time as the controls give them.
    QDateTime tripDateTime() const;
    void openRouteSearch();

    Entry m_entry;
    const Entry m_original;
    QStringList m_history;
    QString m_transitUrl;
    std::optional<Entry> m_copySource;
    bool m_editable;
    QStringList m_removed;
    QString m_terminalName;
    QString m_processName;
    int m_chosenDestination = -1;

    struct ShownText
    {
        QString shownText; ///< what the box showed after the value was put in
        QString value;     ///< the value itself
    };
    QHash<const QLineEdit *, ShownText> m_shown;
    int m_shownFare = 0;
    QDate m_shownDate;

    QDateEdit *m_date = nullptr;
    QLabel *m_terminal = nullptr;
    QLabel *m_process = nullptr;
    QLabel *m_balance = nullptr;
    QLineEdit *m_entryCompany = nullptr;
    QLineEdit *m_entryLine = nullptr;
    QLineEdit *m_entryStation = nullptr;
    QLabel *m_entryNumber = nullptr;
    QLineEdit *m_exitCompany = nullptr;
    QLineEdit *m_exitLine = nullptr;
    QLineEdit *m_exitStation = nullptr;
    QLabel *m_exitNumber = nullptr;
    CEditEx *m_fare = nullptr;
    QComboBox *m_visit = nullptr;
    QToolButton *m_removeVisit = nullptr;
    QLineEdit *m_remarks = nullptr;
    QLabel *m_distanceLabel = nullptr;
    QLabel *m_distance = nullptr;
    QLabel *m_bearingLabel = nullptr;
    QLabel *m_bearing = nullptr;
    QPushButton *m_copy = nullptr;
    QLabel *m_reportLink = nullptr;
    QPushButton *m_transit = nullptr;
};

} // namespace kesora
