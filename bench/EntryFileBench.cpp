// Reading and writing a claim of 10,000 entries through a real file, and its JSON face.
#include "cli/ClaimJson.h"
#include "core/document/ClaimFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kesora;

namespace {

// Each entry differs by n: fare 160–659, bearing 0–359 and a numbered destination. The exit
// station copies the entry station and changes only its name.
ClaimData bigClaim(int count)
{
    ClaimData claim;
    for (int n = 0; n < count; ++n) {
        EntryPtr e = CreateEntry();
        e->fare = 160 + n % 500;
        e->bearing = float(n % 360);
        e->visitDestination = QStringLiteral("大阪支店 %1").arg(n);
        e->remarks = QStringLiteral("打合せ");
        e->entryStation.stationName = QStringLiteral("東京");
        e->entryStation.lineName = QStringLiteral("山手");
        e->entryStation.companyName = QStringLiteral("ＪＲ東");
        e->entryStation.stationNumber = QStringLiteral("JY01");
        e->exitStation = e->entryStation;
        e->exitStation.stationName = QStringLiteral("新宿");
        claim.entries.append(e);
    }
    return claim;
}

void BM_WriteClaim(benchmark::State &state)
{
    // The temporary folder, with the file in it, is removed when dir is destroyed after the run.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.ent"));
    const ClaimData claim = bigClaim(int(state.range(0)));
    // Each pass rewrites the same file.
    for (auto _ : state)
        saveClaimFile(claim, path);
}

void BM_ReadClaim(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.ent"));
    // The file is written once, before timing. Each pass reads it into a fresh claim, so entries
    // never pile up.
    saveClaimFile(bigClaim(int(state.range(0))), path);
    for (auto _ : state) {
        ClaimData claim;
        loadClaimFile(claim, path);
        benchmark::DoNotOptimize(claim.entries.size());
    }
}

// What `show --json` does after the read, but for the writing to stdout.
void BM_ClaimJson(benchmark::State &state)
{
    const ClaimData claim = bigClaim(int(state.range(0)));
    EntryFileInfo info;
    info.version = 3;
    qsizetype written = 0;
    // The sink only counts bytes, so no output cost is timed.
    for (auto _ : state)
        cli::writeClaimJson(claim, info, [&](const QByteArray &piece) { written += piece.size(); });
    benchmark::DoNotOptimize(written);
}

} // namespace

// Arg(10000) reaches the benchmark as state.range(0), the entry count.
BENCHMARK(BM_WriteClaim)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadClaim)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClaimJson)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
