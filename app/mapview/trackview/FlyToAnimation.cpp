/*
 * Moves the centre and the scale of a transform as a function of elapsed time. Start records the
 * centre, the target and a peak scale derived from the distance in screens; Step, called per
 * frame, computes the position from the clock and hands over to Finish once the time is up. Finish
 * sets the exact end values, so rounding on the way leaves no trace.
 */
#include "app/mapview/trackview/FlyToAnimation.h"

#include <algorithm>
#include <cmath>

#include "core/MonotonicClock.h"
#include "external/math/TMath.h"

namespace {

// Metres between two points over a locally flat earth.
double FlatDistance(const GeoPoint& a, const GeoPoint& b)
{
    // A degree of longitude shrinks with the cosine of the latitude; first is longitude, second
    // latitude, both in degrees.
    const double meanLatitude = (a.second + b.second) / 2 * TMath<double>::DEG_TO_RAD;
    const double dx = std::cos(meanLatitude) * (b.first - a.first);
    const double dy = b.second - a.second;
    return 111111.0 * std::sqrt(dx * dx + dy * dy);
}

}  // namespace

FlyToAnimation::FlyToAnimation(boost::shared_ptr<const MonotonicClock> clock)
    : m_clock(std::move(clock))
{}

double FlyToAnimation::NowMs() const
{
    return m_clock->Now() * 1000.0;
}

void FlyToAnimation::Start(CoordTransformI& transform, double seconds, const GeoPoint& target)
{
    const ClientRect& rect = transform.GetClientRect();
    const double side =
        std::min(static_cast<double>(rect[2]) - rect[0], static_cast<double>(rect[3]) - rect[1]);
    if (!(side >= 1.0)) {
        // No pixels to fly over (minimised, not laid out yet): the distance per pixel would
        // be infinite and the scale NaN.
        m_target = target;
        if (m_running)
            Finish(transform);
        else
            transform.SetCenter(target);
        return;
    }
    const double scale = transform.GetScale();
    // In a running flight the present scale may be zoomed out, so it must not become the scale to
    // return to.
    if (!m_running)
        m_startScale = m_midScale = scale;
    const GeoPoint center = transform.GetCenter();
    const double screens = FlatDistance(center, target) / (side * scale);
    // With a side of 800 pixels at scale 2, a target 16000 m away is 10 screens off and the peak
    // is 2 * 12 = 24.
    m_peakScale = screens <= 2 ? scale : scale * (screens + 2);
    m_startCenter = center;
    m_target = target;
    m_startMs = NowMs();
    // At least 1 ms, so Step never divides by zero.
    m_durationMs = std::max(1.0, seconds * 1000.0);
    m_running = true;
}

void FlyToAnimation::Finish(CoordTransformI& transform)
{
    m_running = false;
    transform.SetCenter(m_target);
    transform.SetScale(m_startScale);
}

void FlyToAnimation::Step(CoordTransformI& transform)
{
    if (!m_running)
        return;
    const double elapsed = NowMs() - m_startMs;
    if (elapsed >= m_durationMs) {
        Finish(transform);
        return;
    }
    const double u = std::max(0.0, elapsed / m_durationMs);
    // Fast at first, then slowing: half the time (u = 0.5) already covers e = 0.75 of the way.
    const double e = 1 - (1 - u) * (1 - u);
    transform.SetCenter({m_startCenter.first + e * (m_target.first - m_startCenter.first),
                         m_startCenter.second + e * (m_target.second - m_startCenter.second)});
    if (e < 0.5) {
        // Each frame halves the gap to the peak, so how close the scale gets depends on the number
        // of frames.
        m_midScale = (transform.GetScale() + m_peakScale) / 2;
        transform.SetScale(m_midScale);
    } else {
        // Runs from the last zoomed-out scale at e = 0.5 to the start scale at e = 1.
        transform.SetScale(m_midScale + (m_startScale - m_midScale) * (e - 0.5) * 2);
    }
}
