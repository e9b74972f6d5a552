#include "app/filters/ResetTimeUiImpl.h"

#include <boost/make_shared.hpp>

#include "app/filters/FilterTimeSetSettings.h"
#include "app/filters/SetTimeValues.h"
#include "commonui/OptUnits.h"
#include "core/TimeConv.h"

namespace {

constexpr double SUGGESTED_DAYS_BACK = 20;

}  // namespace

ResetTimeUiImpl::ResetTimeUiImpl(TrackDataI& points, SetTimeUiI& ui)
    : m_checker(points),
      m_ui(ui),
      m_units(UnitsConv::GetSpeedUnits(OptUnits::GetInstance().GetMeasuringSystem()))
{}

bool ResetTimeUiImpl::Run(bool forced)
{
    int timeClass = m_checker.GetTimeClass();
    const bool reversed = m_checker.IsReversed();
    if (timeClass == TimeChecker::ALL_TIMED) {
        if (!reversed) {
            if (forced) {
                m_checker.ClearTimes(TimeChecker::ALL_TIMED);
                m_checker.RegenerateInterior();
            }
            return true;
        }
        timeClass = TimeChecker::ENDS_WRONG;
    }
    SetTimeRequest request;
    request.timeClass = timeClass;
    if (timeClass == TimeChecker::NONE_TIMED || timeClass == TimeChecker::ENDS_WRONG)
        request.speedText =
            SetTimeValues::InitialSpeedText(FilterTimeSetSettings().speed.Get(), m_units);
    if (timeClass == TimeChecker::NONE_TIMED)
        request.localStart = SetTimeValues::CutToMinutes(
            Time::GetCurTime() -
            TimeSpan::FromSeconds(SUGGESTED_DAYS_BACK * Time::SECONDS_PER_DAY));
    if (!m_suggestedStart.IsNull())
        request.localStart = SetTimeValues::CutToMinutes(TimeConv::UtcToLocal(m_suggestedStart));
    if (!m_ui.AskSetTime(request))
        return false;
    // "Mark as filtered" changes nothing here: the next full update's check marks the points.
    if (request.choice == 1)
        Generate(timeClass, forced || reversed,
                 SetTimeValues::SpeedForUse(request.speedText, m_units),
                 SetTimeValues::LocalToUtcSeconds(request.localStart));
    return true;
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
            m_checker.ExtrapolateEnds(kmh);
            m_checker.RegenerateInterior();
            break;
        default:
            m_checker.RegenerateInterior();
    }
}

boost::shared_ptr<ResetTimeUiImpl> MakeResetTimeUi(TrackDataI& points, SetTimeUiI& ui)
{
    return boost::make_shared<ResetTimeUiImpl>(points, ui);
}

bool CheckLoadedTimes(TrackDataI& points, const Time& modifiedUtc, SetTimeUiI& ui, bool& changed)
{
    ResetTimeUiImpl reset(points, ui);
    reset.SetSuggestedStart(modifiedUtc);
    if (!reset.Run(false))
        return false;
    changed = reset.TimesChanged();
    return true;
}
