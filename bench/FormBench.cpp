// The main form with a large claim, shown and repainted: showing a claim anew, sorting by a
// column, the synchronisation before saving, ticking every row, and deleting selected rows (up
// to the question, and all of it). Every benchmark names the number of entries it shows and
// sets the claim to it first, so the order they run in does not matter.
#include "PrivateHome.h"
#include "gui/common/MessageBox.h"
#include "gui/controls/CListCtrlEx.h"
#include "core/document/AppSettings.h"
#include "core/claim/ClaimEntries.h"
#include "core/claim/CNorvaneDoc.h"
#include "gui/form/EntryListModel.h"
#include "gui/form/CNorvaneForm.h"

#include <QApplication>
#include <QItemSelectionModel>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kesora;

namespace {

constexpr int kMostEntries = 100'000;

/// The window and its claim. Made in main once the application exists and gone before it:
/// widgets must not outlive the application object.
struct Fixture
{
    explicit Fixture(const QString &historyFolder)
    {
        settings.DefaultPath = historyFolder; // the print history goes there, not beside the bench
        doc.onNewDocument();
        for (int n = 0; n < kMostEntries; ++n) {
            EntryPtr e = CreateEntry();
            // Trips spread over about eleven years, many on each day, in no order.
            e->dateTime += qint64((n * 7919) % 100'000) * 3600;
            e->serial = n % 65536;
            e->fare = 160 + (n * 31) % 2000;
            e->claim = std::uint8_t(n % 3 != 0);
            e->entryStation.stationName = QStringLiteral("東京");
            e->exitStation.stationName = QStringLiteral("新宿%1").arg(n % 97);
            e->visitDestination = QStringLiteral("大阪支店");
            all.append(e);
        }
        form.resize(1000, 700);
        form.show();
    }

    /// The first `count` entries in their first order, as if the claim had just been read.
    void showEntries(qsizetype count)
    {
        doc.entries().replaceAll(all.mid(0, count));
        doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_LOADED);
        repaint();
    }

    void repaint()
    {
        form.listView().viewport()->repaint();
        QApplication::processEvents();
    }

    /// Selects every `step`-th row, as one selection made with the mouse and the keyboard.
    void selectEvery(int step)
    {
        QItemSelection selection;
        const int last = form.model().columnCount() - 1;
        if (step == 1) {
            selection.select(form.model().index(0, 0), form.model().index(form.rowCount() - 1, last));
        } else {
            for (int row = 0; row < form.rowCount(); row += step)
                selection.select(form.model().index(row, 0), form.model().index(row, last));
        }
        form.listView().selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }

    AppSettings settings;
    CNorvaneDoc doc{settings};
    EntryList all;
    CNorvaneForm form{doc};
};

Fixture *g_fixture = nullptr;

/// The window showing `count` entries.
Fixture &fixtureShowing(const benchmark::State &state)
{
    g_fixture->showEntries(state.range(0));
    return *g_fixture;
}

void BM_ShowClaim(benchmark::State &state)
{
    Fixture &f = fixtureShowing(state);
    for (auto _ : state)
        f.showEntries(state.range(0));
    state.counters["rows"] = f.form.rowCount();
}
BENCHMARK(BM_ShowClaim)->Arg(kMostEntries)->Unit(benchmark::kMillisecond);

void BM_SortByColumn(benchmark::State &state)
{
    Fixture &f = fixtureShowing(state);
    const int column = int(state.range(1));
    bool ascending = true;
    for (auto _ : state) {
        f.form.model().sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        f.repaint();
        ascending = !ascending;
    }
    state.counters["rows"] = f.form.rowCount();
}
BENCHMARK(BM_SortByColumn)
    ->ArgNames({"entries", "column"})
    ->Args({kMostEntries, EntryListModel::ColFare})
    ->Args({kMostEntries, EntryListModel::ColDate})
    ->Args({kMostEntries, EntryListModel::ColExitStation})
    ->Unit(benchmark::kMillisecond);

void BM_SyncBeforeSaving(benchmark::State &state)
{
    Fixture &f = fixtureShowing(state);
    for (auto _ : state) {
        f.doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_COLLECT);
        benchmark::DoNotOptimize(f.doc.claim().entries.size());
    }
}
BENCHMARK(BM_SyncBeforeSaving)->Arg(kMostEntries)->Unit(benchmark::kMillisecond);

void BM_TickAll(benchmark::State &state)
{
    Fixture &f = fixtureShowing(state);
    bool value = true;
    for (auto _ : state) {
        f.form.setClaimFlags(value);
        f.repaint();
        value = !value;
    }
}
BENCHMARK(BM_TickAll)->Arg(kMostEntries)->Unit(benchmark::kMillisecond);

/// Delete pressed with every `step`-th row selected, answered No: what the user waits for
/// before the question.
void BM_DeleteUpToTheQuestion(benchmark::State &state)
{
    Fixture &f = fixtureShowing(state);
    f.selectEvery(int(state.range(1)));
    MessageBox::setAnswerer([](const QString &, QMessageBox::Icon) { return QMessageBox::No; });
    for (auto _ : state)
        benchmark::DoNotOptimize(f.form.deleteSelected());
    MessageBox::setAnswerer({});
    state.counters["selected"] = double(f.form.selectedRows().size());
}
BENCHMARK(BM_DeleteUpToTheQuestion)
    ->ArgNames({"entries", "every"})
    ->Args({kMostEntries, 1})
    ->Args({kMostEntries, 2})
    ->Unit(benchmark::kMillisecond);

/// Delete pressed with every `step`-th row selected, answered Yes, to the repainted list.
void BM_DeleteSelected(benchmark::State &state)
{
    Fixture &f = fixtureShowing(state);
    MessageBox::setAnswerer([](const QString &, QMessageBox::Icon) { return QMessageBox::Yes; });
    for (auto _ : state) {
        state.PauseTiming();
        f.showEntries(state.range(0)); // the deletion shrinks the claim itself
        f.selectEvery(int(state.range(1)));
        state.ResumeTiming();
        f.form.deleteSelected();
        f.repaint();
    }
    MessageBox::setAnswerer({});
}
BENCHMARK(BM_DeleteSelected)
    ->ArgNames({"entries", "every"})
    ->Args({kMostEntries, 1})
    ->Args({kMostEntries, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const bench::PrivateHome home;
    if (!home.isValid())
        return 1;
    // Dates are shown in the users' zone, whose conversions cost more than UTC's. Windows' C
    // runtime reads only the POSIX form of TZ; Linux reads the zone file, as for /etc/localtime.
    if (qEnvironmentVariableIsEmpty("TZ")) {
#ifdef Q_OS_WIN
        qputenv("TZ", "JST-9");
#else
        qputenv("TZ", "Asia/Tokyo");
#endif
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        const auto fixture = std::make_unique<Fixture>(home.folder(QStringLiteral("history")));
        g_fixture = fixture.get();
        benchmark::RunSpecifiedBenchmarks();
        g_fixture = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
