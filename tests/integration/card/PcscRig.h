#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kesora::test {

/// A private pcscd whose one reader is the virtual reader of vsmartcard-vpcd under a name we
/// choose, and the card simulator that plays the card on it. Only one pcscd can serve the
/// machine, so tests using this run one at a time.
class PcscRig
{
public:
    static constexpr int kSlotPort = 35963; ///< the first slot of the first virtual reader

    PcscRig();
    ~PcscRig();

    /// Why the rig cannot run here (no pcscd, no driver, no python3, another pcscd running),
    /// or empty when it can.
    static QString missingPiece();

    /// Starts pcscd with a reader of this name (no reader at all for an empty name) and waits
    /// until the service answers. False with the reason in error().
    bool startDaemon(const QString &readerName);
    /// The same with several virtual readers, listed in this order; reader i listens on
    /// kSlotPort + 2 i (its first slot).
    bool startDaemon(const QStringList &readerNames);
    void stopDaemon();

    /// Lays a card on the first slot of a reader (by its index): the simulator with this image
    /// and reader family ("pcsc", "mrica", "part3", "acr122"), plus extra simulator options.
    /// Returns once the simulator has been seen by the service.
    bool putCard(const QString &image, const QString &family, const QStringList &options = {}, int reader = 0);
    /// Takes the card away and waits for the simulator to end and the service to see it gone.
    void takeCard();

    const QString &error() const { return m_error; }
    static QString imagePath(const char *name);

private:
    /// Waits (up to a minute) until the service reports the first slot of the card's reader
    /// with or without a card.
    bool waitForCard(bool present);

    QStringList m_readerNames;
    int m_cardReader = 0;
    QTemporaryDir m_config;
    std::unique_ptr<QProcess> m_daemon;
    std::unique_ptr<QProcess> m_card;
    QString m_error;
};

} // namespace kesora::test
