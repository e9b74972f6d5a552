/*
 * Turns zone ids into a sorted list and converts UTC moments to the wall-clock time of a listed
 * zone. The constructor loads, filters and sorts; nothing changes the list afterwards, so an index
 * stays good for the life of the object. Times go to Qt only to ask for an offset, and the result
 * is computed on the program's own Time.
 */
#include "commonui/TimeZoneList.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <set>

#include "core/Calendar.h"

struct TimeZoneList::Zone
{
    std::string id;
    int standardOffset = 0;  // seconds east of UTC
    std::wstring displayName;
    QTimeZone zone;
};

namespace {

QDateTime ToQDateTime(const Time& utc)
{
    // Moves the count to the Unix epoch, which Qt uses. The floor rounds towards the past before
    // 1970 too: -0.5 ms becomes -1, where a plain cast would give 0.
    const double unixSeconds = utc.GetAbsSeconds() - Calendar::UNIX_EPOCH_SECONDS;
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(unixSeconds * 1000)),
                                          Qt::UTC);
}

std::wstring TwoDigits(int n)
{
    return std::wstring{wchar_t(L'0' + n / 10 % 10), wchar_t(L'0' + n % 10)};
}

// "(UTC+05:45) Asia/Kathmandu", "(UTC-03:00) America/Sao_Paulo", "(UTC) Etc/UTC".
std::wstring DisplayName(const std::string& id, int offsetSeconds)
{
    std::wstring text = L"(UTC";
    if (offsetSeconds != 0) {
        // The sign is taken off before dividing, so that hours and minutes are both positive:
        // -12600 s is 210 minutes and gives "-03:30".
        const int minutes = std::abs(offsetSeconds) / 60;
        text += offsetSeconds < 0 ? L'-' : L'+';
        text += TwoDigits(minutes / 60) + L":" + TwoDigits(minutes % 60);
    }
    return text + L") " + std::wstring(id.begin(), id.end());
}

}  // namespace

TimeZoneList::TimeZoneList(const std::vector<std::string>& ids, const Time& now)
{
    const QDateTime at = ToQDateTime(now);
    std::set<std::string> seen;
    for (const std::string& id : ids) {
        if (!seen.insert(id).second)
            continue;
        QTimeZone zone(QByteArray::fromStdString(id));
        if (!zone.isValid())
            continue;
        const int offset = zone.standardTimeOffset(at);
        m_zones.push_back(Zone{id, offset, DisplayName(id, offset), zone});
    }
    // Ids are unique by now, so comparing them settles every tie between equal offsets.
    std::sort(m_zones.begin(), m_zones.end(), [](const Zone& a, const Zone& b) {
        return a.standardOffset != b.standardOffset ? a.standardOffset < b.standardOffset
                                                    : a.id < b.id;
    });
}

// Defined here because destroying the vector needs the complete Zone, which the header only
// declares.
TimeZoneList::~TimeZoneList() = default;

std::vector<std::string> TimeZoneList::GetAvailableIds()
{
    std::vector<std::string> ids;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        ids.push_back(id.toStdString());
    return ids;
}

std::string TimeZoneList::GetSystemZoneId()
{
    return QTimeZone::systemTimeZoneId().toStdString();
}

int TimeZoneList::GetCount() const
{
    return static_cast<int>(m_zones.size());
}

std::wstring TimeZoneList::GetDisplayName(int index) const
{
    return index >= 0 && index < GetCount() ? m_zones[index].displayName : std::wstring();
}

std::string TimeZoneList::GetId(int index) const
{
    return index >= 0 && index < GetCount() ? m_zones[index].id : std::string();
}

int TimeZoneList::Find(const std::string& id) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_zones[i].id == id)
            return i;
    }
    return -1;
}

Time TimeZoneList::FromUtc(const Time& utc, int index) const
{
    Calendar::Date date;
    // The date itself is not used; the conversion serves as the range check.
    if (index < 0 || index >= GetCount() || utc.IsNull() ||
        !Calendar::DateFromSeconds(utc.GetAbsSeconds(), date))
        return utc;
    // The offset in force at that moment, daylight time included: Europe/Berlin in July gives 7200
    // although it is listed under +01:00.
    const int offset = m_zones[index].zone.offsetFromUtc(ToQDateTime(utc));
    return utc + TimeSpan::FromSeconds(offset);
}
