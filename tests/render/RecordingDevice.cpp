/*
 * Provides a paint device for tests whose engine records what a QPainter draws instead of
 * rasterising it: lines, text items and images, each stored as a DrawnItem. updateState keeps the
 * latest transform, pen and font, and each recorded item copies these values as they stand at draw
 * time, with coordinates already mapped into device space; polygons are dropped. The reported
 * metrics describe an A4 page at 254 dpi, which makes one device unit 0.1 mm. lines, texts and
 * textList filter the stored items in drawing order, and clear empties them between pages.
 */
#include "RecordingDevice.h"

#include <QTextItem>

namespace kesora::test {

namespace {

class RecordingEngine : public QPaintEngine
{
public:
    // With AllFeatures, QPainter does not fall back to emulation, so drawing calls reach these
    // overrides directly.
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Only the transform, pen and font are tracked; every other state change is ignored.
    void updateState(const QPaintEngineState &s) override
    {
        if (s.state() & DirtyTransform)
            m_transform = s.transform();
        if (s.state() & DirtyPen)
            m_pen = s.pen();
        if (s.state() & DirtyFont)
            m_font = s.font();
    }

    void drawLines(const QLineF *lines, int count) override
    {
        // Each line is mapped through the stored transform, so margins the painter applies show up
        // in the recorded coordinates.
        for (int i = 0; i < count; ++i)
            items.push_back({DrawnItem::Kind::Line, m_transform.map(lines[i]), {}, {}, {}, m_pen, m_font});
    }

    void drawTextItem(const QPointF &p, const QTextItem &ti) override
    {
        // The font is taken from the text item rather than the painter state. The point is the
        // baseline origin after mapping.
        items.push_back({DrawnItem::Kind::Text, {}, m_transform.map(p), ti.text(), {}, m_pen, ti.font()});
    }

    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
    {
        items.push_back({DrawnItem::Kind::Image, {}, {}, {}, m_transform.mapRect(r), m_pen, m_font});
    }

    void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        items.push_back({DrawnItem::Kind::Image, {}, {}, {}, m_transform.mapRect(r), m_pen, m_font});
    }

    // Polygons are accepted and dropped, so filled shapes leave no item behind.
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }

    std::vector<DrawnItem> items;

private:
    QTransform m_transform;
    QPen m_pen;
    QFont m_font;
};

} // namespace

RecordingDevice::RecordingDevice()
    : m_engine(std::make_unique<RecordingEngine>())
{ }

RecordingDevice::~RecordingDevice() = default;

QPaintEngine *RecordingDevice::paintEngine() const
{
    return m_engine.get();
}

const std::vector<DrawnItem> &RecordingDevice::items() const
{
    // The cast holds because the constructor always creates a RecordingEngine.
    return static_cast<RecordingEngine *>(m_engine.get())->items;
}

void RecordingDevice::clear()
{
    static_cast<RecordingEngine *>(m_engine.get())->items.clear();
}

std::vector<DrawnItem> RecordingDevice::lines() const
{
    std::vector<DrawnItem> out;
    for (const DrawnItem &item : items())
        if (item.kind == DrawnItem::Kind::Line)
            out.push_back(item);
    return out;
}

std::vector<DrawnItem> RecordingDevice::texts() const
{
    std::vector<DrawnItem> out;
    for (const DrawnItem &item : items())
        if (item.kind == DrawnItem::Kind::Text)
            out.push_back(item);
    return out;
}

QStringList RecordingDevice::textList() const
{
    QStringList out;
    for (const DrawnItem &item : texts())
        out.append(item.text);
    return out;
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    // Ten device units per millimetre: 2100 x 2970 units across 210 x 297 mm at 254 dpi.
    switch (metric) {
    case PdmWidth: return 2100;
    case PdmHeight: return 2970;
    case PdmWidthMM: return 210;
    case PdmHeightMM: return 297;
    case PdmNumColors: return 0x1000000;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 254;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

} // namespace kesora::test
