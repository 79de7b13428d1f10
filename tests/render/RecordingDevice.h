#pragma once

#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace kesora::test {

/// What a painter drew, in device units.
struct DrawnItem
{
    enum class Kind { Line, Text, Image } kind;
    QLineF line;   ///< Line
    QPointF point; ///< Text: the start of its baseline
    QString text;  ///< Text
    QRectF rect;   ///< Image
    QPen pen;
    QFont font;
};

/// A paint device of 254 dots per inch, so one device unit is a tenth of a millimetre and
/// everything is recorded in the units of print formats.
class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice();
    ~RecordingDevice() override;

    QPaintEngine *paintEngine() const override;
    const std::vector<DrawnItem> &items() const;
    void clear();

    std::vector<DrawnItem> lines() const;
    std::vector<DrawnItem> texts() const;
    QStringList textList() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> m_engine;
};

} // namespace kesora::test
