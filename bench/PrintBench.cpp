// Drawing a claim of 1,000 claimed entries (50 pages of 20 rows) on the shipped form into a
// PDF held in memory; and one page whose remarks are as long as an entry file holds, which
// costs what the cells show, not what the remarks hold.
#include "render/PageRenderer.h"
#include "core/base/LocalTime.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

using namespace kesora;

namespace {

// Days cycle through 1 to 28, a range every month has, and all entries are at nine o'clock.
EntryList claimed(int count)
{
    EntryList entries;
    for (int n = 0; n < count; ++n) {
        EntryPtr e = CreateEntry();
        e->dateTime = *makeLocalTime(2024, 4, 1 + n % 28, 9, 0);
        e->fare = 160 + n % 500;
        e->entryStation.stationName = QStringLiteral("東京");
        e->exitStation.stationName = QStringLiteral("新宿");
        e->visitDestination = QStringLiteral("大阪支店 %1").arg(n);
        e->remarks = QStringLiteral("打合せ");
        entries.append(e);
    }
    return entries;
}

void PdfOf1000Entries(benchmark::State &state)
{
    PrintFormat format;
    format.Load(QString(), QStringLiteral(KESORA_BUILD_DATA_DIR));
    // Twenty rows on the first element make the 1,000 entries fill 50 pages.
    format.elements.front().rowCount = 20;
    const EntryList entries = claimed(1000);
    int pages = 0;
    for (auto _ : state) {
        // The renderer is rebuilt each pass, so pagination is timed too. paginate returns the page
        // count that the loop below draws.
        PageRenderer renderer(format, nullptr, false);
        pages = renderer.paginate(entries, QStringLiteral("営業部"), QStringLiteral("12345"),
                                  QStringLiteral("山田 太郎"), 0);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        QPainter painter(&writer);
        for (int page = 1; page <= pages; ++page) {
            // newPage comes before every page except the first, because the writer already starts
            // on one.
            if (page > 1)
                writer.newPage();
            renderer.printPage(painter, page);
        }
        // Ending the painter finishes the PDF in the buffer before its size is read.
        painter.end();
        benchmark::DoNotOptimize(pdf.data().size());
    }
    state.counters["pages"] = pages;
    // kIsRate divides pages × iterations by the elapsed time, giving pages drawn per second.
    state.counters["pages/s"]
        = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PdfOf1000Entries)->Unit(benchmark::kMillisecond);

void PdfOfAPageOfLongestRemarks(benchmark::State &state)
{
    PrintFormat format;
    format.Load(QString(), QStringLiteral(KESORA_BUILD_DATA_DIR));
    // One entry per row of the list element, or a single entry when there is no list element,
    // fills exactly one page.
    EntryList entries = claimed(format.List() ? format.List()->rowCount : 1);
    for (const EntryPtr &e : entries)
        e->remarks = QString(0xFFFD, QChar(u'備'));
    for (auto _ : state) {
        PageRenderer renderer(format, nullptr, false);
        renderer.paginate(entries, QString(), QString(), QString(), 0);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        QPainter painter(&writer);
        // Only page 1 is drawn.
        renderer.printPage(painter, 1);
        painter.end();
        benchmark::DoNotOptimize(pdf.data().size());
    }
}
BENCHMARK(PdfOfAPageOfLongestRemarks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The platform is set to offscreen even when one is already chosen. QGuiApplication is enough
    // because no widgets are made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
