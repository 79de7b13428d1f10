#include "gui/printedit/FormPreview.h"

#include "gui/printedit/FormatGeometry.h"
#include "render/PageRenderer.h"
#include "core/base/Clock.h"

#include <QPaintDevice>
#include <QPainter>

// i18n: data texts (sample claim values drawn on the form preview, as printed)

namespace kesora {

namespace {

EntryList sampleEntries()
{
    const struct
    {
        const char *from;
        const char *to;
        int fare;
    } samples[] = {{"東京", "品川", 170}, {"品川", "横浜", 310}, {"横浜", "東京", 490}};
    EntryList entries;
    const qint64 now = currentTime();
    int balance = 5000;
    for (const auto &s : samples) {
        EntryPtr e = CreateEntry();
        e->dateTime = now;
        e->entryStation.stationName = QString::fromUtf8(s.from);
        e->entryStation.lineName = QStringLiteral("山手線");
        e->entryStation.companyName = QStringLiteral("JR東日本");
        e->exitStation.stationName = QString::fromUtf8(s.to);
        e->exitStation.lineName = QStringLiteral("山手線");
        e->exitStation.companyName = QStringLiteral("JR東日本");
        e->fare = s.fare;
        balance -= s.fare;
        e->balance = balance;
        e->visitDestination = QStringLiteral("訪問先サンプル");
        entries.append(e);
    }
    return entries;
}

} // namespace

void DrawFormPreview(QPainter &painter, const ElementList &elements)
{
    PrintFormat format;
    format.elements = elements;
    AcceptPositions(format.elements);
    PageRenderer renderer(format, nullptr, true);
    renderer.paginate(sampleEntries(), QStringLiteral("部署名サンプル"), QStringLiteral("1234567890"),
                      QStringLiteral("名前サンプル"), currentTime());
    painter.save();
    // The renderer scales tenths of a millimetre by the device's resolution; undo that, so
    // tenths land on this painter's millimetres.
    const QPaintDevice *device = painter.device();
    painter.scale(25.4 / device->logicalDpiX(), 25.4 / device->logicalDpiY());
    renderer.printPage(painter, 1);
    painter.restore();
}

} // namespace kesora
