#include "card/CFelicaMod.h"

#include "card/CPasoriMod.h"
#include "card/CPcscCloud.h"
#include "card/CPcscMod.h"
#include "card/CPcscMrica.h"

#include <iterator>

namespace kesora {

namespace {

struct KnownReader
{
    const char *nameText;
    int type;
};

// Tried in this order; the first row whose text the reader name contains gives the type.
const KnownReader kKnownReaders[] = {
    {"SCR331CL-NTTCom", 1},
    {"Identiv uTrust 4701 F CT_CL Reader", 2},
    {"Identive CLOUD 4700 F Contactless Reader", 3},
    {"Identiv CLOUD 3701 F Contactless Reader", 4},
    {"Identiv uTrust 4701 F CL Reader", 5},
    {"ACS ACR1251 CL Reader PICC", 6},
    {"ACS ACR1252 1S CL Reader PICC", 7},
    {"Circle CIR315 CL", 8},
};

} // namespace

QString cardAccessMessage(int result)
{
    switch (result) {
    case CardAccessOpenFailed:
        return QStringLiteral("カードリーダーのオープンに失敗しました。");
    case CardAccessNoReader:
        return QStringLiteral("カードリーダーが接続されていません。");
    case CardAccessNoService:
        return QStringLiteral("SmartCardサービスが停止しています。");
    default:
        return {};
    }
}

int knownReaderType(const QString &readerName)
{
    for (const KnownReader &row : kKnownReaders) {
        if (readerName.contains(QLatin1String(row.nameText), Qt::CaseSensitive))
            return row.type;
    }
    return 0;
}

QString readerModuleName(int readerType)
{
    switch (readerType) {
    case 1:
    case 6:
    case 7:
        return QStringLiteral("CPcscMod");
    case 2:
    case 3:
    case 4:
    case 5:
        return QStringLiteral("CPcscCloud");
    case 8:
        return QStringLiteral("CPcscMrica");
    default:
        return {};
    }
}

PcscStatus listPcscReaders(PcscApi &pcsc, QStringList *readers)
{
    readers->clear();
    PcscContext context = 0;
    PcscStatus status = pcsc.establishContext(&context);
    if (status != pcsc::Success)
        return status;
    status = pcsc.listReaders(context, readers);
    pcsc.releaseContext(context);
    return status;
}

std::unique_ptr<CReaderMod> createPcscModule(int readerType, const QString &readerName, PcscApi &pcsc)
{
    switch (readerType) {
    case 1:
    case 6:
    case 7:
        return std::make_unique<CPcscMod>(readerName, pcsc);
    case 2:
    case 3:
    case 4:
    case 5:
        return std::make_unique<CPcscCloud>(readerName, pcsc);
    case 8:
        return std::make_unique<CPcscMrica>(readerName, pcsc);
    default:
        return nullptr;
    }
}

CFelicaMod::CFelicaMod(PcscApi &pcsc, QString felicaLibraryPath)
    : m_pcsc(pcsc),
      m_felicaLibraryPath(felicaLibraryPath.isNull() ? defaultFelicaLibraryPath() : std::move(felicaLibraryPath))
{
}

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
    m_pcsc.releaseContext(context);
    return result;
}

int CFelicaMod::SelectReader()
{
    const PcscStatus found = FindReader();
    if (found == pcsc::Success) {
        if (auto setup = createPcscModule(m_readerType, m_readerName, m_pcsc))
            setup->SetupReaderMode(1);
        m_module = createPcscModule(m_readerType, m_readerName, m_pcsc);
        return CardAccessOk;
    }
    auto pasori = std::make_unique<CPasoriMod>(m_felicaLibraryPath);
    CPasoriMod *library = pasori.get();
    m_module = std::move(pasori);
    if (!library->IsAvailable()) {
        if (found == pcsc::UnknownReader || found == pcsc::NoReadersAvailable)
            return CardAccessNoReader;
        if (found == pcsc::NoService)
            return CardAccessNoService;
        return CardAccessOpenFailed;
    }
    if (!library->OpenReader())
        return CardAccessOpenFailed;
    if (!library->IsReaderAlive())
        return CardAccessNoReader;
    m_readerName = library->GetReaderName();
    return CardAccessOk;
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
    const int result = manager.SelectReader();
    return readerStatusText(manager, result);
}

QString readerStatusText(const CFelicaMod &manager, int selectResult)
{
    if (selectResult == CardAccessOk)
        return manager.readerName();
    return cardAccessMessage(selectResult == CardAccessNoService || selectResult == CardAccessNoReader
                                 ? selectResult
                                 : CardAccessOpenFailed);
}

} // namespace kesora
