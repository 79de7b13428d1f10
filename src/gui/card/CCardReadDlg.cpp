#include "gui/card/CCardReadDlg.h"

#include "core/card/CardReadObserver.h"
#include "core/card/CardReadTask.h"
#include "gui/common/InputBlock.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>

namespace kesora {

QString CCardReadDlg::detectingText()
{
    return tr("カード検出中…");
}

QString CCardReadDlg::readingText()
{
    return tr("カード読込中…");
}

/// Carries the read's reports from the worker thread to the dialog's thread.
class CCardReadDlg::Bridge final : public CardReadObserver
{
public:
    explicit Bridge(CCardReadDlg *dialog)
        : m_dialog(dialog)
    { }

    void readerShown(const QString &readerName) override
    {
        post([readerName](CCardReadDlg *d) { d->showReaderName(readerName); });
    }
    void detectionStarted(int ticks) override
    {
        post([ticks](CCardReadDlg *d) { d->startDetection(ticks); });
    }
    void ticked(int elapsedTicks) override
    {
        post([elapsedTicks](CCardReadDlg *d) { d->m_progress->setValue(elapsedTicks); });
    }
    void cardFound() override
    {
        post([](CCardReadDlg *d) { d->m_status->setText(readingText()); });
    }
    void detectionFailed() override
    {
        post([](CCardReadDlg *d) { d->showFailure(); });
    }

private:
    template<typename F> void post(F f)
    {
        CCardReadDlg *dialog = m_dialog;
        QMetaObject::invokeMethod(
            dialog, [dialog, f] { f(dialog); }, Qt::QueuedConnection);
    }

    CCardReadDlg *m_dialog;
};

CCardReadDlg::CCardReadDlg(CardReadTask &task, int detectionSeconds, QWidget *parent)
    : QDialog(parent)
    , m_task(task)
    , m_seconds(detectionSeconds)
    , m_bridge(new Bridge(this))
    , m_icon(new QLabel(this))
    , m_message(new QLabel(this))
    , m_status(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_button(new QPushButton(tr("キャンセル"), this))
    , m_reader(new QLabel(this))
{
    setWindowTitle(tr("ICカードアクセス"));
    setModal(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_status->setAlignment(Qt::AlignCenter);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_icon, 0, 0);
    grid->addWidget(m_message, 0, 1);
    grid->addWidget(m_status, 1, 0, 1, 2);
    grid->addWidget(m_progress, 2, 0, 1, 2);
    grid->addWidget(m_reader, 3, 0);
    grid->addWidget(m_button, 3, 1, Qt::AlignRight);
    connect(m_button, &QPushButton::clicked, this, &CCardReadDlg::reject);
    m_task.setObserver(m_bridge);
    resize(360, 160);
}

CCardReadDlg::~CCardReadDlg()
{
    m_task.setObserver(nullptr);
    delete m_bridge;
}

CardAccessResult CCardReadDlg::run()
{
    m_running = true;
    // Modal from the start, although the dialog shows only when the first attempt fails: the
    // window must not change under the read.
    InputBlock block(this, parentWidget() ? parentWidget()->window() : nullptr);
    QThread *worker = QThread::create([this] { return m_task.readCard(m_seconds); });
    connect(worker, &QThread::finished, this, [this] { finishRead(m_task.result().code); });
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // Cancel wakes the read at its next wait; the read's own calls are short.
    m_task.cancel();
    worker->wait();
    delete worker;
    // Queued reports of the finished read must not reach a dialog that is going away.
    QCoreApplication::removePostedEvents(this);
    m_running = false;
    return m_code;
}

void CCardReadDlg::showReaderName(const QString &name)
{
    // The first attempt failed: from here on the user sees the dialog.
    m_reader->setText(name);
    if (!isVisible())
        show();
}

void CCardReadDlg::startDetection(int ticks)
{
    m_status->setText(detectingText());
    m_progress->setRange(0, ticks);
    m_progress->setValue(0);
}

void CCardReadDlg::showFailure()
{
    m_failed = true;
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    m_message->setText(tr("カードの読み込みに失敗しました。\n\nカードが正しく置かれていることを確認してください。"));
    m_status->clear();
    m_status->hide();
    m_button->setText(QStringLiteral("OK"));
    if (!isVisible())
        show();
    QApplication::beep();
    emit failureViewShown();
}

void CCardReadDlg::finishRead(CardAccessResult code)
{
    if (code == CardAccessResult::Ok) {
        m_code = CardAccessResult::Ok;
        done(QDialog::Accepted);
    } else if (code != CardAccessResult::Cancelled) {
        m_code = code; // no usable reader: the caller says why
        done(QDialog::Rejected);
    } else if (m_task.result().timedOut) {
        if (!m_failed)
            showFailure();
    } else if (!m_failed) {
        m_code = CardAccessResult::Cancelled;
        done(QDialog::Rejected);
    }
    // A read that timed out waits in the failure view for the user's OK.
}

void CCardReadDlg::reject()
{
    m_code = CardAccessResult::Cancelled;
    m_task.cancel();
    QDialog::reject();
}

QString CCardReadDlg::readerText() const
{
    return m_reader->text();
}

QString CCardReadDlg::messageText() const
{
    return m_message->text();
}

QString CCardReadDlg::buttonText() const
{
    return m_button->text();
}

int CCardReadDlg::progressMaximum() const
{
    return m_progress->maximum();
}

} // namespace kesora
