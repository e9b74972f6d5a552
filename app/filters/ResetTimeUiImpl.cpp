/*
 * Decides whether a track's times need repair, asks the user through the dialog interface and then
 * has TimeChecker write the times. A forced run works on the whole sequence and may clear times by
 * class before generating new ones; a run after an open classifies segment by segment and clears
 * only segments whose times go back. CheckLoadedTimes drives the second kind and hands over the
 * segments and the suggested start before Run, since both shape the question asked. A refused
 * dialog ends either run with false before anything is generated.
 */
#include "app/filters/ResetTimeUiImpl.h"

#include <algorithm>

#include <boost/make_shared.hpp>

#include "app/filters/FilterTimeSetSettings.h"
#include "app/filters/SetTimeValues.h"
#include "commonui/OptUnits.h"
#include "core/TimeConv.h"
#include "trackbase/TrackDataSetI.h"

namespace {

constexpr double SUGGESTED_DAYS_BACK = 20;

// What asking about one segment after an open takes: 0 nothing, else the class whose dialog
// offers what its repair needs (a speed for untimed ends or times that go back).
int SegmentClass(const TimeChecker& segment)
{
    const int timeClass = segment.GetTimeClass();
    const bool backwards = segment.RunsBackwards();
    switch (timeClass) {
        case TimeChecker::ALL_TIMED:
            return backwards ? TimeChecker::ENDS_WRONG : 0;
        case TimeChecker::ENDS_WRONG:
            // Ends at one and the same time are coarse, not wrong: only the inside lacks times.
            return backwards || !segment.IsReversed() ? TimeChecker::ENDS_WRONG
                                                      : TimeChecker::GAPS_INSIDE;
        // OpenClass catches a wholly untimed file before it asks about segments, so an untimed
        // segment here sits beside timed ones: it needs a speed, which Ask also fills in for
        // ENDS_WRONG.
        case TimeChecker::NONE_TIMED:
            return TimeChecker::ENDS_WRONG;
        default:
            return timeClass;
    }
}

}  // namespace

ResetTimeUiImpl::ResetTimeUiImpl(TrackDataI& points, SetTimeUiI& ui)
    : m_points(points),
      m_checker(points),
      m_ui(ui),
      m_units(UnitsConv::GetSpeedUnits(OptUnits::GetInstance().GetMeasuringSystem()))
{}

bool ResetTimeUiImpl::Run(bool forced)
{
    return forced ? RunForced() : RunAfterOpen();
}

bool ResetTimeUiImpl::RunForced()
{
    int timeClass = m_checker.GetTimeClass();
    if (timeClass == TimeChecker::ALL_TIMED) {
        // Complete times that are not reversed need no dialog: the interior is spread at once.
        // Reversed ones go on as ENDS_WRONG, which asks for a speed.
        if (!m_checker.IsReversed()) {
            m_checker.SpreadInterior();
            return true;
        }
        timeClass = TimeChecker::ENDS_WRONG;
    }
    SetTimeRequest request;
    if (!Ask(timeClass, request))
        return false;
    // "Mark as filtered" changes nothing here: the next full update's check marks the points.
    if (request.choice == 1)
        Generate(timeClass, true, SetTimeValues::SpeedForUse(request.speedText, m_units),
                 SetTimeValues::LocalToUtcSeconds(request.localStart));
    return true;
}

bool ResetTimeUiImpl::RunAfterOpen()
{
    const int timeClass = OpenClass();
    if (timeClass == 0)
        return true;
    SetTimeRequest request;
    // False goes back to CheckLoadedTimes, which then returns false and leaves its changed
    // argument unwritten; a choice other than 1 generates nothing yet counts as done.
    if (!Ask(timeClass, request))
        return false;
    if (request.choice == 1)
        GenerateAfterOpen(timeClass, SetTimeValues::SpeedForUse(request.speedText, m_units),
                          SetTimeValues::LocalToUtcSeconds(request.localStart));
    return true;
}

int ResetTimeUiImpl::OpenClass() const
{
    if (m_checker.GetTimeClass() == TimeChecker::NONE_TIMED)
        return TimeChecker::NONE_TIMED;
    if (m_segments.empty())
        return SegmentClass(m_checker);
    int timeClass = 0;
    for (TrackDataI* points : m_segments) {
        const int segmentClass = SegmentClass(TimeChecker(*points));
        // ENDS_WRONG wins over the other classes, since its dialog supplies the speed: segments
        // classed 0, GAPS_INSIDE and ENDS_WRONG give ENDS_WRONG.
        if (segmentClass == TimeChecker::ENDS_WRONG)
            return segmentClass;
        timeClass = std::max(timeClass, segmentClass);
    }
    return timeClass;
}

bool ResetTimeUiImpl::Ask(int timeClass, SetTimeRequest& request)
{
    request.timeClass = timeClass;
    if (timeClass == TimeChecker::NONE_TIMED || timeClass == TimeChecker::ENDS_WRONG)
        request.speedText =
            SetTimeValues::InitialSpeedText(FilterTimeSetSettings().speed.Get(), m_units);
    if (timeClass == TimeChecker::NONE_TIMED)
        request.localStart = SetTimeValues::CutToMinutes(
            Time::GetCurTime() -
            TimeSpan::FromSeconds(SUGGESTED_DAYS_BACK * Time::SECONDS_PER_DAY));
    // A start set beforehand replaces the one 20 days back. It is held in UTC and offered as local
    // time; the callers turn the answer back with LocalToUtcSeconds.
    if (!m_suggestedStart.IsNull())
        request.localStart = SetTimeValues::CutToMinutes(TimeConv::UtcToLocal(m_suggestedStart));
    return m_ui.AskSetTime(request);
}

void ResetTimeUiImpl::Generate(int timeClass, bool clear, double kmh, const Time& start)
{
    if (clear && timeClass != TimeChecker::NONE_TIMED)
        m_checker.ClearTimes(timeClass);
    switch (timeClass) {
        case TimeChecker::NONE_TIMED:
            m_checker.SetStart(start, kmh);
            break;
        case TimeChecker::ENDS_WRONG:
            // The ends get their times first because the interior is filled in between them.
            m_checker.ExtrapolateEnds(kmh);
            m_checker.RegenerateInterior();
            break;
        default:
            m_checker.RegenerateInterior();
    }
}

void ResetTimeUiImpl::GenerateAfterOpen(int timeClass, double kmh, const Time& start)
{
    if (timeClass != TimeChecker::NONE_TIMED) {
        // Only a segment whose times go back loses them, counted back from its last one; the
        // walks over the file then fill what is missing elsewhere.
        std::vector<TrackDataI*> segments = m_segments;
        if (segments.empty())
            segments.push_back(&m_points);
        for (TrackDataI* points : segments) {
            TimeChecker segment(*points);
            if (!segment.RunsBackwards())
                continue;
            segment.ClearTimes(TimeChecker::ENDS_WRONG);
            segment.ExtrapolateEnds(kmh);
            segment.RegenerateInterior();
            // The checker lives for one pass only, so its change flag is gathered here; once true
            // it stays true.
            m_segmentTimesChanged = m_segmentTimesChanged || segment.TimesChanged();
        }
    }
    // Passing false skips ClearTimes, which would otherwise be applied to the whole sequence,
    // including segments whose times run forward.
    Generate(timeClass, false, kmh, start);
}

boost::shared_ptr<ResetTimeUiImpl> MakeResetTimeUi(TrackDataI& points, SetTimeUiI& ui)
{
    return boost::make_shared<ResetTimeUiImpl>(points, ui);
}

bool CheckLoadedTimes(TrackDataSetI& data, const Time& modifiedUtc, SetTimeUiI& ui, bool& changed)
{
    // The data set's sequence runs over its segments by ascending id, the order they were read.
    const std::map<int, boost::shared_ptr<TrackData>> all = data.GetAll();
    // The raw pointers stay valid while reset runs because the local map shares ownership of the
    // segments until this function returns.
    std::vector<TrackDataI*> segments;
    for (const auto& entry : all)
        segments.push_back(entry.second.get());
    ResetTimeUiImpl reset(data.GetTrackDataI(), ui);
    reset.SetSegments(segments);
    reset.SetSuggestedStart(modifiedUtc);
    if (!reset.Run(false))
        return false;
    changed = reset.TimesChanged();
    return true;
}
