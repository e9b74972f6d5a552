#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "gps/GpsDevice.h"
#include "gps/GpsFilter.h"
#include "gps/SlotGuard.h"
#include "gpsdata/GpsPoint.h"
#include "gpsdata/Track.h"
#include "gpsdata/TripOdometer.h"

class GpsLogBackup;

// The record of the live GPS fixes. Every complete epoch of the device becomes a point, judged
// by the fix filter (status 1 kept, -1 refused; both are held), kept in memory and copied at
// once to the backup file "gpslog.tmp", from which a later run resumes. The accepted points add
// to the distance, the trip odometer and the heading.
//
// The backup belongs to one process at a time (see GpsLogBackup); a log that cannot have it
// works without one. A new log writes after the records already in the file, so nothing of an
// older run is lost before Resume takes it back or Clear drops it.
//
// The fix handler runs on the thread that fires the device's signals; everything else on the
// caller's. One mutex guards the points, the filter, the last valid point and the backup;
// distance, heading, odometer and the enabled flag are atomic.
class GpsLog
{
public:
    // The process-wide log, over the process-wide device, with its backup in the user's
    // writable data folder.
    static GpsLog& Instance();

    GpsLog();
    // A log of its own, for a test: the device must outlive the log.
    GpsLog(GpsDevice* device, const std::wstring& backupPath);
    // Disconnects from the device and waits for a fix in progress on another thread; flushes and
    // closes the backup; saves the odometer.
    ~GpsLog();

    GpsLog(const GpsLog&) = delete;
    GpsLog& operator=(const GpsLog&) = delete;

    // While off, new fixes are ignored.
    void Enable(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    bool IsEmpty() const;
    GpsPoints GetGpsPoints() const;
    // The last point with status 0 or more; false, the argument unchanged, when there is none.
    bool GetLastValidGpsPoint(GpsPoint& point) const;
    // A new track holding a copy of the points, named "gpslog_YYYYMMDD_HHMMSS.gpx" after the
    // local time now.
    Pim::Track GetAsTrack() const;

    // Degrees, north 0, east 90.
    double GetHeading() const { return m_heading.load(); }
    // Metres since the log was made.
    double GetDistance() const { return m_distance.load(); }
    double GetTripDistance() const { return m_odometer.GetDistance(); }
    void ResetTripDistance() { m_odometer.Reset(); }

    void ResetFilter();
    // Flushes the backup; false without one, on a failed flush, or when a fix could not be
    // written to it since it last matched the points.
    bool Backup();
    // The backup is there and holds at least one record's bytes.
    bool IsBackupAvailable() const;
    // Replaces the points with the backup's records (those at exactly (0, 0) left out); new
    // fixes go after all of them. False without a backup or on a read error.
    bool Resume();
    // Drops the points and the backup's records and resets the filter; distance, heading and
    // the last valid point stay. False without a backup or when it cannot be cut.
    bool Clear();

    static const wchar_t BACKUP_NAME[];

private:
    void OnNewFix();
    void OnGpsStateChanged(GpsState from, GpsState to);
    void UpdateDistance(const GpsPoint& point);
    void UpdateHeading(const GpsPoint& point);
    bool LastValidCounts() const;

    GpsDevice* m_device;
    mutable std::mutex m_mutex;
    TripOdometer m_odometer;
    std::unique_ptr<GpsLogBackup> m_backup;
    GpsFilter m_filter;
    GpsPoints m_points;
    std::atomic<bool> m_enabled{true};
    GpsPoint m_lastValid;
    std::atomic<double> m_heading{0};
    std::atomic<double> m_distance{0};

    SlotGuard m_slots;
};
