#pragma once

#include <vector>

#include "trackbase/TrackPoint.h"

// The times of the valid points of a merge's source segments, ascending, each once, null times
// left out, given one by one instead of collected and sorted as a whole: a k-way merge of the
// segments' own orders. A segment joins the merge only when the times reach its first one, so
// the heap holds about as many segments as run at once.
//
// Segments are read where they lie, on the bet that their valid times ascend: checking that
// first would read every point twice, and a million points do not stay in cache between the
// two reads. When a segment turns out to run back in time, the times given so far are void and
// the merge starts over with every segment checked first, one that does not ascend sorted into
// a list of its own.
class MergeTracksTimes
{
public:
    enum Step
    {
        TIME,       // t is the next time
        END,        // every time was given
        START_OVER  // the times given so far are void; the next call gives the first time again
    };

    MergeTracksTimes() = default;
    MergeTracksTimes(const MergeTracksTimes&) = delete;
    MergeTracksTimes& operator=(const MergeTracksTimes&) = delete;

    // The valid points from first to last of a segment; the points must outlive this object
    // and stay unchanged. Only before the first Next.
    void Add(const std::vector<TrackPoint>& points, int first, int last);
    Step Next(Time& t);

private:
    // One segment's valid, timed points, from the earliest time on.
    class Source
    {
    public:
        Source(const std::vector<TrackPoint>& points, int first, int last);

        bool Done() const { return m_done; }
        // True when the segment was read in place and a time came before the one before it.
        bool RunsBack() const { return m_runsBack; }
        const Time& Front() const { return m_front; }
        double Seconds() const { return m_front.GetAbsSeconds(); }
        // Moves past every time equal to Front.
        void Pop();
        // Back to the first time, with the segment's times sorted unless they ascend.
        void RestartChecked();

    private:
        // m_front from the next valid, timed point at or after m_at.
        void Seek();
        bool Ascending() const;

        const TrackPoint* m_begin;
        const TrackPoint* m_at;
        const TrackPoint* m_end;
        // The times of a segment that does not ascend, sorted; empty for one read in place.
        std::vector<Time> m_sorted;
        size_t m_sortedAt = 0;
        Time m_front;
        bool m_done = false;
        bool m_runsBack = false;
    };

    void Start();
    void StartOver();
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
    // Every source was checked for order: after starting over.
    bool m_checked = false;
};
