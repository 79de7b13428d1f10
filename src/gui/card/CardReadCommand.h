#pragma once

#include <QObject>

#include <functional>

class QSoundEffect;

namespace kesora {

class CMainFrame;
class CNorvaneDoc;
class PcscApi;

/// Ctrl+R: reads the card on the reader and appends its trips to the claim. The status bar
/// shows progress and then the card's IDm and balance; failures restore it.
class CardReadCommand : public QObject
{
    Q_OBJECT

public:
    CardReadCommand(CMainFrame &frame, CNorvaneDoc &doc, PcscApi &pcsc);

    /// 1 when a card was read and converted, 0 otherwise.
    int onCardRead();

    /// Runs the dialog (tests may replace it to press its buttons).
    void setDialogHook(std::function<void(class CCardReadDlg &)> hook) { m_dialogHook = std::move(hook); }

private:
    void playSuccessSound();

    CMainFrame &m_frame;
    CNorvaneDoc &m_doc;
    PcscApi &m_pcsc;
    QSoundEffect *m_sound = nullptr;
    std::function<void(CCardReadDlg &)> m_dialogHook;
};

/// Connects the card read, balance and green-ticket commands to the frame (the read after
/// hint 2, as every reader of the entries).
CardReadCommand *installCardReadCommand(CMainFrame &frame, CNorvaneDoc &doc, PcscApi &pcsc);

} // namespace kesora
