#include "PcscRig.h"

#include "card/PcscLiteApi.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace kesora::test {

namespace {

const QString kSocket = QStringLiteral("/run/pcscd/pcscd.comm");
const QString kDriver = QStringLiteral("/usr/lib/pcsc/drivers/serial/libifdvpcd.so");

QString pcscdPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("pcscd"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"),
                                           QStringLiteral("/sbin")});
}

bool serviceAnswers()
{
    PcscLiteApi api;
    PcscContext context = 0;
    if (api.establishContext(&context) != pcsc::Success)
        return false;
    api.releaseContext(context);
    return true;
}

} // namespace

PcscRig::PcscRig() = default;

PcscRig::~PcscRig()
{
    takeCard();
    stopDaemon();
}

QString PcscRig::missingPiece()
{
    if (pcscdPath().isEmpty())
        return QStringLiteral("pcscd is not installed (Debian package pcscd)");
    if (!QFileInfo::exists(kDriver))
        return QStringLiteral("the virtual reader driver is not installed (Debian package vsmartcard-vpcd)");
    const QFileInfo runDir(QFileInfo(kSocket).path());
    if (runDir.exists() ? !runDir.isWritable() : !QFileInfo(runDir.path()).isWritable())
        return QStringLiteral("pcscd needs to write /run/pcscd (run these tests as root)");
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        return QStringLiteral("python3 is needed for the card simulator");
    if (serviceAnswers())
        return QStringLiteral("another pcscd is running; these tests need the machine's only PC/SC service");
    return {};
}

QString PcscRig::imagePath(const char *name)
{
    return QStringLiteral(KESORA_CARD_IMAGES "/") + QString::fromLatin1(name);
}

bool PcscRig::startDaemon(const QString &readerName)
{
    stopDaemon();
    if (!readerName.isEmpty()) {
        QFile config(m_config.filePath(QStringLiteral("vpcd")));
        if (!config.open(QIODevice::WriteOnly)) {
            m_error = config.errorString();
            return false;
        }
        config.write(QStringLiteral("FRIENDLYNAME \"%1\"\nDEVICENAME /dev/null:0x8C7B\nLIBPATH %2\nCHANNELID 0x8C7B\n")
                         .arg(readerName, kDriver)
                         .toUtf8());
    } else {
        QFile::remove(m_config.filePath(QStringLiteral("vpcd")));
    }

    m_daemon = std::make_unique<QProcess>();
    m_daemon->setProcessChannelMode(QProcess::MergedChannels);
    m_daemon->start(pcscdPath(), {QStringLiteral("-f"), QStringLiteral("-c"), m_config.path()});
    if (!m_daemon->waitForStarted(5000)) {
        m_error = QStringLiteral("pcscd did not start: ") + m_daemon->errorString();
        return false;
    }
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (m_daemon->state() != QProcess::Running) {
            m_error = QStringLiteral("pcscd ended: ") + QString::fromLocal8Bit(m_daemon->readAll());
            return false;
        }
        if (QFileInfo::exists(kSocket) && serviceAnswers())
            return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("pcscd did not answer within 10 s");
    return false;
}

void PcscRig::stopDaemon()
{
    if (!m_daemon)
        return;
    m_daemon->terminate(); // SIGTERM to this daemon's pid
    if (!m_daemon->waitForFinished(5000)) {
        m_daemon->kill();
        m_daemon->waitForFinished(2000);
    }
    m_daemon.reset();
}

bool PcscRig::putCard(const QString &image, const QString &family, const QStringList &options)
{
    takeCard();
    m_card = std::make_unique<QProcess>();
    m_card->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_card->start(QStringLiteral("python3"), QStringList{QStringLiteral(KESORA_CARD_SIM), image,
                                                         QStringLiteral("--port"), QString::number(kSlotPort),
                                                         QStringLiteral("--family"), family}
                                                 + options);
    if (!m_card->waitForStarted(5000)) {
        m_error = QStringLiteral("the card simulator did not start: ") + m_card->errorString();
        return false;
    }
    return true;
}

void PcscRig::takeCard()
{
    if (!m_card)
        return;
    m_card->terminate();
    if (!m_card->waitForFinished(5000)) {
        m_card->kill();
        m_card->waitForFinished(2000);
    }
    m_card.reset();
}

} // namespace kesora::test
