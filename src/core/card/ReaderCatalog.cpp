#include "core/card/ReaderCatalog.h"

#include "core/card/CAcr122Mod.h"
#include "core/card/CPcscCloud.h"
#include "core/card/CPcscMod.h"
#include "core/card/CPcscMrica.h"
#include "core/card/CPcscTransparentMod.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace kesora {

namespace {

struct ReaderName
{
    const char *text;
    /// The name must also show a contactless slot in its interface text, because the same
    /// device has a contact or SAM slot under the same friendly name.
    bool contactlessSlot = false;
};

struct ReaderRow
{
    int type;
    std::initializer_list<ReaderName> names;
};

// Tried in this order; the first row with a name the reader name contains gives the type.
//
// Windows and Linux name the same reader differently, and this table is where that difference
// is met: Windows uses the driver's name for each slot ("ACS ACR1252 1S CL Reader PICC 0"),
// pcsc-lite the friendly name of libccid's reader list, the USB interface text in brackets and
// the slot numbers ("ACS ACR1252 Dual Reader [ACR1252 Dual Reader PICC] 00 00"). Each known
// reader keeps its Windows text first. The SCR331CL-NTTCom and the CLOUD 4700 F have no entry
// in libccid's list (its SCR3310-NTTCom is a contact reader), so they keep their Windows names
// only; the CLOUD 3701 F is listed there under its later name, uTrust 3701 F.
const ReaderRow kRows[] = {
    {1, {{"SCR331CL-NTTCom"}}},
    {2, {{"Identiv uTrust 4701 F CT_CL Reader"}}},
    {3, {{"Identive CLOUD 4700 F Contactless Reader"}}},
    {4, {{"Identiv CLOUD 3701 F Contactless Reader"}, {"Identiv uTrust 3701 F CL Reader"}}},
    {5, {{"Identiv uTrust 4701 F CL Reader"}, {"Identiv uTrust 4701 F Dual Interface Reader", true}}},
    {6, {{"ACS ACR1251 CL Reader PICC"}, {"ACS ACR1251 Dual Reader", true}}},
    {7, {{"ACS ACR1252 1S CL Reader PICC"}, {"ACS ACR1252 Dual Reader", true}, {"ACS ACR1252 Reader", true}}},
    {8, {{"Circle CIR315 CL"}, {"Circle CIR315 Dual & 1S", true}, {"Circle CIR315 DI", true}}},
    {ReaderTypePart3, {{"SONY FeliCa RC-S300/S"}, {"SONY FeliCa RC-S300/P"}, {"SONY FeliCa RC-S660/U"}}},
    {ReaderTypeAcr122, {{"ACS ACR122U PICC Interface"}}},
};

// Readers that only have contact slots, whatever their names say otherwise.
const char *const kContactOnlyReaders[] = {"SCR3310"};

/// The USB interface text pcsc-lite puts in brackets after the friendly name, or empty.
QString interfaceText(const QString &readerName)
{
    const qsizetype open = readerName.indexOf(QLatin1Char('['));
    const qsizetype close = readerName.indexOf(QLatin1Char(']'), open + 1);
    return open >= 0 && close > open ? readerName.mid(open + 1, close - open - 1) : QString();
}

bool hasWord(const QString &text, const char *pattern)
{
    return QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(QLatin1String(pattern))).match(text).hasMatch();
}

bool isContactlessInterface(const QString &interface)
{
    return hasWord(interface, "PICC|CL|Contactless") && !hasWord(interface, "SAM|Contact");
}

bool matches(const QString &readerName, const ReaderName &name)
{
    if (!readerName.contains(QLatin1String(name.text), Qt::CaseSensitive))
        return false;
    return !name.contactlessSlot || isContactlessInterface(interfaceText(readerName));
}

} // namespace

int knownReaderType(const QString &readerName)
{
    for (const ReaderRow &row : kRows) {
        for (const ReaderName &name : row.names) {
            if (matches(readerName, name))
                return row.type;
        }
    }
    return ReaderTypeNone;
}

QString readerModuleName(int readerType)
{
    switch (readerType) {
    case 1:
    case 6:
    case 7: return QStringLiteral("CPcscMod");
    case 2:
    case 3:
    case 4:
    case 5: return QStringLiteral("CPcscCloud");
    case 8: return QStringLiteral("CPcscMrica");
    case ReaderTypePart3:
    case ReaderTypePart3ByCard: return QStringLiteral("CPcscTransparentMod");
    case ReaderTypeAcr122: return QStringLiteral("CAcr122Mod");
    default: return {};
    }
}

QString readerFamilyName(int readerType)
{
    if (readerType >= 1 && readerType <= 8)
        return QStringLiteral("known reader");
    switch (readerType) {
    case ReaderTypePart3: return QStringLiteral("PC/SC Part 3");
    case ReaderTypePart3ByCard: return QStringLiteral("PC/SC Part 3, found by its card");
    case ReaderTypeAcr122: return QStringLiteral("ACR122U");
    default: return {};
    }
}

bool isContactSlotName(const QString &readerName)
{
    for (const char *contactOnly : kContactOnlyReaders) {
        if (readerName.contains(QLatin1String(contactOnly)))
            return true;
    }
    const QString interface = interfaceText(readerName);
    return !interface.isEmpty() && !isContactlessInterface(interface) && hasWord(interface, "SAM|Contact");
}

CardStandard cardStandardOfAtr(const QByteArray &atr)
{
    // Historical bytes of a contactless card: category 80, application identifier 4F of 12
    // bytes: the RID of the PC/SC workgroup, the card standard, the card name.
    static const QByteArray kPart3("\x80\x4F\x0C\xA0\x00\x00\x03\x06", 8);
    const qsizetype at = atr.indexOf(kPart3);
    if (at < 0 || at + kPart3.size() >= atr.size())
        return CardStandard::NotContactless;
    return static_cast<std::uint8_t>(atr.at(at + kPart3.size())) == 0x11 ? CardStandard::Felica : CardStandard::Other;
}

ReaderVerdict judgeReaderName(const QString &readerName)
{
    const int type = knownReaderType(readerName);
    if (type != ReaderTypeNone)
        return {type, {}};
    if (isContactSlotName(readerName))
        return {ReaderTypeNone, QStringLiteral("contact slot")};
    return {ReaderTypeNone, QStringLiteral("unknown")};
}

ReaderVerdict probeReader(PcscApi &pcsc, PcscContext context, const QString &readerName)
{
    PcscCard card = 0;
    const PcscStatus connected = pcsc.connect(context, readerName, pcsc::Share::Shared, pcsc::T0 | pcsc::T1, &card);
    if (connected == pcsc::NoSmartcard || connected == pcsc::RemovedCard)
        return {ReaderTypeNone, QStringLiteral("unknown (no card to ask)")};
    if (connected != pcsc::Success)
        return {ReaderTypeNone, QStringLiteral("unknown (%1)").arg(pcsc::statusText(connected))};
    ReaderVerdict verdict;
    QByteArray atr;
    if (pcsc.cardAtr(card, &atr) != pcsc::Success || cardStandardOfAtr(atr) != CardStandard::Felica)
        verdict.reason = QStringLiteral("not a FeliCa card standard");
    else if (!CPcscTransparentMod::AnswersPart3(pcsc, card))
        verdict.reason = QStringLiteral("no answer to Part 3");
    else
        verdict.type = ReaderTypePart3ByCard;
    pcsc.disconnect(card, pcsc::Disposition::Leave);
    return verdict;
}

PcscStatus surveyReaders(PcscApi &pcsc, QList<SurveyedReader> *readers)
{
    readers->clear();
    PcscContext context = 0;
    PcscStatus status = pcsc.establishContext(&context);
    if (status != pcsc::Success)
        return status;
    QStringList names;
    status = pcsc.listReaders(context, &names);
    for (const QString &name : std::as_const(names)) {
        ReaderVerdict verdict = judgeReaderName(name);
        if (verdict.type == ReaderTypeNone && !isContactSlotName(name))
            verdict = probeReader(pcsc, context, name);
        readers->append({name, verdict});
    }
    pcsc.releaseContext(context);
    return status;
}

QStringList supportedReaderLines()
{
    return {
        QCoreApplication::translate(
            "kesora::ReaderCatalog",
            "既知のリーダー: NTT Com SCR331CL-NTTCom、Identiv uTrust 4701 F、Identive CLOUD 4700 F、"
            "Identiv CLOUD 3701 F (uTrust 3701 F)、ACS ACR1251、ACS ACR1252、Circle CIR315"),
        QCoreApplication::translate("kesora::ReaderCatalog",
                                    "PC/SC Part 3 リーダー: SONY RC-S300/S、RC-S300/P、RC-S660/U、"
                                    "FeliCa カードに Part 3 で応答するその他の非接触リーダー"),
        QStringLiteral("ACS ACR122U"),
        QCoreApplication::translate("kesora::ReaderCatalog", "FeliCa ライブラリ (PC/SC のリーダーが見つからないとき)"),
    };
}

std::unique_ptr<CReaderMod> createPcscModule(int readerType, const QString &readerName, PcscApi &pcsc)
{
    switch (readerType) {
    case 1:
    case 6:
    case 7: return std::make_unique<CPcscMod>(readerName, pcsc);
    case 2:
    case 3:
    case 4:
    case 5: return std::make_unique<CPcscCloud>(readerName, pcsc);
    case 8: return std::make_unique<CPcscMrica>(readerName, pcsc);
    case ReaderTypePart3:
    case ReaderTypePart3ByCard: return std::make_unique<CPcscTransparentMod>(readerName, pcsc);
    case ReaderTypeAcr122: return std::make_unique<CAcr122Mod>(readerName, pcsc);
    default: return nullptr;
    }
}

} // namespace kesora
