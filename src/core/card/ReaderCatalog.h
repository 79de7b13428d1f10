#pragma once

#include "core/card/CReaderMod.h"
#include "core/card/PcscApi.h"

#include <QString>

#include <memory>

namespace kesora {

/// Reader types beyond the eight known readers (1 to 8).
enum ReaderType : int {
    ReaderTypeNone = 0,
    ReaderTypePart3 = 9,        ///< a PC/SC Part 3 reader known by its name (Sony RC-S300, RC-S660/U)
    ReaderTypeAcr122 = 10,      ///< the ACS ACR122U
    ReaderTypePart3ByCard = 11, ///< any other reader whose FeliCa card showed it speaks Part 3
};

/// Reader type of a PC/SC reader name: 1 to 8 for the known readers, 9 or 10 for the reader
/// families known by name, 0 for any other name.
int knownReaderType(const QString &readerName);

/// Name of the module class serving a reader type ("CPcscMod", "CPcscCloud", "CPcscMrica",
/// "CPcscTransparentMod", "CAcr122Mod"); empty for 0.
QString readerModuleName(int readerType);

/// The family of a reader type in words, for listings.
QString readerFamilyName(int readerType);

/// True when the name shows a contact or SAM slot (of a device that may also have a
/// contactless one); such a slot is never used.
bool isContactSlotName(const QString &readerName);

/// What an ATR says about the card behind a contactless reader.
enum class CardStandard { Felica, Other, NotContactless };
/// Reads the PC/SC Part 3 ATR (RID A0 00 00 03 06, then the card standard: 0x11 is FeliCa).
CardStandard cardStandardOfAtr(const QByteArray &atr);

/// Whether and how a reader can be used, with the reason when it cannot.
struct ReaderVerdict
{
    int type = ReaderTypeNone;
    QString reason; ///< empty when type is not 0
};

/// The verdict on a name alone: its type, or "contact slot", or "unknown" (which a look at the
/// card may still change, see probeReader).
ReaderVerdict judgeReaderName(const QString &readerName);

/// Asks a reader whose name is not known: connects in shared mode, reads the card's ATR and
/// asks the reader for a Part 3 session. Type 11 when the card is FeliCa and the reader
/// answers, else the reason ("unknown (no card to ask)", "not a FeliCa card standard",
/// "no answer to Part 3"). Leaves the card as it was.
ReaderVerdict probeReader(PcscApi &pcsc, PcscContext context, const QString &readerName);

/// One listed PC/SC reader and what Kesora makes of it.
struct SurveyedReader
{
    QString name;
    ReaderVerdict verdict;
};
/// Every PC/SC reader in the service's order with its verdict: by name, or for an unknown name
/// by asking the reader about its card (probeReader).
PcscStatus surveyReaders(PcscApi &pcsc, QList<SurveyedReader> *readers);

/// The supported readers by family, and how each family was proven, one line each (for the
/// information dialog).
QStringList supportedReaderLines();

/// Creates the PC/SC module of a reader type; nothing for 0 or an unknown type.
std::unique_ptr<CReaderMod> createPcscModule(int readerType, const QString &readerName, PcscApi &pcsc);

} // namespace kesora
