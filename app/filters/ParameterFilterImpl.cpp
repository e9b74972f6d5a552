/*
 * Asks the filters in list order about each readable point after the first and stops at the first
 * answer other than KEEP.
 */
#include "app/filters/ParameterFilterImpl.h"

#include "app/document/model/TrackI.h"

Filter::Result ParameterFilterImpl::Test(const TrackI& track) const
{
    const int count = track.GetTrackDataI().GetPointCount();
    if (count < 3)
        return Filter::Result();
    TrackPointEx point;
    for (int i = 1; i < count; ++i) {
        if (!track.GetPointEx(i, point))
            continue;
        for (const std::unique_ptr<BasicFilter>& filter : m_filters) {
            const int answer = filter->Test(point);
            // The answer's distance from REJECT_THIS shifts the index: one below it names point i
            // - 1.
            if (answer != BasicFilter::KEEP)
                return Filter::Result{i + answer - BasicFilter::REJECT_THIS, filter->GetReason()};
        }
    }
    return Filter::Result();
}
