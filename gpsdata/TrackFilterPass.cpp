/*
 * Sorts a track's points in one forward walk, judging each against the last accepted point and not
 * against its neighbour. A segment's moves are counted on the way, and its verdict falls when the
 * next segment opens or the points run out. The counters are set up by construction and not by
 * Run, so each run needs a new object.
 */
#include "gpsdata/TrackFilterPass.h"

namespace Pim {

namespace {

const double MAX_SPEED = 200;            // km/h
const int MAX_SPEED_REFUSALS = 5;        // in a row; the next point is judged on distance alone
const double STANDING_DISTANCE = 0.005;  // km
const double STANDING_SPEED = 3;         // km/h
const double JUMP_DISTANCE = 0.5;        // km: a new segment
const int MIN_MOVES = 10;                // moving points a segment needs not to count as short

}  // namespace

void TrackFilterPass::Run()
{
    if (m_points.front().status == PLAIN)
        m_points.front().status = SEGMENT_START;
    for (size_t i = 1; i < m_points.size(); ++i)
        Judge(i);
    if (m_moves < MIN_MOVES)
        ResetLastSegment();
}

void TrackFilterPass::Judge(size_t i)
{
    GpsPoint& point = m_points[i];
    const GpsPoint& reference = m_points[m_reference];
    const double hours = (point.time.GetAbsSeconds() - reference.time.GetAbsSeconds()) / 3600;
    // Equal times would divide by zero below; the negated test also catches a NaN.
    if (!(hours > 0)) {
        point.status = TIME_NOT_AFTER;
        return;
    }
    const double distance = reference.GetRoughDist(point);
    const double speed = distance / hours;
    // 100 m in one second is 360 km/h and refused; after five such refusals the sixth point goes
    // on to the distance tests, so a wrong reference cannot refuse points for ever.
    if (speed > MAX_SPEED && m_speedRefusals < MAX_SPEED_REFUSALS) {
        ++m_speedRefusals;
        point.status = TOO_FAST;
        return;
    }
    m_speedRefusals = 0;
    // The reference stays put, so slow drift adds up: at 2 m every 10 s, the third point is 6 m
    // away and counts as moving.
    if (distance < STANDING_DISTANCE && speed < STANDING_SPEED) {
        point.status = STANDING_STILL;
    } else if (distance < JUMP_DISTANCE) {
        m_reference = i;
        ++m_moves;
        point.status = MOVING;
    } else {
        StartSegment(i);
    }
}

void TrackFilterPass::StartSegment(size_t i)
{
    // Must precede the resets, since the old start and move count decide the marking.
    if (m_moves < MIN_MOVES)
        MarkShortSegment(i);
    m_moves = 0;
    m_reference = i;
    m_segmentStart = i;
    m_points[i].status = SEGMENT_START;
}

void TrackFilterPass::MarkShortSegment(size_t end)
{
    GpsPoint& first = m_points[m_segmentStart];
    if (first.status == SEGMENT_START)
        first.status = SHORT_SEGMENT_START;
    for (size_t i = m_segmentStart + 1; i < end; ++i) {
        if (m_points[i].IsValid())
            m_points[i].status = SHORT_SEGMENT;
    }
}

void TrackFilterPass::ResetLastSegment()
{
    for (size_t i = m_segmentStart; i < m_points.size(); ++i) {
        if (m_points[i].IsValid())
            m_points[i].status = PLAIN;
    }
}

}  // namespace Pim
