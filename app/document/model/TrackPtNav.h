#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/document/model/TrackPtNavI.h"
#include "trackbase/TrackData.h"

// The navigator of one segment. Its lists are built by Rebuild, which the track calls after
// every change of a point's validity or of the point count.
class TrackPtNav : public TrackPtNavI
{
public:
    // Rebuilds at once.
    explicit TrackPtNav(const boost::shared_ptr<const TrackData>& data);

    void Rebuild();
    // The lists of another navigator, built over the points this one's data now holds; it
    // gets these in exchange.
    void TakeLists(TrackPtNav& other);
    // The same from lists made ahead for the points as they now are: the valid and the
    // filtered indices, ascending; they get the old lists in exchange.
    void TakeLists(std::vector<int>& valid, std::vector<int>& filtered);

    int GetFirstValid() const override;
    int GetLastValid() const override;
    int GetNext(int index, int kind) const override;
    int GetPrev(int index, int kind) const override;
    int GetValidOrdinalFrom(int index) const override;
    int GetValidByOrdinal(int ordinal) const override;
    int GetValidCount() const override { return static_cast<int>(m_valid.size()); }
    int GetFilteredCount() const override { return static_cast<int>(m_filtered.size()); }
    int GetTotalCount() const override { return GetValidCount() + GetFilteredCount(); }
    // Into memory reserved with huge pages: the lists of a long track are copied whole.
    void GetValidList(std::vector<int>& out) const override;
    void GetFilteredList(std::vector<int>& out) const override;

private:
    // The points that exist both now and at the last rebuild.
    int ScanLimit() const;
    // The first point from index upwards (the last from index downwards) whose validity is
    // wanted; -1 when none.
    int ScanUp(int index, bool valid) const;
    int ScanDown(int index, bool valid) const;

    boost::shared_ptr<const TrackData> m_data;
    int m_count = 0;
    std::vector<int> m_valid;
    std::vector<int> m_filtered;
};
