#include "app/document/treecommands/MergeTracksTimes.h"

#include <algorithm>

namespace {

// How far ahead of the points being read the next ones are asked for: the hardware stops
// fetching ahead at each 4 KB page, and a large merge reads its sources from memory, not cache.
const int PREFETCH_POINTS = 16;

bool Counts(const TrackPoint& point)
{
    return point.IsValid() && !point.time.IsNull();
}

}  // namespace

MergeTracksTimes::Source::Source(const std::vector<TrackPoint>& points, int first, int last)
    : m_begin(points.data() + first), m_at(m_begin), m_end(points.data() + last + 1)
{
    Seek();
}

void MergeTracksTimes::Source::RestartChecked()
{
    m_at = m_begin;
    m_sorted.clear();
    m_sortedAt = 0;
    m_done = false;
    m_runsBack = false;
    if (!Ascending()) {
        for (const TrackPoint* p = m_at; p != m_end; ++p) {
            if (Counts(*p))
                m_sorted.push_back(p->time);
        }
        std::sort(m_sorted.begin(), m_sorted.end(), [](const Time& a, const Time& b) {
            return a.GetAbsSeconds() < b.GetAbsSeconds();
        });
        m_at = m_end;
    }
    Seek();
}

bool MergeTracksTimes::Source::Ascending() const
{
    double previous = 0;
    bool any = false;
    for (const TrackPoint* p = m_at; p != m_end; ++p) {
        if (!Counts(*p))
            continue;
        const double t = p->time.GetAbsSeconds();
        if (any && t < previous)
            return false;
        previous = t;
        any = true;
    }
    return true;
}

void MergeTracksTimes::Source::Seek()
{
    if (m_sortedAt < m_sorted.size()) {
        m_front = m_sorted[m_sortedAt];
        return;
    }
    while (m_at != m_end && !Counts(*m_at))
        ++m_at;
    m_done = m_at == m_end;
    if (!m_done)
        m_front = m_at->time;
}

void MergeTracksTimes::Source::Pop()
{
    const double front = Seconds();
    // A sorted source has its points passed already; one read in place has no sorted list.
    while (m_sortedAt < m_sorted.size() && m_sorted[m_sortedAt].GetAbsSeconds() == front)
        ++m_sortedAt;
    while (m_at != m_end && (!Counts(*m_at) || m_at->time.GetAbsSeconds() == front))
        ++m_at;
    if (m_end - m_at > PREFETCH_POINTS)
        __builtin_prefetch(m_at + PREFETCH_POINTS);
    Seek();
    if (!m_done && Seconds() < front)
        m_runsBack = true;
}

void MergeTracksTimes::Add(const std::vector<TrackPoint>& points, int first, int last)
{
    m_sources.emplace_back(points, first, last);
}

void MergeTracksTimes::Start()
{
    m_started = true;
    for (Source& source : m_sources) {
        if (!source.Done())
            m_waiting.push_back(&source);
    }
    std::stable_sort(m_waiting.begin(), m_waiting.end(),
                     [](const Source* a, const Source* b) { return a->Seconds() < b->Seconds(); });
}

void MergeTracksTimes::StartOver()
{
    m_checked = true;
    for (Source& source : m_sources)
        source.RestartChecked();
    m_waiting.clear();
    m_nextWaiting = 0;
    m_heap.clear();
    m_started = false;
}

void MergeTracksTimes::Join()
{
    while (m_nextWaiting < m_waiting.size() &&
           (m_heap.empty() || m_waiting[m_nextWaiting]->Seconds() <= m_heap.front()->Seconds()))
        Push(m_waiting[m_nextWaiting++]);
}

bool MergeTracksTimes::FrontsLater(const Source* a, const Source* b)
{
    return a->Seconds() > b->Seconds();
}

void MergeTracksTimes::Push(Source* source)
{
    m_heap.push_back(source);
    std::push_heap(m_heap.begin(), m_heap.end(), FrontsLater);
}

MergeTracksTimes::Source* MergeTracksTimes::PopTop()
{
    std::pop_heap(m_heap.begin(), m_heap.end(), FrontsLater);
    Source* top = m_heap.back();
    m_heap.pop_back();
    return top;
}

MergeTracksTimes::Step MergeTracksTimes::Next(Time& t)
{
    if (!m_started)
        Start();
    Join();
    if (m_heap.empty())
        return END;
    t = m_heap.front()->Front();
    const double front = t.GetAbsSeconds();
    // Every source whose front is this time is in the heap: those waiting start later.
    bool runsBack = false;
    while (!m_heap.empty() && m_heap.front()->Seconds() == front) {
        Source* source = PopTop();
        source->Pop();
        runsBack = runsBack || source->RunsBack();
        if (!source->Done())
            Push(source);
    }
    // Checked segments never run back; the test keeps a merge from starting over twice.
    if (runsBack && !m_checked) {
        StartOver();
        return START_OVER;
    }
    return TIME;
}
