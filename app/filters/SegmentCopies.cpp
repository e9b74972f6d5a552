/*
 * Makes empty copies and the point total at once and later assigns the points into those same copy
 * objects, so a pointer from GetCopy stays good across Fill.
 */
#include "app/filters/SegmentCopies.h"

#include <boost/make_shared.hpp>

#include "app/document/model/Track.h"

SegmentCopies::SegmentCopies(std::vector<boost::shared_ptr<Track>> segments)
    : m_segments(std::move(segments))
{
    for (const auto& segment : m_segments) {
        m_count += segment->GetPointCount();
        m_copies.push_back(boost::make_shared<TrackData>());
    }
}

void SegmentCopies::Fill()
{
    for (size_t k = 0; k < m_segments.size(); ++k) {
        *m_copies[k] = m_segments[k]->GetTrackData();
        m_copied.Add(static_cast<int>(k), m_copies[k]);
    }
}
