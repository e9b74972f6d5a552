/*
 * Holds the pattern state and the end trimming behind the header's Cut. Start rewinds to the first
 * dash, Advance moves on whenever Walk has used up a length, and Inset shortens the finished dash
 * in m_dash just before it goes to the sink. Even steps are dashes and odd ones gaps, so the
 * pattern needs an even size to wrap round correctly.
 */
#include "app/mapview/tracks/DashCutter.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/mapview/tracks/PixelLength.h"

namespace {

double Length(const std::vector<QPointF>& line)
{
    double length = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += PixelLength(line[i] - line[i - 1]);
    return length;
}

// The point at the distance along the line, from its start.
QPointF PointAlong(const std::vector<QPointF>& line, double distance)
{
    for (std::size_t i = 1; i < line.size(); ++i) {
        const QPointF along = line[i] - line[i - 1];
        const double length = PixelLength(along);
        if (distance <= length)
            return length > 0.0 ? line[i - 1] + along * (distance / length) : line[i - 1];
        distance -= length;
    }
    return line.back();
}

// Drops the first distance of the line, keeping the point where it ends.
void TrimFront(std::vector<QPointF>& line, double distance)
{
    // Taken first, because the loop uses up distance and the erase removes vertices. Trimming 5
    // from (0,0), (3,0), (10,0) passes the 3-pixel segment, drops (0,0) and overwrites (3,0) with
    // (5,0).
    const QPointF start = PointAlong(line, distance);
    std::size_t drop = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double length = PixelLength(line[i] - line[i - 1]);
        if (distance < length)
            break;
        distance -= length;
        drop = i;
    }
    line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(drop));
    line.front() = start;
}

}  // namespace

DashCutter::DashCutter(std::vector<double> pattern, double inset)
    : m_pattern(std::move(pattern)), m_inset(inset)
{
    const bool sound =
        !m_pattern.empty() && m_pattern.size() % 2 == 0 &&
        std::all_of(m_pattern.begin(), m_pattern.end(), [](double length) { return length > 0.0; });
    // An infinite first dash is never used up, so Cut emits the whole polyline as one dash.
    if (!sound)
        m_pattern = {std::numeric_limits<double>::infinity(), 1.0};
}

void DashCutter::Start()
{
    m_step = 0;
    m_left = m_pattern.empty() ? 0.0 : m_pattern.front();
    m_on = true;
    m_dash.clear();
}

void DashCutter::Advance()
{
    m_step = (m_step + 1) % m_pattern.size();
    m_left = m_pattern[m_step];
    m_on = m_step % 2 == 0;
}

void DashCutter::Inset()
{
    const double length = Length(m_dash);
    if (length <= 2.0 * m_inset) {
        m_dash.assign(1, PointAlong(m_dash, length / 2.0));
        return;
    }
    TrimFront(m_dash, m_inset);
    // Reversed, the end becomes the front: with an inset of 2, a dash of 10 shrinks to 8, then 6.
    std::reverse(m_dash.begin(), m_dash.end());
    TrimFront(m_dash, m_inset);
    std::reverse(m_dash.begin(), m_dash.end());
}
