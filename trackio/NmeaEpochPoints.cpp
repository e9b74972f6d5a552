#include "trackio/NmeaEpochPoints.h"

#include "core/Time.h"
#include "core/TimeSpan.h"
#include "gps/NmeaData.h"
#include "trackbase/TrackData.h"

namespace {

const double HALF_DAY = 43200.0;

bool IsFix(const NmeaData& epoch)
{
    return epoch.Has(NmeaData::STATUS_VALID) && epoch.statusValid && epoch.Has(NmeaData::TIME) &&
           epoch.Has(NmeaData::POSITION);
}

Time TimeOf(int date, double timeOfDay)
{
    return Time::TimeDays(date) + TimeSpan::FromSeconds(timeOfDay);
}

PositionFixType FixTypeOfMode(int mode)
{
    switch (mode) {
        case 2:
            return FIX_2D;
        case 3:
            return FIX_3D;
        default:
            return FIX_NOT_GIVEN;
    }
}

}  // namespace

NmeaEpochPoints::NmeaEpochPoints(TrackData& track) : m_track(track) {}

// An epoch without a position gives no point: one at 0, 0 would lie thousands of kilometres off
// the track. An epoch without a time has no place in the log at all.
void NmeaEpochPoints::Add(const NmeaData& epoch)
{
    if (!epoch.Has(NmeaData::TIME))
        return;
    const int day = ChainDay(epoch.time);
    if (epoch.HasDateTime()) {
        m_dateOfChainDay0 = epoch.date - day;
        if (!m_dated) {
            m_dated = true;
            DateWaiting();
        }
    }
    if (!IsFix(epoch))
        return;
    if (!m_dated)
        m_waiting.emplace_back(day, epoch.time);
    Emit(epoch, day + m_dateOfChainDay0);
}

void NmeaEpochPoints::Finish()
{
    if (m_dated)
        return;
    m_undatedFixes = static_cast<long long>(m_waiting.size());
    m_track.points.clear();
    m_waiting.clear();
}

int NmeaEpochPoints::ChainDay(double timeOfDay)
{
    if (m_chained && timeOfDay < m_chainTime - HALF_DAY)
        ++m_chainDay;
    m_chained = true;
    m_chainTime = timeOfDay;
    return m_chainDay;
}

// The waiting fixes are the track's first points, in order.
void NmeaEpochPoints::DateWaiting()
{
    for (size_t i = 0; i < m_waiting.size(); ++i) {
        const auto& [day, timeOfDay] = m_waiting[i];
        m_track.points[i].time = TimeOf(day + m_dateOfChainDay0, timeOfDay);
    }
    std::vector<std::pair<int, double>>().swap(m_waiting);
}

void NmeaEpochPoints::Emit(const NmeaData& e, int date)
{
    TrackPoint point(TVector3<double>(e.longitude, e.latitude, e.altitude), TimeOf(date, e.time));
    // An epoch of RMC alone has no altitude: no elevation, not 0 m.
    if (!e.Has(NmeaData::ALTITUDE))
        point.ClearElevation();
    if (e.Has(NmeaData::SPEED))
        point.SetGpsSpeed(e.speed);
    if (e.Has(NmeaData::COURSE))
        point.SetGpsAzimuth(e.course);
    if (e.Has(NmeaData::PDOP))
        point.SetPdop(e.pdop);
    if (e.Has(NmeaData::HDOP))
        point.SetHdop(e.hdop);
    if (e.Has(NmeaData::VDOP))
        point.SetVdop(e.vdop);
    if (e.Has(NmeaData::SATELLITES_USED))
        point.SetSatInView(e.satellitesUsed);
    if (e.Has(NmeaData::FIX_MODE))
        point.SetPosFixType(FixTypeOfMode(e.fixMode));
    m_track.points.push_back(point);
}
