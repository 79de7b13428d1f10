#include "PcscRig.h"

#include "core/card/PcscLiteApi.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <winscard.h>

#include <algorithm>

namespace kesora::test {

namespace {

const QString kSocket = QStringLiteral("/run/pcscd/pcscd.comm");
const QString kDriver = QStringLiteral("/usr/lib/pcsc/drivers/serial/libifdvpcd.so");

QString pcscdPath()
{
    return QStandardPaths::findExecutable(
        QStringLiteral("pcscd"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/sbin")});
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

// The interpreter itself rather than what PATH finds: a version manager's shim (pyenv) costs a
// second per start here and several on a loaded machine, and the simulator starts many times.
QString simulatorPython()
{
    static const QString path = [] {
        const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (onPath.isEmpty())
            return QString();
        QProcess probe;
        probe.start(onPath, {QStringLiteral("-c"), QStringLiteral("import sys; print(sys.executable)")});
        if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
            return onPath;
        const QString real = QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed();
        return QFileInfo(real).isExecutable() ? real : onPath;
    }();
    return path;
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
    if (simulatorPython().isEmpty())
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
    return startDaemon(readerName.isEmpty() ? QStringList() : QStringList{readerName});
}

bool PcscRig::startDaemon(const QStringList &readerNames)
{
    stopDaemon();
    m_readerNames = readerNames;
    for (const QString &old : QDir(m_config.path()).entryList(QDir::Files))
        QFile::remove(m_config.filePath(old));
    for (int i = 0; i < readerNames.size(); ++i) {
        QFile config(m_config.filePath(QStringLiteral("vpcd%1").arg(i)));
        if (!config.open(QIODevice::WriteOnly)) {
            m_error = config.errorString();
            return false;
        }
        const QString port = QStringLiteral("0x%1").arg(kSlotPort + 2 * i, 0, 16);
        config.write(QStringLiteral("FRIENDLYNAME \"%1\"\nDEVICENAME /dev/null:%2\nLIBPATH %3\nCHANNELID %2\n")
                         .arg(readerNames[i], port, kDriver)
                         .toUtf8());
    }

    m_daemon = std::make_unique<QProcess>();
    m_daemon->setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("-c"), m_config.path()};
    // For chasing a flaky read: pcscd's debug log, appended to the file this names.
    const QString log = qEnvironmentVariable("KESORA_PCSCD_LOG");
    if (!log.isEmpty()) {
        arguments.append(QStringLiteral("-d"));
        m_daemon->setStandardOutputFile(log, QIODevice::Append);
    }
    m_daemon->start(pcscdPath(), arguments);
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

bool PcscRig::putCard(const QString &image, const QString &family, const QStringList &options, int reader)
{
    takeCard();
    m_cardReader = reader;
    m_card = std::make_unique<QProcess>();
    m_card->setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QStringLiteral(KESORA_CARD_SIM), image,
                          QStringLiteral("--port"),        QString::number(kSlotPort + 2 * reader),
                          QStringLiteral("--family"),      family};
    // Every APDU the card sees, beside the daemon's log (see startDaemon).
    const QString log = qEnvironmentVariable("KESORA_CARD_SIM_LOG");
    if (!log.isEmpty()) {
        arguments.append(QStringLiteral("--log"));
        m_card->setStandardOutputFile(log, QIODevice::Append);
    }
    m_card->start(simulatorPython(), arguments + options);
    if (!m_card->waitForStarted(5000)) {
        m_error = QStringLiteral("the card simulator did not start: ") + m_card->errorString();
        return false;
    }
    // Return once the service has seen the card, so that no read's time budget pays for the
    // interpreter's start, and no read starts while the service still sees the previous card.
    if (!waitForCard(true)) {
        m_error = QStringLiteral("the service never saw the card: ") + QString::fromLocal8Bit(m_card->readAll());
        return false;
    }
    return true;
}

bool PcscRig::waitForCard(bool present)
{
    if (!m_daemon || m_cardReader >= m_readerNames.size())
        return true;
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context) != SCARD_S_SUCCESS)
        return false;
    // pcsc-lite appends its own numbers to the name ("… 00 00"): the card's reader is the first
    // listed slot whose name starts with the friendly name.
    const QString friendly = m_readerNames[m_cardReader] + QLatin1Char(' ');
    PcscLiteApi api;
    bool reached = false;
    const QDeadlineTimer deadline(60000);
    while (!reached && !deadline.hasExpired()) {
        QStringList readers;
        api.listReaders(static_cast<PcscContext>(context), &readers);
        const auto found = std::find_if(readers.cbegin(), readers.cend(),
                                        [&](const QString &name) { return name.startsWith(friendly); });
        if (found != readers.cend()) {
            const QByteArray reader = found->toUtf8();
            SCARD_READERSTATE state{};
            state.szReader = reader.constData();
            state.dwCurrentState = SCARD_STATE_UNAWARE;
            if (SCardGetStatusChange(context, 0, &state, 1) == SCARD_S_SUCCESS)
                reached = ((state.dwEventState & SCARD_STATE_PRESENT) != 0) == present;
        }
        if (!reached && present && m_card && m_card->state() != QProcess::Running)
            break;
        if (!reached)
            QThread::msleep(50);
    }
    SCardReleaseContext(context);
    return reached;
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
    // A card swapped between two looks of the service would leave it believing the slot empty
    // once a client powers the card down (pcsc-lite only reports changes it saw itself).
    waitForCard(false);
}

} // namespace kesora::test
