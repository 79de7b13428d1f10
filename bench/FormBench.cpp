// The main form with a claim of 10,000 entries: rebuilding the list, sorting by a column and
// the synchronisation before saving, each with the list shown and repainted.
#include "gui/controls/CListCtrlEx.h"
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"
#include "gui/form/EntryListModel.h"
#include "gui/form/CNorvaneForm.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace kesora;

namespace {

constexpr int kEntries = 10'000;

struct Fixture
{
    Fixture()
    {
        doc.onNewDocument();
        for (int n = 0; n < kEntries; ++n) {
            EntryPtr e = CreateEntry();
            e->dateTime += (n * 7919) % 100'000 * 60;
            e->serial = n;
            e->fare = 160 + (n * 31) % 2000;
            e->claim = std::uint8_t(n % 3 != 0);
            e->entryStation.stationName = QStringLiteral("東京");
            e->exitStation.stationName = QStringLiteral("新宿%1").arg(n % 97);
            e->visitDestination = QStringLiteral("大阪支店");
            all.append(e);
        }
        doc.entries().replaceAll(all);
        form.resize(1000, 700);
        form.show();
        QApplication::processEvents();
    }

    void repaint()
    {
        form.listView().viewport()->repaint();
        QApplication::processEvents();
    }

    AppSettings settings;
    CNorvaneDoc doc{settings};
    EntryList all;
    CNorvaneForm form{doc};
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

void BM_RebuildList(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        f.doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
        f.repaint();
    }
    state.counters["rows"] = f.form.rowCount();
}
BENCHMARK(BM_RebuildList)->Unit(benchmark::kMillisecond);

void BM_SortByColumn(benchmark::State &state)
{
    Fixture &f = fixture();
    f.doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
    const int column = int(state.range(0));
    bool ascending = true;
    for (auto _ : state) {
        f.form.model().sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        f.repaint();
        ascending = !ascending;
    }
}
BENCHMARK(BM_SortByColumn)
    ->Arg(EntryListModel::ColFare)
    ->Arg(EntryListModel::ColDate)
    ->Arg(EntryListModel::ColExitStation)
    ->Unit(benchmark::kMillisecond);

void BM_SyncBeforeSaving(benchmark::State &state)
{
    Fixture &f = fixture();
    f.doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
    for (auto _ : state) {
        f.doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_COLLECT);
        benchmark::DoNotOptimize(f.doc.claim().entries.size());
    }
}
BENCHMARK(BM_SyncBeforeSaving)->Unit(benchmark::kMillisecond);

void BM_TickAll(benchmark::State &state)
{
    Fixture &f = fixture();
    f.doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
    bool value = true;
    for (auto _ : state) {
        f.form.setClaimFlags(value);
        f.repaint();
        value = !value;
    }
}
BENCHMARK(BM_TickAll)->Unit(benchmark::kMillisecond);

void BM_DeleteEveryOtherRow(benchmark::State &state)
{
    Fixture &f = fixture();
    QList<int> rows;
    for (int r = 0; r < kEntries; r += 2)
        rows.append(r);
    for (auto _ : state) {
        state.PauseTiming();
        f.doc.entries().replaceAll(f.all); // the deletion shrinks the claim itself
        state.ResumeTiming();
        f.doc.entries().remove(rows);
        f.repaint();
    }
}
BENCHMARK(BM_DeleteEveryOtherRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
