/*
 * Converts UTC times for display by the user's chosen method and keeps that choice in the
 * settings. Construction reads the method, while the zone list and the chosen zone are loaded on
 * first need by const methods that fill mutable members. ReadCustomZone has to run before the
 * chosen zone in m_settings means anything, so the methods that compare or hand out the settings
 * call it first.
 */
#include "commonui/TimeZones.h"

#include <ctime>

#include "commonui/TimeZoneList.h"
#include "core/RegistryKey.h"
#include "core/TimeConv.h"

namespace {

const wchar_t kSection[] = L"General";
const wchar_t kMethodValue[] = L"TimeZoneMethod";
const wchar_t kCustomValue[] = L"TimeZoneCustom";
const wchar_t kCustomIdValue[] = L"TimeZoneCustomId";

RegistryKey SettingsKey()
{
    return RegistryKey(kSection, RegistryKey::CurrentUserApp, true);
}

std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text) {
        // One character outside printable ASCII rejects the whole text, since dropping it could
        // leave the id of another zone.
        if (c < 0x20 || c > 0x7E)
            return std::string();  // zone ids are plain ASCII
        narrow += static_cast<char>(c);
    }
    return narrow;
}

}  // namespace

TimeZones& TimeZones::GetInstance()
{
    return Singleton<TimeZones>::Instance();
}

TimeZones::TimeZones() : TimeZones(TimeZoneList::GetAvailableIds(), TimeZoneList::GetSystemZoneId())
{}

TimeZones::TimeZones(const std::vector<std::string>& zoneIds, const std::string& systemZoneId)
    : m_zoneIds(zoneIds),
      m_listTime(TimeConv::FromTime_T(std::time(nullptr))),
      m_systemZoneId(systemZoneId)
{
    // In the body, once the members are set: with a chosen zone this already builds the list from
    // m_zoneIds and m_listTime.
    ReadSettings();
}

TimeZones::~TimeZones() = default;

const TimeZoneList& TimeZones::List() const
{
    // However late the list is built, its standard offsets are those at the moment this object was
    // made.
    if (!m_list)
        m_list = std::make_unique<TimeZoneList>(m_zoneIds, m_listTime);
    return *m_list;
}

void TimeZones::ReadSettings()
{
    const RegistryKey key = SettingsKey();
    // A missing value reads as -1, which SetMethod turns into local time.
    m_settings.SetMethod(static_cast<int>(key.ReadDword(kMethodValue, static_cast<unsigned>(-1))));
    m_customRead = false;
    if (m_settings.method == TimeZoneSettings::SHOW_CHOSEN_ZONE)
        ReadCustomZone();
}

// The list loads every zone of the tz database, tens of milliseconds: it is made when the
// chosen zone is shown or asked for, not by the first time shown in UTC or local time.
void TimeZones::ReadCustomZone() const
{
    if (m_customRead)
        return;
    m_customRead = true;
    const RegistryKey key = SettingsKey();
    // The stored id is tried first, then the stored index, then the system's zone. That last one
    // may be -1 too, and FromUtc then gives times back unchanged. The fallback is not written to
    // the settings.
    int custom = List().Find(Narrow(key.ReadString(kCustomIdValue, L"")));
    if (custom < 0)
        custom = static_cast<int>(key.ReadDword(kCustomValue, static_cast<unsigned>(-1)));
    if (custom < 0 || custom >= List().GetCount())
        custom = GetSystemTimeZoneIndex();
    m_settings.customZone = custom;
}

TimeZoneSettings TimeZones::GetTZSettings() const
{
    ReadCustomZone();
    return m_settings;
}

Time TimeZones::FromUtc(const Time& utc) const
{
    switch (m_settings.method) {
        case TimeZoneSettings::SHOW_LOCAL_TIME:
            return TimeConv::UtcToLocal(utc);
        case TimeZoneSettings::SHOW_CHOSEN_ZONE:
            // The zone has been read by now: both ReadSettings and SetTZSettings see to that when
            // they set this method.
            return List().FromUtc(utc, m_settings.customZone);
        default:
            return utc;
    }
}

bool TimeZones::SetTZSettings(const TimeZoneSettings& settings)
{
    // Without this the comparison could run against the default -1, and choosing the stored zone
    // again would count as a change.
    ReadCustomZone();
    // With UTC and zone 5 in force, SHOW_UTC with -1 changes nothing, while SHOW_UTC with 7 stores
    // the new zone although times stay in UTC.
    if (settings.method == m_settings.method &&
        (settings.customZone < 0 || settings.customZone == m_settings.customZone))
        return false;
    RegistryKey key = SettingsKey();
    m_settings.method = settings.method;
    key.WriteDword(kMethodValue, static_cast<unsigned>(settings.method));
    if (settings.customZone >= 0) {
        m_settings.customZone = settings.customZone;
        key.WriteDword(kCustomValue, static_cast<unsigned>(settings.customZone));
        // Empty for an index without a zone, so that an older id does not win at the next start.
        key.WriteString(kCustomIdValue, Widen(List().GetId(settings.customZone)));
    }
    return true;
}

void TimeZones::GetAllTimeZones(std::vector<std::wstring>& names) const
{
    names.clear();
    for (int i = 0; i < List().GetCount(); ++i)
        names.push_back(List().GetDisplayName(i));
}

int TimeZones::GetTimeZonesCount() const
{
    return List().GetCount();
}

int TimeZones::GetSystemTimeZoneIndex() const
{
    return m_systemZoneId.empty() ? -1 : List().Find(m_systemZoneId);
}
