#include "core/card/CFelicaFrameMod.h"

#include "core/card/FelicaFrame.h"

#include <algorithm>

namespace kesora {

template<typename Work> bool CFelicaFrameMod::InSession(Work work)
{
    if (m_card == 0 || !BeginTransaction())
        return false;
    const bool done = OpenFrames() && work();
    CloseFrames();
    EndTransaction();
    return done;
}

bool CFelicaFrameMod::SetupReaderMode(int)
{
    return true;
}

std::optional<QByteArray> CFelicaFrameMod::PollCard(std::uint16_t systemCode)
{
    return Transceive(felica::pollingFrame(systemCode));
}

bool CFelicaFrameMod::PollSystem(std::uint16_t systemCode)
{
    return InSession([&] {
        const std::optional<QByteArray> answer = PollCard(systemCode);
        return answer && felica::parsePollingAnswer(*answer);
    });
}

bool CFelicaFrameMod::Polling(FelicaId &idm, FelicaId &pmm, std::uint16_t systemCode, std::uint8_t, int)
{
    if (!EnsureCardConnection())
        return false;
    return InSession([&] {
        const std::optional<QByteArray> answer = PollCard(systemCode);
        const std::optional<felica::PollingAnswer> card = answer ? felica::parsePollingAnswer(*answer) : std::nullopt;
        if (!card)
            return false;
        idm = card->idm;
        pmm = card->pmm;
        return true;
    });
}

bool CFelicaFrameMod::ReadBlocks(const FelicaId &idm, std::uint16_t serviceCode, std::uint16_t,
                                 QList<CardBlock> &blocks, std::uint8_t count)
{
    const bool read = InSession([&] { return ReadService(idm, serviceCode, blocks, count); });
    if (!read)
        blocks.clear();
    return read;
}

bool CFelicaFrameMod::ReadService(const FelicaId &idm, std::uint16_t serviceCode, QList<CardBlock> &blocks, int count)
{
    int perRead = std::min(kBlocksPerRead, count);
    for (int first = 0; first < count;) {
        const int asked = std::min(perRead, count - first);
        const std::optional<QByteArray> frame = Transceive(felica::readFrame(idm, serviceCode, first, asked));
        if (!frame)
            return false;
        const std::optional<felica::ReadAnswer> answer = felica::parseReadAnswer(*frame, idm, asked);
        if (!answer)
            return false;
        if (answer->statusFlag1 != 0 || answer->statusFlag2 != 0) {
            // The card refused the read: too many blocks at once, or no such block. Asked one
            // by one, a refusal means the service has no more blocks.
            if (asked > 1) {
                perRead = 1;
                continue;
            }
            return true;
        }
        for (const CardBlock &block : answer->blocks) {
            if (IsEndBlock(block))
                return true;
            blocks.append(block);
        }
        first += asked;
    }
    return true;
}

} // namespace kesora
