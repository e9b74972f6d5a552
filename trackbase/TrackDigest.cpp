/*
 * Writes each point as a text line and feeds the lines to a SHA-256 stream through a buffer, which
 * Add empties when it is large enough and Hex empties before reading the digest.
 */
#include "trackbase/TrackDigest.h"

#include <cmath>

#include "core/String.h"
#include "core/TnvHash.h"
#include "trackbase/TrackPoint.h"

namespace {

// 1970-01-01 00:00:00 as the seconds of Time's own epoch, 1899-12-30.
const double kUnixEpochSeconds = 25569.0 * 86400;
// Lines are hashed in pieces of about this size.
const size_t kPendingBytes = 1 << 16;

std::string PointLine(const TrackPoint& point)
{
    std::string line = String::FtoaA(point.position.y, 7);
    line += ' ';
    line += String::FtoaA(point.position.x, 7);
    line += ' ';
    line += point.HasElevation() ? String::FtoaA(point.position.z, 2) : std::string("-");
    line += ' ';
    if (point.time.IsNull()) {
        line += '-';
    } else {
        // Rounded, not truncated, since a double of seconds may lie just below the whole
        // millisecond.
        const long long ms = std::llround((point.time.GetAbsSeconds() - kUnixEpochSeconds) * 1000);
        line += std::to_string(ms);
    }
    line += '\n';
    return line;
}

}  // namespace

void TrackDigest::Add(const TrackPoint& point)
{
    m_pending += PointLine(point);
    if (m_pending.size() >= kPendingBytes) {
        m_hash.Add(m_pending.data(), m_pending.size());
        m_pending.clear();
    }
}

std::string TrackDigest::Hex() const
{
    // SHA-256 does not depend on where its input is cut, so a short piece is as good as a full
    // one; clearing the buffer keeps its lines from being hashed twice.
    m_hash.Add(m_pending.data(), m_pending.size());
    m_pending.clear();
    return m_hash.Hex();
}
