/*
 * Turns painting into a list of entries that tests can search. A QPainter on the device draws
 * through the engine from paintEngine(), which remembers the latest pen and brush and stores
 * copies of both with the points of each shape. Integer overloads convert and forward to the
 * floating-point ones, so both end in the same kind of entry. Other painter state, such as clip or
 * opacity, is not recorded.
 */
#include "app/mapview/tests/RecordingPaintDevice.h"

#include <QPainterPath>

// Writes straight into the device's private entries as its friend. The device owns the engine, so
// the reference stays valid for the engine's whole life.
class RecordingPaintDevice::Engine : public QPaintEngine
{
public:
    explicit Engine(RecordingPaintDevice& device)
        : QPaintEngine(QPaintEngine::AllFeatures), m_device(device)
    {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        // Qt flags what has changed since the last update; an unflagged pen or brush keeps its
        // stored value.
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush)
            m_brush = state.brush();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // Fill modes other than PolylineMode all become POLYGON, so the fill rule is lost.
        Add(mode == PolylineMode ? POLYLINE : POLYGON, points, count);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        const std::vector<QPointF> exact(points, points + count);
        drawPolygon(exact.data(), count, mode);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        // Line i ends up at points 2i and 2i + 1.
        std::vector<QPointF> ends;
        for (int i = 0; i < count; ++i) {
            ends.push_back(lines[i].p1());
            ends.push_back(lines[i].p2());
        }
        Add(LINES, ends.data(), static_cast<int>(ends.size()));
    }
    void drawLines(const QLine* lines, int count) override
    {
        std::vector<QLineF> exact(lines, lines + count);
        drawLines(exact.data(), count);
    }
    void drawPoints(const QPointF* points, int count) override { Add(POINTS, points, count); }
    void drawPoints(const QPoint* points, int count) override
    {
        const std::vector<QPointF> exact(points, points + count);
        drawPoints(exact.data(), count);
    }
    void drawEllipse(const QRectF& rect) override
    {
        const QPointF corners[2] = {rect.topLeft(), rect.bottomRight()};
        Add(ELLIPSE, corners, 2);
    }
    // Converting first matters: QRect(78, 58, 4, 4) has its bottomRight at (81, 61), but as a
    // QRectF it ends at (82, 62).
    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
    void drawPath(const QPainterPath& path) override
    {
        // Flattens curves into straight pieces and joins subpaths into one polygon, so the points
        // are not the path's own elements.
        const QPolygonF polygon = path.toFillPolygon();
        Add(PATH, polygon.constData(), static_cast<int>(polygon.size()));
    }

private:
    void Add(Kind kind, const QPointF* points, int count)
    {
        // One counter serves all engines and is not reset by Clear(), so compare numbers for
        // order, not for exact values.
        static int sequence = 0;
        m_device.m_entries.push_back(
            Entry{kind, std::vector<QPointF>(points, points + count), m_pen, m_brush, ++sequence});
    }

    RecordingPaintDevice& m_device;
    QPen m_pen;
    QBrush m_brush;
};

RecordingPaintDevice::RecordingPaintDevice(int width, int height)
    : m_width(width), m_height(height), m_engine(new Engine(*this))
{}

// Defaulted here because unique_ptr needs the complete Engine to delete it, and the header only
// declares that class.
RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

std::vector<RecordingPaintDevice::Entry> RecordingPaintDevice::EntriesOf(Kind kind) const
{
    std::vector<Entry> found;
    for (const Entry& entry : m_entries) {
        if (entry.kind == kind)
            found.push_back(entry);
    }
    return found;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt reads this metric as a fixed-point number, so the bare scale factor means a ratio
            // of 1.
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
    }
}
