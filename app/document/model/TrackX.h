#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/document/model/CalcDataGeneralX.h"
#include "app/document/model/TrackI.h"
#include "app/document/model/TrackPtNavX.h"

// The track object of a file or folder: its members' points, in member order, as one sequence
// with one global index. It owns no points; reads and changes go to the member that holds the
// index, with the index made local to it. Copies share one record.
//
// The member list holds until the tree below changes: then the tree holder clears and adds the
// members again, bottom-up, calls Update, and SetStartIndex(0) on the file. Changes made through
// the composite leave its own counts and lengths as they were until then.
class TrackX : public TrackI
{
public:
    TrackX(int id, int rootId);

    const CalcDataGeneralI& GetCalcData() const override { return m_record->calc; }
    const TrackPtNavI& GetNav() const override { return m_record->nav; }
    // The distance from start counts from the composite's first point; the other calculated
    // values are the member's.
    bool GetPointEx(int index, TrackPointEx& out) const override;
    bool GetPoint(int index, TrackPoint& out) const override;
    bool GetPosition(int index, double& x, double& y, double& z) const override;
    int GetId() const override { return m_record->id; }
    int GetPointCount() const override { return m_record->nav.GetTotalCount(); }

    void Update(bool full) override;
    void Reserved() override {}
    void DeletePoint(int index) override;
    void SetPoint(int index, const TrackPoint& point) override;
    void InsertPoint(int index, const TrackPoint& point) override;
    TrackPointStatus* GetPointStatus(int index) override;
    int DeleteFilteredPoints() override { return 0; }
    void RestoreFilteredPoints() override {}

    TrackData& GetTrackData() override { return m_record->empty; }
    const TrackData& GetTrackData() const override { return m_record->empty; }
    TrackDataI& GetTrackDataI() override { return *m_record; }
    const TrackDataI& GetTrackDataI() const override { return *m_record; }

    void AddMember(const boost::shared_ptr<TrackI>& member) override;
    int GetLocalIndex(int index, int leafId) const override;
    int GetLeafId(int index) const override;
    int GetStartIndex() const override { return m_record->start; }
    int GetRootId() const override { return m_record->rootId; }
    void SetStartIndex(int start) override;
    void ClearMembers() override;

private:
    // A global index resolved to its member.
    struct Place
    {
        TrackI* member;
        int local;
    };

    class TrackXInternal : public TrackDataI
    {
    public:
        TrackXInternal(int id, int rootId) : id(id), rootId(rootId) {}

        // The member holding index; a null member when none does.
        Place Resolve(int index) const;

        int GetPointCount() const override { return nav.GetTotalCount(); }
        // The member's point; for an index no member holds, the default point (a scratch
        // default point, reset on every call, for the changeable one).
        TrackPoint& GetTrackPoint(int index) override;
        const TrackPoint& GetTrackPoint(int index) const override;

        CalcDataGeneralX calc;
        TrackPtNavX nav;
        TrackData empty;
        int id;
        int rootId;
        int start = 0;
        std::vector<TrackI*> members;
    };

    boost::shared_ptr<TrackXInternal> m_record;
};
