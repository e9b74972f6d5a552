#pragma once

#include <boost/shared_ptr.hpp>

#include "app/document/TimeChecker.h"
#include "core/Time.h"
#include "core/UnitsConv.h"

class SetTimeUiI;
class TrackDataI;

// Asks how to treat a point sequence with missing or disordered times, and rebuilds them:
// after a file was opened (not forced: a sequence whose times all increase is left alone
// without a question) and for the reset command (forced: even increasing times are spread
// anew by distance, first and last kept). Timestamp classes are TimeChecker's.
class ResetTimeUiImpl
{
public:
    // The points and the dialog outlive this.
    ResetTimeUiImpl(TrackDataI& points, SetTimeUiI& ui);

    // The time the dialog suggests for the first point (UTC); null for none.
    void SetSuggestedStart(const Time& utc) { m_suggestedStart = utc; }
    // The unit the dialog shows speeds in; by default the user's.
    void SetSpeedUnits(UnitsConv::SpeedUnits units) { m_units = units; }

    // False when the user cancelled the dialog.
    bool Run(bool forced);
    // Whether Run changed a time.
    bool TimesChanged() const { return m_checker.TimesChanged(); }

private:
    void Generate(int timeClass, bool clear, double kmh, const Time& start);

    TimeChecker m_checker;
    SetTimeUiI& m_ui;
    Time m_suggestedStart;
    UnitsConv::SpeedUnits m_units;
};

boost::shared_ptr<ResetTimeUiImpl> MakeResetTimeUi(TrackDataI& points, SetTimeUiI& ui);

// The check of a file just loaded, before it enters the document: its points as one sequence,
// the file's modification time (UTC) as the suggested start. False when the user cancelled;
// changed tells whether a time was rebuilt.
bool CheckLoadedTimes(TrackDataI& points, const Time& modifiedUtc, SetTimeUiI& ui, bool& changed);
