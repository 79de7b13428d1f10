#pragma once

#include "core/card/CFelicaMod.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kesora {

class CardReadTask;

/// "ICカードアクセス": runs one card read on a worker thread and shows its progress. It stays
/// invisible when the first attempt already reads the card; Cancel stops the read at once.
class CCardReadDlg : public QDialog
{
    Q_OBJECT

public:
    CCardReadDlg(CardReadTask &task, int detectionSeconds, QWidget *parent = nullptr);
    ~CCardReadDlg() override;

    /// Runs the read to its end: 0 when the card was read, -1/-2/-3 when no reader could be
    /// used, -5 when the user cancelled or closed the failure view.
    CardAccessResult run();

    QString readerText() const;
    QString messageText() const;
    QString buttonText() const;
    int progressMaximum() const;

    static QString detectingText(); ///< "カード検出中…"
    static QString readingText();   ///< "カード読込中…"

signals:
    /// The failure view is up (tests press its button).
    void failureViewShown();

protected:
    void reject() override;

private:
    void showReaderName(const QString &name);
    void startDetection(int ticks);
    void showFailure();
    void finishRead(CardAccessResult code);

    class Bridge;
    CardReadTask &m_task;
    int m_seconds;
    Bridge *m_bridge;
    QLabel *m_icon;
    QLabel *m_message;
    QLabel *m_status;
    QProgressBar *m_progress;
    QPushButton *m_button;
    QLabel *m_reader;
    bool m_failed = false;
    bool m_running = false;
    CardAccessResult m_code = CardAccessResult::Cancelled;
};

} // namespace kesora
