#include "core/card/CFelicaMod.h"

#include "core/card/CPasoriMod.h"

#include <QCoreApplication>

namespace kesora {

QString cardAccessMessage(CardAccessResult result)
{
    switch (result) {
    case CardAccessResult::OpenFailed:
        return QCoreApplication::translate("kesora::CardAccess", "カードリーダーのオープンに失敗しました。");
    case CardAccessResult::NoReader:
        return QCoreApplication::translate("kesora::CardAccess", "カードリーダーが接続されていません。");
    case CardAccessResult::NoService:
        return QCoreApplication::translate("kesora::CardAccess", "SmartCardサービスが停止しています。");
    default: return {};
    }
}

CFelicaMod::CFelicaMod(PcscApi &pcsc, QString felicaLibraryPath)
    : m_pcsc(pcsc)
    , m_felicaLibraryPath(felicaLibraryPath.isNull() ? DefaultFelicaLibraryPath() : std::move(felicaLibraryPath))
{ }

CFelicaMod::~CFelicaMod() = default;

PcscStatus CFelicaMod::FindReader()
{
    PcscContext context = 0;
    PcscStatus status = m_pcsc.establishContext(&context);
    if (status != pcsc::Success)
        return status;
    QStringList readers;
    status = m_pcsc.listReaders(context, &readers);
    if (status != pcsc::Success) {
        m_pcsc.releaseContext(context);
        return status;
    }
    PcscStatus result = pcsc::NoSmartcard;
    for (const QString &reader : std::as_const(readers)) {
        const int type = knownReaderType(reader);
        if (type == 0)
            continue;
        PcscCard card = 0;
        status = m_pcsc.connect(context, reader, pcsc::Share::Shared, pcsc::T0 | pcsc::T1, &card);
        if (status == pcsc::Success)
            m_pcsc.disconnect(card, pcsc::Disposition::Leave);
        // An empty reader answers SCARD_W_REMOVED_CARD on Windows and SCARD_E_NO_SMARTCARD
        // under pcsc-lite: both mean a known reader without a card, which is taken.
        if (status == pcsc::Success || status == pcsc::RemovedCard || status == pcsc::NoSmartcard) {
            m_readerName = reader;
            m_readerType = type;
            result = pcsc::Success;
            break;
        }
        result = status;
    }
    if (m_readerType == ReaderTypeNone) {
        // No reader known by name: one of unknown name is used when its card shows it is a
        // contactless reader of the Part 3 kind holding a FeliCa card.
        for (const QString &reader : std::as_const(readers)) {
            if (knownReaderType(reader) != ReaderTypeNone || isContactSlotName(reader))
                continue;
            if (probeReader(m_pcsc, context, reader).type == ReaderTypePart3ByCard) {
                m_readerName = reader;
                m_readerType = ReaderTypePart3ByCard;
                result = pcsc::Success;
                break;
            }
        }
    }
    m_pcsc.releaseContext(context);
    return result;
}

CardAccessResult CFelicaMod::SelectReader()
{
    const PcscStatus found = FindReader();
    if (found == pcsc::Success) {
        if (auto setup = createPcscModule(m_readerType, m_readerName, m_pcsc))
            setup->SetupReaderMode(1);
        m_module = createPcscModule(m_readerType, m_readerName, m_pcsc);
        return CardAccessResult::Ok;
    }
    auto pasori = std::make_unique<CPasoriMod>(m_felicaLibraryPath);
    CPasoriMod *library = pasori.get();
    m_module = std::move(pasori);
    if (!library->IsAvailable()) {
        if (found == pcsc::UnknownReader || found == pcsc::NoReadersAvailable)
            return CardAccessResult::NoReader;
        if (found == pcsc::NoService)
            return CardAccessResult::NoService;
        return CardAccessResult::OpenFailed;
    }
    if (!library->OpenReader())
        return CardAccessResult::OpenFailed;
    if (!library->IsReaderAlive())
        return CardAccessResult::NoReader;
    m_readerName = library->GetReaderName();
    return CardAccessResult::Ok;
}

void CFelicaMod::ResetReader()
{
    if (FindReader() != pcsc::Success)
        return;
    if (auto module = createPcscModule(m_readerType, m_readerName, m_pcsc))
        module->SetupReaderMode(0);
}

QString readerStatusText(PcscApi &pcsc, const QString &felicaLibraryPath)
{
    CFelicaMod manager(pcsc, felicaLibraryPath);
    const CardAccessResult result = manager.SelectReader();
    return readerStatusText(manager, result);
}

QString readerStatusText(const CFelicaMod &manager, CardAccessResult selectResult)
{
    if (selectResult == CardAccessResult::Ok)
        return manager.ReaderName();
    return cardAccessMessage(selectResult == CardAccessResult::NoService || selectResult == CardAccessResult::NoReader
                                 ? selectResult
                                 : CardAccessResult::OpenFailed);
}

} // namespace kesora
