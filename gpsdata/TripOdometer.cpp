/*
 * Reads the distance from the settings store on construction, changes it in memory by atomic
 * operations, and writes it back on Reset and on destruction; Append alone stores nothing.
 */
#include "gpsdata/TripOdometer.h"

#include "core/RegistryKey.h"

namespace {

const wchar_t SECTION[] = L"PIM";
const wchar_t VALUE[] = L"TripOdometer";

}  // namespace

TripOdometer::TripOdometer()
{
    Load();
}

TripOdometer::TripOdometer(const TripOdometer& other) : m_distance(other.GetDistance()) {}

TripOdometer& TripOdometer::operator=(const TripOdometer& other)
{
    m_distance = other.GetDistance();
    return *this;
}

TripOdometer::~TripOdometer()
{
    Save();
}

void TripOdometer::Append(double metres)
{
    if (!(metres >= 0))
        return;
    // A failed exchange reloads old with the current value, so the sum is formed anew and an
    // append made meanwhile is kept.
    double old = m_distance.load();
    while (!m_distance.compare_exchange_weak(old, old + metres)) {
    }
}

void TripOdometer::Reset()
{
    m_distance = 0;
    Save();
}

bool TripOdometer::Save() const
{
    RegistryKey key(SECTION, RegistryKey::CurrentUserApp, true);
    return key.WriteReal(VALUE, GetDistance());
}

void TripOdometer::Load()
{
    RegistryKey key(SECTION, RegistryKey::CurrentUserApp, true);
    m_distance = key.ReadReal(VALUE, 0);
}
