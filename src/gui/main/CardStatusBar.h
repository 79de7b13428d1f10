#pragma once

#include <QStatusBar>

#include <functional>

class QAction;
class QLabel;

namespace kesora {

/// The main window's status bar: the reader pane, what the last card read added, the card's
/// IDm and balance, and two groups of toggle buttons.
class CardStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit CardStatusBar(QWidget *parent = nullptr);

    /// Adds a labelled group of toggle buttons at the right.
    void addToggleGroup(const QString &label, const QList<QAction *> &actions);

    /// Probes the reader off the UI thread and fills the reader pane when it answers.
    void probeReader(std::function<QString()> readerStatusText);

    /// The reader pane: the reader's name, or why there is none to use.
    void setReaderText(const QString &text);

    /// IDm and balance (-1: none) of a card.
    void showCardInfo(const QString &idm, qint32 balance);
    /// Sets both card panes. The reader pane stays: the reader is still there after a read.
    void setCardPanes(const QString &idm, const QString &balance);
    /// Says how many trips the last read added; the empty text hides the pane.
    void showReadResult(const QString &text);

    bool hasReaderPane() const;
    QString readerText() const;
    QString readResultText() const;
    QString idmText() const;
    QString balanceText() const;

signals:
    /// The panes' widths may have changed (the reader pane got its text, a read its result).
    void panesChanged();

protected:
    bool event(QEvent *event) override;

private:
    QLabel *m_readerPane;
    QLabel *m_readResult;
    QLabel *m_idm;
    QLabel *m_balance;
};

} // namespace kesora
