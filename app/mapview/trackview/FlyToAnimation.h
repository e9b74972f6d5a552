#pragma once

#include <boost/shared_ptr.hpp>

#include "app/mapview/view/CoordTransformI.h"

class MonotonicClock;

// The smooth flight of the map view's centre to a point. While it runs, each frame moves the
// centre along an ease-out curve; a far target makes the scale zoom out on the way (up to a
// peak in the first half) and back in, so the flight ends at the target and at the scale it
// started with.
//
// States: idle, or running from Start until the first Step at or past the duration, which puts
// the centre on the target and the scale back. A Start while running heads for the new target
// and keeps the first flight's start scale. A client area under 1 pixel on a side has no
// flight: the centre moves at once. Frames are timed on the clock the animation was given.
class FlyToAnimation
{
public:
    explicit FlyToAnimation(boost::shared_ptr<const MonotonicClock> clock);

    void Start(CoordTransformI& transform, double seconds, const GeoPoint& target);
    // Advances the flight to the clock's present; nothing while idle.
    void Step(CoordTransformI& transform);
    bool IsRunning() const { return m_running; }
    double GetPeakScale() const { return m_peakScale; }

private:
    double NowMs() const;
    void Finish(CoordTransformI& transform);

    boost::shared_ptr<const MonotonicClock> m_clock;
    bool m_running = false;
    GeoPoint m_startCenter{0.0, 0.0};
    GeoPoint m_target{0.0, 0.0};
    double m_startScale = 0.0;
    double m_peakScale = 0.0;
    double m_midScale = 0.0;
    double m_startMs = 0.0;
    double m_durationMs = 1.0;
};
