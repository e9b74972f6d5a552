/*
 * Merges sentences into one epoch and maintains its satellite lists. The flag bits decide which
 * values count, so Merge copies by the other epoch's bits and leaves the rest as they were. The
 * insert methods keep the two lists sorted, and IsSatUsed depends on that order for its binary
 * search.
 */
#include "gps/NmeaData.h"

#include <algorithm>

void NmeaData::Clear()
{
    // Keeps the containers' storage: the loader clears an epoch for every point it emits.
    std::vector<NmeaSatData> inView = std::move(satellitesInView);
    std::vector<int> used = std::move(usedSatellites);
    *this = NmeaData();
    // clear() drops the entries but not the capacity, so the vectors moved back below can fill
    // again without allocating.
    inView.clear();
    used.clear();
    satellitesInView = std::move(inView);
    usedSatellites = std::move(used);
}

void NmeaData::Merge(const NmeaData& other)
{
    flags |= other.flags;
    const unsigned int from = other.flags;
    if (from & DATE)
        date = other.date;
    if (from & TIME)
        time = other.time;
    if (from & POSITION) {
        latitude = other.latitude;
        longitude = other.longitude;
    }
    if (from & ALTITUDE)
        altitude = other.altitude;
    if (from & GEOID_SEPARATION)
        geoidSeparation = other.geoidSeparation;
    if (from & COURSE)
        course = other.course;
    if (from & MAGNETIC_VARIATION)
        magneticVariation = other.magneticVariation;
    if (from & SPEED)
        speed = other.speed;
    if (from & PDOP)
        pdop = other.pdop;
    if (from & HDOP)
        hdop = other.hdop;
    if (from & VDOP)
        vdop = other.vdop;
    if (from & STATUS_VALID)
        statusValid = other.statusValid;
    if (from & FIX_QUALITY)
        fixQuality = other.fixQuality;
    if (from & FIX_MODE)
        fixMode = other.fixMode;
    if (from & SATELLITES_USED)
        satellitesUsed = other.satellitesUsed;
    if (&other == this)
        return;
    // The lists are replaced whole, not united: 3 satellites merged over 12 leave 3.
    if (from & SATELLITES_IN_VIEW)
        satellitesInView = other.satellitesInView;
    if (from & USED_SATELLITES)
        usedSatellites = other.usedSatellites;
}

bool NmeaData::HasDateTime() const
{
    // Has needs both bits here. Day 0, the default value, counts as no date.
    return Has(DATE | TIME) && date != 0;
}

bool NmeaData::IsSatUsed(int prn) const
{
    return Has(USED_SATELLITES) &&
           std::binary_search(usedSatellites.begin(), usedSatellites.end(), prn);
}

void NmeaData::SetSatelliteInView(const NmeaSatData& satellite)
{
    auto place =
        std::lower_bound(satellitesInView.begin(), satellitesInView.end(), satellite.prn,
                         [](const NmeaSatData& entry, int prn) { return entry.prn < prn; });
    // lower_bound gives the first entry whose PRN is not smaller: with 3 and 9 held, 5 goes in
    // before 9, and another 9 overwrites the one there.
    if (place != satellitesInView.end() && place->prn == satellite.prn)
        *place = satellite;
    else
        satellitesInView.insert(place, satellite);
}

void NmeaData::AddUsedSatellite(int prn)
{
    auto place = std::lower_bound(usedSatellites.begin(), usedSatellites.end(), prn);
    if (place == usedSatellites.end() || *place != prn)
        usedSatellites.insert(place, prn);
}
