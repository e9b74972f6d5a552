#include "app/document/tree/TimePeriodCollector.h"

#include "app/document/tree/TrackTreeHolder.h"

TimePeriodCollector::TimePeriodCollector(Mode mode, const TrackTreeHolder* holder)
    : m_mode(mode), m_holder(holder ? *holder : TrackTreeHolder::Instance())
{}

namespace {

// The first point of the kind from index on (backwards with step -1) that has a time.
bool TimedPoint(const TrackI& track, int index, int step, int kind, TrackPoint& out)
{
    const TrackPtNavI& nav = track.GetNav();
    while (index >= 0 && track.GetPoint(index, out)) {
        if (!out.time.IsNull())
            return true;
        index = step > 0 ? nav.GetNext(index, kind) : nav.GetPrev(index, kind);
    }
    return false;
}

}  // namespace

// Points without a time are passed over, so an untimed end never makes the span.
void TimePeriodCollector::Add(int id)
{
    const boost::shared_ptr<TrackI> track = m_holder.GetTrack(id);
    if (!track)
        return;
    const int kind = m_mode == VALID_ONLY ? TrackPtNavI::VALID : TrackPtNavI::ANY;
    int first = 0;
    int last = track->GetPointCount() - 1;
    if (m_mode == VALID_ONLY) {
        first = track->GetNav().GetFirstValid();
        last = track->GetNav().GetLastValid();
    }
    TrackPoint a, b;
    if (first < 0 || last < 0 || !TimedPoint(*track, first, 1, kind, a) ||
        !TimedPoint(*track, last, -1, kind, b))
        return;
    if (m_start.IsNull() || a.time < m_start)
        m_start = a.time;
    if (m_end.IsNull() || m_end < b.time)
        m_end = b.time;
}

void TimePeriodCollector::AddAll(const std::vector<int>& ids)
{
    for (int id : ids)
        Add(id);
}

TimePeriod TimePeriodCollector::GetTimePeriod(int id) const
{
    TimePeriodCollector single(m_mode, &m_holder);
    single.Add(id);
    return single.GetPeriod();
}
