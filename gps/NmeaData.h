#pragma once

#include <vector>

// One satellite of the GSV cycle.
struct NmeaSatData
{
    int prn = 0;
    double elevation = 0.0;  // degrees
    double azimuth = 0.0;    // degrees
    double snr = 0.0;        // dB

    void Clear() { *this = NmeaSatData(); }
};

// One GPS epoch as decoded from NMEA 0183. Each value counts only when its flag bit is set in
// `flags`; sentences set the bits of what they carry, and owners clear them (the parser after
// each publication). Times are UTC.
class NmeaData
{
public:
    enum Flag : unsigned int
    {
        DATE = 0x1,
        TIME = 0x2,
        POSITION = 0x4,
        ALTITUDE = 0x8,
        GEOID_SEPARATION = 0x10,
        COURSE = 0x20,
        MAGNETIC_VARIATION = 0x40,
        SPEED = 0x80,
        PDOP = 0x100,
        HDOP = 0x200,
        VDOP = 0x400,
        STATUS_VALID = 0x800,
        FIX_QUALITY = 0x1000,
        FIX_MODE = 0x2000,
        SATELLITES_USED = 0x4000,
        SATELLITES_IN_VIEW = 0x8000,
        USED_SATELLITES = 0x10000,
        // A position sentence whose time could not be read; it carries nothing else, and no
        // epoch may take it in.
        DAMAGED = 0x20000
    };

    // Flags and values to 0, containers emptied.
    void Clear();
    // Takes from the other epoch exactly the values whose bits are set there.
    void Merge(const NmeaData& other);
    bool Has(unsigned int flag) const { return (flags & flag) == flag; }
    bool HasDateTime() const;
    bool IsSatUsed(int prn) const;

    // Replaces the entry of the satellite's PRN, keeping the list ordered by PRN.
    void SetSatelliteInView(const NmeaSatData& satellite);
    // Adds a PRN to the used set, keeping it ordered and free of repeats.
    void AddUsedSatellite(int prn);

    unsigned int flags = 0;
    int date = 0;                    // whole days since 1899-12-30 (the Time day count)
    double time = 0.0;               // seconds since midnight
    double latitude = 0.0;           // degrees, south negative
    double longitude = 0.0;          // degrees, west negative
    double altitude = 0.0;           // metres
    double geoidSeparation = 0.0;    // metres
    double course = 0.0;             // degrees true
    double magneticVariation = 0.0;  // degrees, west negative
    double speed = 0.0;              // km/h
    double pdop = 0.0;
    double hdop = 0.0;
    double vdop = 0.0;
    bool statusValid = false;  // the receiver reports a valid position
    int fixQuality = 0;        // 0 none, 1 GPS, 2 DGPS ...
    int fixMode = 0;           // 1 no fix, 2 2-D, 3 3-D
    int satellitesUsed = 0;
    // Ordered by PRN. Flat vectors: epochs are copied at every sentence, and copying into an
    // existing vector reuses its storage.
    std::vector<NmeaSatData> satellitesInView;
    std::vector<int> usedSatellites;
};
