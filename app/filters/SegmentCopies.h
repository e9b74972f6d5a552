#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "trackbase/TrackData.h"
#include "trackbase/TrackDataI.h"
#include "trackbase/TrackDataSetImpl.h"

class Track;

// Copies of the points of a run of segments, read as one sequence in their order, for a
// command that changes them off the GUI thread and puts them in place afterwards. The sequence
// has its length from the start, so that what reads it can be set up on the GUI thread; Fill
// makes the copies later, where the work runs. Until then the points read as default ones.
class SegmentCopies : public TrackDataI
{
public:
    // The segments outlive the copies and stand still until Fill has returned.
    explicit SegmentCopies(std::vector<boost::shared_ptr<Track>> segments);

    void Fill();
    const std::vector<boost::shared_ptr<Track>>& GetSegments() const { return m_segments; }
    // The copy of the k-th segment.
    const boost::shared_ptr<TrackData>& GetCopy(size_t k) const { return m_copies[k]; }

    int GetPointCount() const override { return m_count; }
    TrackPoint& GetTrackPoint(int index) override { return m_copied.GetTrackPoint(index); }
    const TrackPoint& GetTrackPoint(int index) const override
    {
        return m_copied.GetTrackPoint(index);
    }

private:
    std::vector<boost::shared_ptr<Track>> m_segments;
    std::vector<boost::shared_ptr<TrackData>> m_copies;
    int m_count = 0;
    // The copies by their place in the run, once made.
    TrackDataSetImpl m_copied;
};
