// History blocks as a card read delivers them, decoded and converted into claim entries against a
// made-up station table. The input is read two ways: as raw bytes (the first 16 the green ticket,
// then one history block per 16 bytes, newest first) and, when it parses, as the hex text the
// command line takes.
#include "core/files/ArchiveReader.h"
#include "core/files/ArchiveWriter.h"
#include "core/document/ClaimData.h"
#include "core/history/CCardHistory.h"
#include "core/history/HexBlocks.h"
#include "core/history/StationLookup.h"

#include <QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace kesora;

namespace {

// Knows every station whose code is not 0 and every stop below 0x8000; the rest fail as an
// unknown code does in the real table.
class FakeStations : public StationLookup
{
public:
    bool lookupStation(std::uint8_t area, std::uint8_t line, std::uint8_t station, StationInfo &info) override
    {
        if (station == 0)
            return false;
        info.stationName = QStringLiteral("s%1-%2-%3").arg(area).arg(line).arg(station);
        info.lineName = QStringLiteral("line%1").arg(line);
        info.latitude = 24.0 + station / 8.0;
        info.longitude = 123.0 + line / 16.0;
        return true;
    }
    bool lookupBusStop(qint32 line, qint32 stop, StationInfo &info) override
    {
        if (stop >= 0x8000)
            return false;
        info.stationName = QStringLiteral("stop%1").arg(stop);
        info.lineName = QStringLiteral("bus%1").arg(line);
        return true;
    }
};

constexpr int kMaxBlocks = 64; // a card holds 20; a few more cost nothing

void convertTwice(const QList<Block> &history, const Block &green, bool withDb)
{
    ClaimData claim;
    claim.cardHeader.idm = Idm{1, 2, 3, 4, 5, 6, 7, 8};
    FakeStations stations;
    const VisitLookup visits = [](const QString &name) { return name.isEmpty() ? QString() : name + u'!'; };
    QList<Block> kept;
    for (const HistoryRecord &record : historyUntilEmpty(history))
        kept.append(record.bytes());

    CCardHistory first(claim);
    first.SetBlocks(kept, green);
    first.ConvertHistory(withDb ? &stations : nullptr, visits);
    if (claim.entries.size() > kept.size() || claim.balanceList.size() != kept.size())
        __builtin_trap();

    // The same read again finds every trip already in the claim.
    const qsizetype before = claim.entries.size();
    claim.balanceList.clear();
    CCardHistory second(claim);
    second.SetBlocks(kept, green);
    second.ConvertHistory(withDb ? &stations : nullptr, visits);
    if (claim.entries.size() != before)
        __builtin_trap();

    // What the conversion made is saved and read back unchanged (the two kinds the conversion
    // alone uses and the mark of a fare the read could not tell are not stored).
    if (claim.entries.isEmpty())
        return;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ArchiveWriter writer(out);
    claim.Write(writer, false);
    QByteArray bytes = out.data();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    ArchiveReader reader(in);
    ClaimData again;
    again.Read(reader);
    if (again.entries.size() != claim.entries.size())
        __builtin_trap();
    for (qsizetype i = 0; i < claim.entries.size(); ++i) {
        Entry made = *claim.entries[i];
        made.paymentKind = 0;
        made.passageKind = 0;
        made.fareUnknown = false;
        if (!(*again.entries[i] == made))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Block green{};
    std::memcpy(green.data(), data, std::min<std::size_t>(size, kBlockSize));
    QList<Block> history;
    for (std::size_t at = kBlockSize; at + kBlockSize <= size && history.size() < kMaxBlocks; at += kBlockSize) {
        Block block{};
        std::memcpy(block.data(), data + at, kBlockSize);
        history.append(block);
    }
    convertTwice(history, green, size > 0 && (data[0] & 1) != 0);

    const HexBlocks text
        = parseHexBlocks(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (text.error.isEmpty() && !text.blocks.isEmpty() && text.blocks.size() <= kMaxBlocks)
        convertTwice(text.blocks, Block{}, true);
    return 0;
}
