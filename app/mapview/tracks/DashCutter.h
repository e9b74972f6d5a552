#pragma once

#include <vector>

#include <QPointF>

#include "app/mapview/tracks/PixelLength.h"

// Cuts a polyline into the dashes of a pattern, as a dashed pen with flat ends lays them out:
// the pattern starts at the polyline's first point and runs on across its vertices. Each dash
// comes out as a polyline of its own, its ends moved inwards by an inset, so that a round-ended
// stroke of that radius covers what the flat-ended dash would; a dash no longer than twice the
// inset comes out as its middle point alone (a dot).
class DashCutter
{
public:
    // pattern: lengths in pixels, dash and gap in turn, starting with a dash. One that is empty,
    // odd in size or holds a length that is not positive draws a solid line.
    DashCutter(std::vector<double> pattern, double inset);

    // Calls sink(const QPointF* points, int count) for each dash, in order along the polyline;
    // a polyline of one point is one dot.
    template <typename Sink>
    void Cut(const QPointF* points, int count, Sink&& sink)
    {
        if (count == 1) {
            sink(points, 1);
            return;
        }
        Start();
        for (int i = 0; i + 1 < count; ++i)
            Walk(points[i], points[i + 1], sink);
        if (count > 0 && m_on)
            EmitDash(sink);
    }

private:
    void Start();
    template <typename Sink>
    void Walk(const QPointF& from, const QPointF& to, Sink& sink)
    {
        const double length = PixelLength(to - from);
        if (m_on && m_dash.empty())
            m_dash.push_back(from);
        double done = 0.0;
        while (length - done > m_left) {
            done += m_left;
            const QPointF cut = from + (to - from) * (done / length);
            m_dash.push_back(cut);
            if (m_on)
                EmitDash(sink);
            Advance();
            // A gap gathers nothing; a dash starts at the cut.
            if (m_on)
                m_dash.assign(1, cut);
            else
                m_dash.clear();
        }
        m_left -= length - done;
        if (m_on)
            m_dash.push_back(to);
    }
    template <typename Sink>
    void EmitDash(Sink& sink)
    {
        Inset();
        sink(static_cast<const QPointF*>(m_dash.data()), static_cast<int>(m_dash.size()));
        m_dash.clear();
    }
    // The next length of the pattern.
    void Advance();
    // Moves the ends of the dash gathered in m_dash inwards by the inset.
    void Inset();

    std::vector<double> m_pattern;
    double m_inset;
    std::size_t m_step = 0;
    double m_left = 0.0;  // of the current length of the pattern
    bool m_on = true;
    std::vector<QPointF> m_dash;
};
