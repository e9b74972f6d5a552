#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/document/model/CalculatedData.h"
#include "app/document/model/PreparedFile.h"
#include "app/document/model/TrackI.h"
#include "app/document/model/TrackPtNav.h"

// The track object of a segment: its points, their navigator and their calculated values,
// kept in step by every change made through this object. Copies share one record.
//
// Points changed behind its back (through GetTrackData) need an Update(true) before the counts
// and calculated values hold again.
class Track : public TrackI
{
public:
    // An empty track with id -1.
    Track();
    // Shares data; the navigator and the calculated values are built over it at once.
    Track(const boost::shared_ptr<TrackData>& data, int id, int rootId);
    enum Deferred
    {
        DEFER_CALCULATION
    };
    // The same, for a track whose full Update follows at once (a merge): its values are
    // calculated there, after the time check, and only there. Until then they read as zero.
    Track(const boost::shared_ptr<TrackData>& data, int id, int rootId, Deferred);
    // Over parts made off the GUI thread for its points as they are; nothing is calculated.
    Track(const PreparedSegment& prepared, int id, int rootId);

    enum WorkingCopy
    {
        WORKING_COPY
    };
    // A track a filter works on off the GUI thread: it follows no frame tick, so only full
    // updates bring its values up to date.
    Track(const boost::shared_ptr<TrackData>& data, int id, int rootId, WorkingCopy);

    // A full Update made ready on any thread: the points as they are to be, checked for their
    // times, with their lists and values.
    struct Prepared
    {
        boost::shared_ptr<TrackData> data;
        boost::shared_ptr<TrackPtNav> nav;
        boost::shared_ptr<CalculatedData> calc;
    };
    // From a copy of the points that change alters; reads points only.
    static std::shared_ptr<Prepared> Prepare(const TrackData& points,
                                             const std::function<void(TrackData&)>& change);
    // From points made for the update alone (a changed copy), taken as they are.
    static std::shared_ptr<Prepared> Prepare(const boost::shared_ptr<TrackData>& points);
    // From a changed copy of the points whose times all moved by one span: no value is
    // calculated from a time but through the difference of two, so when the time check marks
    // every point of the copy as valid or not as the track's are, the track keeps its lists and
    // values (the prepared object holds the points alone). Otherwise as Prepare. Reads the
    // track's points only.
    std::shared_ptr<Prepared> PrepareShifted(const boost::shared_ptr<TrackData>& points) const;
    // What Update(true) would make of the points prepared, put in place by a few swaps: the
    // track's old points, lists and values go with the prepared object. GUI thread.
    void TakePrepared(Prepared& prepared);

    // The points, navigator and values themselves, for a track object that takes this one's
    // place (a segment moved in the tree).
    PreparedSegment GetParts() const { return {m_record->data, m_record->nav, m_record->calc}; }
    // The frame tick's pending full recalculation, at once.
    void CompletePending();

    // Index and value pairs, ascending by index.
    typedef std::vector<std::pair<int, int>> IndexValues;
    // Filter marks made ready on any thread from the track as it is: the reasons that mark
    // points filtered and the penalties to write, with what they change beyond the points.
    struct Marks
    {
        IndexValues reasons;
        IndexValues penalties;
        // Set when writing the marks in place would not give what a full update gives (the
        // valid times out of order, or values that are not whole): the full update itself.
        std::shared_ptr<Prepared> full;
        // Whether a valid point turns filtered; then the navigator's lists and the values
        // around each such point as they will be.
        bool turns = false;
        std::vector<int> valid;
        std::vector<int> filtered;
        CalculatedData::Marked calc;
    };
    // Reads the points, lists and values only; the track must not change until TakeMarks.
    std::shared_ptr<Marks> PrepareMarks(IndexValues reasons, IndexValues penalties) const;
    // Writes the marks into the points in place and brings the lists and values up to date as
    // a full Update(true) after them would, recalculating only around the points that turned
    // filtered. GUI thread.
    void TakeMarks(Marks& marks);

    const CalcDataGeneralI& GetCalcData() const override { return *m_record->calc; }
    const TrackPtNavI& GetNav() const override { return *m_record->nav; }
    bool GetPointEx(int index, TrackPointEx& out) const override;
    bool GetPoint(int index, TrackPoint& out) const override;
    bool GetPosition(int index, double& x, double& y, double& z) const override;
    int GetId() const override { return m_record->id; }
    int GetPointCount() const override { return m_record->nav->GetTotalCount(); }

    void Update(bool full) override;
    void Reserved() override {}
    void DeletePoint(int index) override;
    void SetPoint(int index, const TrackPoint& point) override;
    void InsertPoint(int index, const TrackPoint& point) override;
    TrackPointStatus* GetPointStatus(int index) override;
    int DeleteFilteredPoints() override;
    void RestoreFilteredPoints() override;

    TrackData& GetTrackData() override { return *m_record->data; }
    const TrackData& GetTrackData() const override { return *m_record->data; }
    TrackDataI& GetTrackDataI() override { return *m_record->data; }
    const TrackDataI& GetTrackDataI() const override { return *m_record->data; }

    void AddMember(const boost::shared_ptr<TrackI>&) override {}
    int GetLocalIndex(int, int) const override { return -1; }
    int GetLeafId(int) const override { return m_record->id; }
    int GetStartIndex() const override { return m_record->start; }
    int GetRootId() const override { return m_record->rootId; }
    void SetStartIndex(int start) override { m_record->start = start; }
    void ClearMembers() override {}

private:
    Track(const boost::shared_ptr<TrackData>& data, int id, int rootId, bool calculate,
          bool followTick);

    struct TrackInternal
    {
        boost::shared_ptr<TrackData> data;
        boost::shared_ptr<TrackPtNav> nav;
        boost::shared_ptr<CalculatedData> calc;
        int id = -1;
        int rootId = -1;
        int start = 0;
    };

    bool Holds(int index) const;
    // Recalculates from the valid point before index to the valid point after it.
    void RecalculateAround(int index);
    // Rebuilds the lists and recalculates every point.
    void Refresh();

    boost::shared_ptr<TrackInternal> m_record;
};
