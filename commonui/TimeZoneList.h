#pragma once

#include <string>
#include <vector>

#include "core/Time.h"

// The time zones of the tz database that a user can choose for showing times, in the order
// the options dialog lists them: by standard offset (never the daylight offset, so that the
// order stays the same all year), then by id. Each has a display name such as
// "(UTC+01:00) Europe/Berlin" or "(UTC) Etc/UTC".
//
// Indexes follow this order, which a tz database update may change: store a zone by its id
// (GetId, Find) where it must be found again later.
class TimeZoneList
{
public:
    // The zones of the given ids, with their standard offsets at the moment `now` (UTC); ids
    // that name no known zone are left out, as are repeated ids.
    TimeZoneList(const std::vector<std::string>& ids, const Time& now);
    ~TimeZoneList();
    TimeZoneList(const TimeZoneList&) = delete;
    TimeZoneList& operator=(const TimeZoneList&) = delete;

    // Every zone id the tz database of this system offers.
    static std::vector<std::string> GetAvailableIds();
    // The id of the system's current zone (TZ honoured); empty when there is none.
    static std::string GetSystemZoneId();

    int GetCount() const;
    // Empty for an index outside the list.
    std::wstring GetDisplayName(int index) const;
    std::string GetId(int index) const;
    // The index of the zone with that id; -1 when it is not listed.
    int Find(const std::string& id) const;

    // The wall-clock time of the zone at a UTC moment, by the zone's rules in force at that
    // moment (its history included); fractions of a second are kept. The time is given back
    // unchanged for an index outside the list, the null time and times outside years 100-9999.
    Time FromUtc(const Time& utc, int index) const;

private:
    struct Zone;
    std::vector<Zone> m_zones;
};
