#pragma once

#include <boost/shared_ptr.hpp>

#include "core/Time.h"
#include "trackbase/TrackPointEx.h"

class TrackI;
class TrackTreeHolder;

// Maps the rows of the point list to point indexes of one track object and gives a row's
// point. Reading the same row again answers from a one-row cache until Refresh. Holds the
// track object, so a track removed from the document stays readable until the list drops the
// navigator. GUI thread only.
class PtListNavI
{
public:
    virtual ~PtListNavI() = default;
    // Forgets the cached point and remembers the time of the track's first valid point.
    virtual void Refresh() = 0;
    virtual int GetCount() const = 0;
    // The row's point and its position code (TrackTreeHolder::LeafPlace; 0 for no row).
    virtual int GetPoint(int row, TrackPointEx& out) = 0;
    virtual Time GetStartTime() const = 0;
    // The fraction digits the list's times show: 2 where the track's times fall between whole
    // seconds (a 4 Hz log), else 0. Judged at Refresh from the track's first points and a
    // sample spread over the rest, so that a million points cost no more than a few thousand.
    virtual int GetTimeDigits() const = 0;
    // -1 for a row that holds no point.
    virtual int RowToIndex(int row) const = 0;
    // The row of the point, or of the first listed point after it; GetCount when none follows.
    virtual int IndexToRow(int index) const = 0;
    virtual bool ShowsAll() const = 0;
};

// What both navigators share: the track, the remembered start and the one-row cache.
class PtListNavBase : public PtListNavI
{
public:
    PtListNavBase(const TrackTreeHolder& holder, int track);

    void Refresh() override;
    int GetPoint(int row, TrackPointEx& out) override;
    Time GetStartTime() const override { return m_start; }
    int GetTimeDigits() const override { return m_timeDigits; }

protected:
    const TrackTreeHolder& m_holder;
    int m_track;
    boost::shared_ptr<TrackI> m_object;

private:
    int JudgeTimeDigits() const;

    Time m_start;
    int m_timeDigits = 0;
    int m_lastRow = -1;
    int m_lastCode = 0;
    TrackPointEx m_cached;
    bool m_cacheValid = false;
};

// Every point: a row is a point index.
class PtListNavAll : public PtListNavBase
{
public:
    using PtListNavBase::PtListNavBase;
    int GetCount() const override;
    int RowToIndex(int row) const override;
    int IndexToRow(int index) const override;
    bool ShowsAll() const override { return true; }
};

// Valid points only: a row is the ordinal among them.
class PtListNavValidOnly : public PtListNavBase
{
public:
    using PtListNavBase::PtListNavBase;
    int GetCount() const override;
    int RowToIndex(int row) const override;
    int IndexToRow(int index) const override;
    bool ShowsAll() const override { return false; }
};
