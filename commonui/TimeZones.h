#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commonui/TimeZoneSettings.h"
#include "core/Singleton.h"
#include "core/Time.h"

class TimeZoneList;

// In which time zone recorded UTC times are shown: unchanged, in the computer's local time, or
// in a zone the user chose from the tz database. Kept in the settings section "General":
// "TimeZoneMethod", "TimeZoneCustom" (the zone's index in the list) and "TimeZoneCustomId"
// (the zone's id, which finds the zone again after a tz database update has reordered the
// list). The settings are read once, when the object is made. GUI thread only.
class TimeZones
{
public:
    static TimeZones& GetInstance();
    ~TimeZones();
    TimeZones(const TimeZones&) = delete;
    TimeZones& operator=(const TimeZones&) = delete;

    // A UTC time as the user wants to see it. A chosen zone applies the rules it had at that
    // moment; fractions of a second are kept.
    Time FromUtc(const Time& utc) const;
    // Gives its argument back: nothing needs the way back.
    Time ToUtc(const Time& time) const { return time; }

    // Applies and stores the method and, when it is 0 or more, the chosen zone (a negative one
    // keeps the current zone). False, writing nothing, when neither changes.
    bool SetTZSettings(const TimeZoneSettings& settings);
    TimeZoneSettings GetTZSettings() const;

    // Clears the vector, then appends the display names of the zones in list order.
    void GetAllTimeZones(std::vector<std::wstring>& names) const;
    int GetTimeZonesCount() const;
    // The index of the system's current zone; -1 when it is not listed.
    int GetSystemTimeZoneIndex() const;

private:
    TimeZones();
    // Over the given zone ids and system zone id, instead of the system's.
    TimeZones(const std::vector<std::string>& zoneIds, const std::string& systemZoneId);
    friend class Singleton<TimeZones>;
    // Lets tests make fresh objects over a store and zone list of their own.
    friend struct TimeZonesTestAccess;

    void ReadSettings();
    // The zone list, made at the first call.
    const TimeZoneList& List() const;
    // The chosen zone of the settings, read once the list is wanted.
    void ReadCustomZone() const;

    std::vector<std::string> m_zoneIds;
    Time m_listTime;
    mutable std::unique_ptr<TimeZoneList> m_list;
    std::string m_systemZoneId;
    mutable TimeZoneSettings m_settings;
    mutable bool m_customRead = false;
};
