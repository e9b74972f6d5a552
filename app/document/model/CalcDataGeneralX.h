#pragma once

#include <vector>

#include <boost/signals2/connection.hpp>

#include "app/document/model/CalcDataGeneralI.h"

// The calculated values of a file or folder: its members' values, in member order, as one
// sequence, copying nothing but the record asked for. A point's distance from start counts from
// the composite's first point: the lengths of the members before it are added. The members'
// lengths are taken again on every frame tick and by Recount, so their own recalculations
// show through.
//
// Members are not owned and must outlive this object or the next Clear.
class CalcDataGeneralX : public CalcDataGeneralI
{
public:
    // Empty; joins the frame tick.
    CalcDataGeneralX();
    CalcDataGeneralX(const CalcDataGeneralX&) = delete;
    CalcDataGeneralX& operator=(const CalcDataGeneralX&) = delete;

    void AddMember(const CalcDataGeneralI* member, int pointCount);
    void Clear();
    // Takes the members' lengths again.
    void Recount();

    TrackBox GetValidBox() const override;
    TrackBox GetFilteredBox() const override;
    float GetMaxSpeed() const override;
    float GetMinAcceleration() const override;
    float GetMaxAcceleration() const override;
    double GetLength() const override { return m_offsets.back(); }
    CalcTrackParams GetParams(int index) const override;

private:
    std::vector<const CalcDataGeneralI*> m_members;
    // The global index of each member's first point, and the total after the last member.
    std::vector<int> m_starts{0};
    // The length of the members before each member, and the total after the last member.
    std::vector<double> m_offsets{0.0};
    boost::signals2::scoped_connection m_tick;
};
