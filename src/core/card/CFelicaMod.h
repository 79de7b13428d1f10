#pragma once

#include "core/card/CReaderMod.h"
#include "core/card/PcscApi.h"
#include "core/card/ReaderAccess.h"
#include "core/card/ReaderCatalog.h"

#include <QString>

#include <memory>

namespace kesora {

/// Result codes of reader selection and card reading.
enum class CardAccessResult : int {
    Ok = 0,
    OpenFailed = -1, ///< opening the reader failed
    NoReader = -2,   ///< no reader is connected
    NoService = -3,  ///< the smart-card service is stopped
    Cancelled = -5,  ///< the read was cancelled (or the detection time ran out)
};

/// The message shown for a selection result (-1, -2, -3); empty for the others.
QString cardAccessMessage(CardAccessResult result);

/// The reader manager: finds a connected reader and owns the module that serves it. Made for
/// one use (one read, one status text, one reset) and deleted after it.
class CFelicaMod
{
public:
    explicit CFelicaMod(PcscApi &pcsc = systemPcscApi(), QString felicaLibraryPath = QString());
    ~CFelicaMod();
    CFelicaMod(const CFelicaMod &) = delete;
    CFelicaMod &operator=(const CFelicaMod &) = delete;

    /// 0 when a usable PC/SC reader is there, else the PC/SC error. A reader known by name is
    /// taken with or without a card; only when there is none, a reader of unknown name is
    /// taken when its card is FeliCa and it answers the Part 3 commands.
    PcscStatus FindReader();
    /// 0 with a ready module, or -1, -2, -3.
    CardAccessResult SelectReader();
    /// Puts a known PC/SC reader back into its normal mode (at program exit).
    void ResetReader();

    const QString &ReaderName() const { return m_readerName; }
    /// 1 to 8 for a known reader, 9 to 11 for the newer families (ReaderType).
    int ReaderType() const { return m_readerType; }
    CReaderMod *Module() const { return m_module.get(); }

private:
    ReaderAccessLock m_access; // first: taken before the module exists, released after it is gone
    PcscApi &m_pcsc;
    QString m_felicaLibraryPath;
    QString m_readerName;
    int m_readerType = 0;
    std::unique_ptr<CReaderMod> m_module;
};

/// The reader status text of the status bar: the reader name, or the selection's message.
QString readerStatusText(PcscApi &pcsc = systemPcscApi(), const QString &felicaLibraryPath = QString());
/// The same text for a manager whose SelectReader gave selectResult.
QString readerStatusText(const CFelicaMod &manager, CardAccessResult selectResult);

} // namespace kesora
