#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include "app/document/model/CalcDataGeneralI.h"
#include "app/document/model/TrackPtNavI.h"
#include "trackbase/TrackData.h"

// The calculated values of one segment, one record per point, kept in step with its points by
// the track object.
//
// A valid point is measured against the nearest valid points before and after it, a filtered
// point against its direct neighbours; a valid point with no valid point before it has no leg.
// The distance from start sums the legs of the valid points.
//
// Recalculating a part of the track refreshes the records of that part at once; the distance
// from start, the boxes and the extremes follow in one full recalculation on the frame tick
// after the burst of changes ends (a pending count of at most 2, one down per tick).
class CalculatedData : public CalcDataGeneralI
{
public:
    enum TickJoin
    {
        JOIN_TICK,
        // For values calculated off the GUI thread: JoinFrameTick follows on the GUI thread, or
        // never for a working copy, whose lengths and boxes then only a whole-track
        // recalculation brings up to date.
        JOIN_LATER
    };

    // Calculates the whole track (unless calculate is false: then the first recalculation
    // does) and joins the frame tick as join says. The navigator must be up to date with the
    // data at every recalculation.
    CalculatedData(const boost::shared_ptr<const TrackPtNavI>& nav,
                   const boost::shared_ptr<const TrackData>& data, bool calculate = true,
                   TickJoin join = JOIN_TICK);
    CalculatedData(const CalculatedData&) = delete;
    CalculatedData& operator=(const CalculatedData&) = delete;

    // Points first to last (clamped to the track; a last below 0 means the end). The whole
    // track is a full recalculation; a part needs the records to be one per point.
    void Recalculate(int first, int last);
    void RecalculateAll() { Recalculate(0, -1); }
    // Drops the record of a deleted point; out of range does nothing.
    void RemoveParams(int index);
    // The values of another object, fully calculated over the points this one's data now
    // holds; it gets these in exchange. Nothing stays pending.
    void TakeValues(CalculatedData& other);

    // What marking points filtered changes, measured ahead (on any thread, reading only) from
    // the points' validity once marked: the records around each point that turns filtered, and
    // the boxes and extremes of the whole track. The distances from start follow when the
    // marks are written. Valid and filtered are the navigator's lists after the marks.
    struct Marked
    {
        // The runs of points whose records change, ascending and apart, and their records in
        // that order.
        std::vector<std::pair<int, int>> runs;
        std::vector<CalcTrackParams> records;
        TrackBox validBox;
        TrackBox filteredBox;
        CalcTrackParams minimum;
        CalcTrackParams maximum;
    };
    // Whether the values are whole, as a full recalculation leaves them: nothing pends and
    // there is a record a point. Only then can marks be measured ahead.
    bool IsWhole() const;
    // turned: the ascending indices of points that the marks turn from valid to filtered.
    Marked MeasureMarked(const std::vector<int>& turned, const std::vector<int>& valid,
                         const std::vector<int>& filtered) const;
    // Writes what was measured once the points are marked and the navigator holds the lists it
    // was measured with: what a full recalculation would give, the distances from start summed
    // anew from the first changed run. Nothing stays pending.
    void TakeMarked(const Marked& marked);

    TrackBox GetValidBox() const override { return m_validBox; }
    TrackBox GetFilteredBox() const override { return m_filteredBox; }
    float GetMaxSpeed() const override { return m_maximum.speed; }
    float GetMinAcceleration() const override { return m_minimum.acceleration; }
    float GetMaxAcceleration() const override { return m_maximum.acceleration; }
    double GetLength() const override;
    CalcTrackParams GetParams(int index) const override;
    const CalcTrackParams* GetParamsBlock(int first, int last) const override;

    int GetPendingTicks() const { return m_pending; }
    // GUI thread only; once.
    void JoinFrameTick();

private:
    void OnFrameTick();
    void ResetAll(int count);
    void CalculateRange(int first, int last, bool full);
    // From the first point on, the distances from start of the valid points as a full
    // recalculation sums them; 0 for filtered ones.
    void SumDistances(int first);
    void Widen(const CalcTrackParams& params);

    boost::shared_ptr<const TrackPtNavI> m_nav;
    boost::shared_ptr<const TrackData> m_data;
    std::vector<CalcTrackParams> m_params;
    TrackBox m_validBox;
    TrackBox m_filteredBox;
    // Only leg length, speed and acceleration (holding the acceleration's size) are kept.
    CalcTrackParams m_minimum;
    CalcTrackParams m_maximum;
    int m_pending = 0;
    boost::signals2::scoped_connection m_tick;
};
