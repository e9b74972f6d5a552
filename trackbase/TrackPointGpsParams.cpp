/*
 * Stores receiver values in narrow fields and records in m_validity which of them a point has. A
 * setter fits its value to the field and marks its bit, except that an unusable speed clears the
 * bit and FIX_NOT_GIVEN leaves it alone. The elevation mark shares the same word but works the
 * other way round: set means missing.
 */
#include "trackbase/TrackPointGpsParams.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A float as near as it gets: a value from a broken file beyond the float range would
// otherwise be converted with undefined behaviour. NaN stays NaN.
float ToFloat(double value)
{
    const double limit = std::numeric_limits<float>::max();
    // NaN bypasses the clamp, which needs ordered values; an infinity becomes the largest float of
    // its sign.
    return static_cast<float>(std::isnan(value) ? value : std::clamp(value, -limit, limit));
}

// The dilution x 10, rounded half away from zero, within 0..65535 (NaN gives 0).
unsigned short StoredDop(double dop)
{
    const double tenfold = dop * 10;
    // Written as a negation so that NaN, which fails the comparison, gives 0 like zero and
    // negative values.
    if (!(tenfold > 0))
        return 0;
    // Tested before the cast, which is undefined beyond the type's range. A dop of 1.26 gives 12.6
    // + 0.5 = 13.1, stored as 13; 7000 gives 70000, stored as 65535.
    if (tenfold + 0.5 >= 65535)
        return 65535;
    return static_cast<unsigned short>(tenfold + 0.5);
}

}  // namespace

void TrackPointGpsParams::SetGpsSpeed(double speed)
{
    m_gpsSpeed = ToFloat(speed);
    // NaN fails this test as well and so counts as no speed.
    if (speed >= 0)
        Mark(PARAM_GPS_SPEED);
    else
        m_validity &= static_cast<unsigned short>(~PARAM_GPS_SPEED);
}

void TrackPointGpsParams::SetGpsAzimuth(double azimuth)
{
    m_gpsAzimuth = ToFloat(azimuth);
    Mark(PARAM_GPS_AZIMUTH);
}

void TrackPointGpsParams::SetHdop(double dop)
{
    m_hdop = StoredDop(dop);
    Mark(PARAM_HDOP);
}

void TrackPointGpsParams::SetVdop(double dop)
{
    m_vdop = StoredDop(dop);
    Mark(PARAM_VDOP);
}

void TrackPointGpsParams::SetPdop(double dop)
{
    m_pdop = StoredDop(dop);
    Mark(PARAM_PDOP);
}

void TrackPointGpsParams::SetSatInView(int count)
{
    m_satInView = (count < 0 || count > 255) ? 255 : static_cast<unsigned char>(count);
    Mark(PARAM_SAT_IN_VIEW);
}

void TrackPointGpsParams::SetPosFixType(PositionFixType type)
{
    m_posFixType = type;
    // When FIX_NOT_GIVEN follows FIX_3D the bit stays set, and HasPosFixType answers false because
    // of the stored type.
    if (type != FIX_NOT_GIVEN)
        Mark(PARAM_POS_FIX_TYPE);
}

PositionFixType TrackPointGpsParams::GetPosFixType() const
{
    return Has(PARAM_POS_FIX_TYPE) ? m_posFixType : FIX_NOT_GIVEN;
}

void TrackPointGpsParams::SetHeartRate(unsigned char rate)
{
    m_heartRate = rate;
    Mark(PARAM_HEART_RATE);
}

void TrackPointGpsParams::SetCadence(unsigned char cadence)
{
    m_cadence = cadence;
    Mark(PARAM_CADENCE);
}

void TrackPointGpsParams::SetTemperature(float temperature)
{
    m_temperature = temperature;
    Mark(PARAM_TEMPERATURE);
}

void TrackPointGpsParams::SetElevationMissing(bool missing)
{
    // GetParamsValidity masks this bit out, so it does not show among the receiver values.
    if (missing)
        m_validity |= ELEVATION_MISSING;
    else
        m_validity &= static_cast<unsigned short>(~ELEVATION_MISSING);
}
