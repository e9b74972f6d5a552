#pragma once

#include <memory>
#include <vector>

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPointF>

// A paint device that keeps what is drawn on it instead of pixels: one entry per call that
// reaches the engine, with the pen and brush it was drawn with.
class RecordingPaintDevice : public QPaintDevice
{
public:
    enum Kind
    {
        POLYLINE,
        POLYGON,
        LINES,  // pairs of points
        POINTS,
        ELLIPSE,  // top-left and bottom-right corner
        PATH,
    };
    struct Entry
    {
        Kind kind;
        std::vector<QPointF> points;
        QPen pen;
        QBrush brush;
        // Counts across every recording device, so the order between layers shows.
        int sequence;
    };

    RecordingPaintDevice(int width = 1000, int height = 1000);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;
    const std::vector<Entry>& Entries() const { return m_entries; }
    std::vector<Entry> EntriesOf(Kind kind) const;
    void Clear() { m_entries.clear(); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    friend class Engine;

    int m_width;
    int m_height;
    std::vector<Entry> m_entries;
    std::unique_ptr<Engine> m_engine;
};
