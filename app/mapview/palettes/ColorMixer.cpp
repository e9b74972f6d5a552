/*
 * Blends colours and turns numbers into opaque colours through a table worked out beforehand. Add
 * the stops first, then call Build, which sorts them, sets the range and fills the table; GetColor
 * then only computes an index. Stops added later have no place in the table until Build runs
 * again.
 */
#include "app/mapview/palettes/ColorMixer.h"

#include <algorithm>
#include <cmath>

namespace {

int BlendChannel(int a, int b, double t)
{
    // Adding 0.5 before cutting rounds halves up: 0 and 255 at t 0.5 give 128. The negated test
    // below also turns NaN into 0.
    const double value = std::trunc((1 - t) * a + t * b + 0.5);
    if (!(value >= 0))
        return 0;
    return value > 255 ? 255 : static_cast<int>(value);
}

}  // namespace

RgbTriple BlendColors(const RgbTriple& a, const RgbTriple& b, double t)
{
    return {BlendChannel(a.red, b.red, t), BlendChannel(a.green, b.green, t),
            BlendChannel(a.blue, b.blue, t)};
}

std::uint32_t ToArgb(const RgbTriple& color)
{
    return 0xFF000000u | static_cast<std::uint32_t>(color.red & 0xFF) << 16 |
           static_cast<std::uint32_t>(color.green & 0xFF) << 8 |
           static_cast<std::uint32_t>(color.blue & 0xFF);
}

void RangeColorMixer::AddStop(const RgbTriple& color, double value)
{
    if (std::isfinite(value))
        m_stops.emplace_back(color, value);
}

void RangeColorMixer::Build(double step)
{
    m_step = step;
    if (m_stops.size() < 2)
        return;
    m_table.clear();
    // Stable, so stops with equal values keep the order they were added in and form a sharp edge
    // between two colours.
    std::stable_sort(m_stops.begin(), m_stops.end(),
                     [](const Entry& a, const Entry& b) { return a.second < b.second; });
    m_minimum = m_stops.front().second;
    m_maximum = m_stops.back().second;
    m_range = m_maximum - m_minimum;
    // A step too fine for the range (or none at all) would make the table huge or endless.
    const double finest = m_range / (MAX_TABLE_SIZE - 2);
    // With a range of 99980 the finest step is 10, so a step of 1 becomes 10. The negation also
    // catches NaN.
    if (!(m_step >= finest))
        m_step = finest;
    FillTable();
}

void RangeColorMixer::FillTable()
{
    m_table.reserve(MAX_TABLE_SIZE);
    size_t i = 0;
    // One place is kept for the last stop, added after the loop.
    for (int j = 0; j < MAX_TABLE_SIZE - 1; ++j) {
        const double v = m_minimum + j * m_step;
        if (v >= m_maximum)
            break;
        while (i + 2 < m_stops.size() && v > m_stops[i + 1].second)
            ++i;
        const double width = m_stops[i + 1].second - m_stops[i].second;
        // Stops sharing a value have no width to divide by.
        const double t = width > 0 ? (v - m_stops[i].second) / width : 0.0;
        m_table.emplace_back(BlendColors(m_stops[i].first, m_stops[i + 1].first, t), v);
    }
    m_table.push_back(m_stops.back());
}

std::uint32_t RangeColorMixer::GetColor(double value) const
{
    // A run without a value (points without elevation) is no end of the range.
    if (std::isnan(value))
        return NO_RANGE_COLOR;
    if (m_table.empty() || !(m_range > 0) || !std::isfinite(m_range)) {
        if (m_stops.size() == 1)
            return ToArgb(m_stops.front().first);
        return NO_RANGE_COLOR;
    }
    const double last = static_cast<double>(m_table.size() - 1);
    // Clamped while still a double, so that huge values cannot overflow the index.
    double k = std::trunc((value - m_minimum) * static_cast<double>(m_table.size()) / m_range);
    if (!(k >= 0))
        k = 0;
    // The maximum itself lands one past the end: with 5 entries over 0 to 10, 10 * 5 / 10 is 5,
    // brought back to 4.
    if (k > last)
        k = last;
    return ToArgb(m_table[static_cast<size_t>(k)].first);
}
