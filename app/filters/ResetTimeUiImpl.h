#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/document/model/TimeChecker.h"
#include "core/Time.h"
#include "core/UnitsConv.h"

struct SetTimeRequest;
class SetTimeUiI;
class TrackDataI;
class TrackDataSetI;

// Asks how to treat a point sequence with missing or disordered times, and rebuilds them:
// after a file was opened (not forced) and for the reset command (forced: even increasing
// times are spread anew by distance, first and last kept). Timestamp classes are TimeChecker's.
//
// After an open the sequence is a file's segments, and each segment's times are judged within
// it: a file whose segments each have every time, none before the one before it, is never
// asked about, in whatever order the segments were stored. Generating then fills missing times
// only; recorded times are replaced in a segment whose last time lies before its first, and
// nowhere else.
class ResetTimeUiImpl
{
public:
    // The points and the dialog outlive this.
    ResetTimeUiImpl(TrackDataI& points, SetTimeUiI& ui);

    // The segments the points are made of, in their order, each outliving this; without them
    // the points are one segment.
    void SetSegments(const std::vector<TrackDataI*>& segments) { m_segments = segments; }
    // The time the dialog suggests for the first point (UTC); null for none.
    void SetSuggestedStart(const Time& utc) { m_suggestedStart = utc; }
    // The unit the dialog shows speeds in; by default the user's.
    void SetSpeedUnits(UnitsConv::SpeedUnits units) { m_units = units; }

    // False when the user cancelled the dialog.
    bool Run(bool forced);
    // Whether Run changed a time.
    bool TimesChanged() const { return m_checker.TimesChanged() || m_segmentTimesChanged; }

private:
    bool RunForced();
    bool RunAfterOpen();
    // The class the dialog is asked with after an open; 0 when no segment needs asking about.
    int OpenClass() const;
    // Asks the dialog for the class; false when cancelled.
    bool Ask(int timeClass, SetTimeRequest& request);
    void Generate(int timeClass, bool clear, double kmh, const Time& start);
    void GenerateAfterOpen(int timeClass, double kmh, const Time& start);

    TrackDataI& m_points;
    TimeChecker m_checker;
    std::vector<TrackDataI*> m_segments;
    bool m_segmentTimesChanged = false;
    SetTimeUiI& m_ui;
    Time m_suggestedStart;
    UnitsConv::SpeedUnits m_units;
};

boost::shared_ptr<ResetTimeUiImpl> MakeResetTimeUi(TrackDataI& points, SetTimeUiI& ui);

// The check of a file just loaded, before it enters the document: its segments' points, the
// file's modification time (UTC) as the suggested start. False when the user cancelled;
// changed tells whether a time was rebuilt.
bool CheckLoadedTimes(TrackDataSetI& data, const Time& modifiedUtc, SetTimeUiI& ui, bool& changed);
