#pragma once

#include <vector>

#include "trackbase/TrackPoint.h"

// The times of the valid points of a merge's source segments, ascending, each once, null times
// left out, given one by one instead of collected and sorted as a whole: a k-way merge of the
// segments' own orders. A segment whose valid times already ascend is read where it lies; any
// other is sorted into a list of its own. A segment joins the merge only when the times reach
// its first one, so the heap holds about as many segments as run at once.
class MergeTracksTimes
{
public:
    MergeTracksTimes() = default;
    MergeTracksTimes(const MergeTracksTimes&) = delete;
    MergeTracksTimes& operator=(const MergeTracksTimes&) = delete;

    // The valid points from first to last of a segment; the points must outlive this object
    // and stay unchanged. Only before the first Next.
    void Add(const std::vector<TrackPoint>& points, int first, int last);
    // The next time; false when every time was given.
    bool Next(Time& t);

private:
    // One segment's valid, timed points, from the earliest time on.
    class Source
    {
    public:
        Source(const std::vector<TrackPoint>& points, int first, int last);

        bool Done() const { return m_done; }
        const Time& Front() const { return m_front; }
        double Seconds() const { return m_front.GetAbsSeconds(); }
        // Moves past every time equal to Front.
        void Pop();

    private:
        // m_front from the next valid, timed point at or after m_at.
        void Seek();
        bool Ascending() const;

        const TrackPoint* m_at;
        const TrackPoint* m_end;
        // The times of a segment that does not ascend, sorted; empty for one that does.
        std::vector<Time> m_sorted;
        size_t m_sortedAt = 0;
        Time m_front;
        bool m_done = false;
    };

    void Start();
    // Lets in the waiting sources whose first time is due.
    void Join();
    // The heap's order: the source with the earliest front on top.
    static bool FrontsLater(const Source* a, const Source* b);
    void Push(Source* source);
    Source* PopTop();

    std::vector<Source> m_sources;
    // The sources not yet merged, by first time; m_waiting[m_nextWaiting] is the next to join.
    std::vector<Source*> m_waiting;
    size_t m_nextWaiting = 0;
    // A min-heap by front time.
    std::vector<Source*> m_heap;
    bool m_started = false;
};
