/*
 * Turns the device's epochs into track points and keeps the running distance and heading. OnNewFix
 * has the filter judge each fix, stores the point in memory and in the backup, then measures from
 * the last valid point to the new one. The public methods that lock m_mutex do so themselves, so
 * none of them may be called with it held.
 */
#include "gpsdata/GpsLog.h"

#include <cmath>
#include <cstdio>

#include "core/Dir.h"
#include "core/Singleton.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "external/math/TMath.h"
#include "gps/GpsFixData.h"
#include "gps/GpsPluginLoader.h"
#include "gpsdata/GpsLogBackup.h"
#include "gpsdata/GpsPointRecord.h"
#include "gpsdata/SphericalAngle.h"

const wchar_t GpsLog::BACKUP_NAME[] = L"gpslog.tmp";

namespace {

std::wstring DefaultBackupPath()
{
    const std::wstring folder = Dir::GetAppDataDir();
    Dir::CreatePath(folder);
    // No separator is added, so the folder has to end in one.
    return folder + GpsLog::BACKUP_NAME;
}

std::wstring TrackFileName()
{
    TimeConv::TimeComponents c;
    TimeConv::GetComponents(Time::GetCurTime(), c);
    char name[64];
    std::snprintf(name, sizeof name, "gpslog_%04d%02d%02d_%02d%02d%02d.gpx", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return String::Utf8ToWide(name);
}

void Add(std::atomic<double>& value, double amount)
{
    double old = value.load();
    // On failure compare_exchange_weak loads the current value into old, so the next try adds to
    // that and no other thread's amount is lost.
    while (!value.compare_exchange_weak(old, old + amount)) {
    }
}

}  // namespace

GpsLog& GpsLog::Instance()
{
    return Singleton<GpsLog>::Instance();
}

GpsLog::GpsLog() : GpsLog(GpsPluginLoader::GetDevice(), DefaultBackupPath()) {}

GpsLog::GpsLog(GpsDevice* device, const std::wstring& backupPath)
    : m_device(device), m_backup(new GpsLogBackup(backupPath))
{
    // Marks that there is no earlier point, so the first accepted fix adds no distance and sets no
    // heading.
    m_lastValid.SetValidity(false);
    // From here on a non-null backup means one that opened.
    if (!m_backup->IsOpen())
        m_backup.reset();
    // Connected last, because a handler may run on another thread as soon as its slot is in place.
    m_slots.Connect(m_device->GetEpochSignal(), [this] { OnNewFix(); });
    m_slots.Connect(m_device->GetStateSignal(),
                    [this](GpsState from, GpsState to) { OnGpsStateChanged(from, to); });
}

GpsLog::~GpsLog()
{
    // Closed before the mutex is taken: Close waits for a running handler, which may itself be
    // waiting for that mutex.
    m_slots.Close();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_backup.reset();
}

bool GpsLog::IsEmpty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_points.empty();
}

GpsPoints GpsLog::GetGpsPoints() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_points;
}

bool GpsLog::GetLastValidGpsPoint(GpsPoint& point) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Searches the points rather than using m_lastValid, so it also finds those brought back by
    // Resume.
    for (auto it = m_points.rbegin(); it != m_points.rend(); ++it) {
        if (it->IsValid()) {
            point = *it;
            return true;
        }
    }
    return false;
}

Pim::Track GpsLog::GetAsTrack() const
{
    Pim::Track track;
    track.SetFilePath(TrackFileName());
    track.SetIndexInFile(0);
    track.SetPoints(GetGpsPoints());
    return track;
}

void GpsLog::ResetFilter()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_filter.Reset();
}

bool GpsLog::Backup()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_backup && m_backup->Flush();
}

bool GpsLog::IsBackupAvailable() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_backup && m_backup->GetLength() >= static_cast<long long>(GpsPointRecord::SIZE);
}

bool GpsLog::Resume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_lastValid is not touched, so the gap between the restored points and the next fix does not
    // count as distance.
    return m_backup && m_backup->ReadAll(m_points);
}

bool GpsLog::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The points go even when the result is false, which speaks only of the backup.
    m_points.clear();
    m_filter.Reset();
    return m_backup && m_backup->Cut();
}

void GpsLog::OnNewFix()
{
    if (!m_enabled)
        return;
    GpsFixData fix;
    if (!m_device->GetData(fix))
        return;
    // The date counts days: day 2 at 30 seconds gives 2 x 86400 + 30 = 172830.
    GpsPoint point(fix.longitude, fix.latitude, fix.altitude,
                   Time::TimeSeconds(fix.date * Time::SECONDS_PER_DAY + fix.time), 1);
    if (!fix.Has(NmeaData::ALTITUDE))
        point.ClearAltitude();
    std::lock_guard<std::mutex> lock(m_mutex);
    point.SetValidity(m_filter(fix));
    // Such a point is neither stored nor backed up, unlike one the filter refused, but the filter
    // has already seen its fix.
    if (!point.IsDataValid())
        return;
    m_points.push_back(point);
    if (m_backup)
        m_backup->Append(point);  // a point it cannot write stays in memory
    if (point.IsValid()) {
        UpdateDistance(point);
        UpdateHeading(point);
        // Replaced last, as distance and heading are both measured from the previous valid point.
        m_lastValid = point;
    }
}

void GpsLog::OnGpsStateChanged(GpsState from, GpsState to)
{
    if (to != GPS_DISCONNECTED && to != GPS_RECEIVING)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_filter.Reset();
}

bool GpsLog::LastValidCounts() const
{
    return m_lastValid.IsDataValid() && m_lastValid.IsValid();
}

void GpsLog::UpdateDistance(const GpsPoint& point)
{
    if (!LastValidCounts())
        return;
    // Angle times radius gives the arc along the sphere; one degree of latitude comes to about 111
    // km.
    const double d =
        SphericalAngle::CentralAngle({m_lastValid.longitude, m_lastValid.latitude},
                                     {point.longitude, point.latitude}, SphericalAngle::DEGREES) *
        SphericalAngle::EARTH_RADIUS;
    Add(m_distance, d);
    m_odometer.Append(d);
}

// Across the 180th meridian the longitude difference is taken the short way round.
void GpsLog::UpdateHeading(const GpsPoint& point)
{
    if (!LastValidCounts())
        return;
    const double dy = point.latitude - m_lastValid.latitude;
    // Meridians draw together towards the poles, so the longitude step is scaled: at 60 degrees it
    // counts half.
    const double dx = SphericalAngle::LongitudeDelta(m_lastValid.longitude, point.longitude) *
                      std::cos(point.latitude * TMath<double>::DEG_TO_RAD);
    const double length = std::sqrt(dx * dx + dy * dy);
    // atan2 measures from east, counter-clockwise; taking it from 90 degrees gives a compass
    // angle. North is 90 - 90 = 0, south 90 + 90 = 180, west 90 - 180 = -90. A step too short to
    // have a direction gives 90.
    const double radians = length > TMath<double>::ZERO_TOLERANCE
                               ? TMath<double>::HALF_PI - std::atan2(dy / length, dx / length)
                               : TMath<double>::HALF_PI;
    m_heading = radians * TMath<double>::RAD_TO_DEG;
}
