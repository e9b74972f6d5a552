#pragma once

enum PositionFixType : unsigned char
{
    FIX_NOT_GIVEN = 0,
    FIX_NONE = 1,
    FIX_2D = 2,
    FIX_3D = 3
};

// The values a receiver may report with a fix, each present only when its validity bit is set.
// Getters return the stored value whatever the bit says; test with the Has functions.
class TrackPointGpsParams
{
public:
    // Validity bits; the same values describe which values a whole track carries.
    enum Param : unsigned short
    {
        PARAM_SAT_IN_VIEW = 0x0001,
        PARAM_GPS_SPEED = 0x0002,
        PARAM_GPS_AZIMUTH = 0x0004,
        PARAM_HDOP = 0x0008,
        PARAM_VDOP = 0x0010,
        PARAM_POS_FIX_TYPE = 0x0020,
        PARAM_PDOP = 0x0040,
        PARAM_HEART_RATE = 0x0080,
        PARAM_CADENCE = 0x0100,
        PARAM_TEMPERATURE = 0x0200,
        PARAM_ALL = 0x03FF
    };

    TrackPointGpsParams() = default;

    // km/h. A negative speed means the point has none: it clears the validity bit.
    void SetGpsSpeed(double speed);
    double GetGpsSpeed() const { return m_gpsSpeed; }
    bool HasGpsSpeed() const { return Has(PARAM_GPS_SPEED); }

    // Course over ground in degrees.
    void SetGpsAzimuth(double azimuth);
    double GetGpsAzimuth() const { return m_gpsAzimuth; }
    bool HasGpsAzimuth() const { return Has(PARAM_GPS_AZIMUTH); }

    // Dilutions are kept x 10, rounded half away from zero and clamped to what 16 unsigned bits
    // hold, so a garbage value reads as very poor, never as good.
    void SetHdop(double dop);
    void SetVdop(double dop);
    void SetPdop(double dop);
    double GetHdop() const { return m_hdop / 10.0; }
    double GetVdop() const { return m_vdop / 10.0; }
    double GetPdop() const { return m_pdop / 10.0; }
    bool HasHdop() const { return Has(PARAM_HDOP); }
    bool HasVdop() const { return Has(PARAM_VDOP); }
    bool HasPdop() const { return Has(PARAM_PDOP); }

    // A count below 0 or above 255 is stored as 255. A count of 0 is no count.
    void SetSatInView(int count);
    int GetSatInView() const { return m_satInView; }
    bool HasSatInView() const { return Has(PARAM_SAT_IN_VIEW) && m_satInView != 0; }

    // FIX_NOT_GIVEN stores the type but leaves the validity bit as it was.
    void SetPosFixType(PositionFixType type);
    PositionFixType GetPosFixType() const;
    bool HasPosFixType() const { return Has(PARAM_POS_FIX_TYPE) && m_posFixType != FIX_NOT_GIVEN; }

    void SetHeartRate(unsigned char rate);
    unsigned char GetHeartRate() const { return m_heartRate; }
    bool HasHeartRate() const { return Has(PARAM_HEART_RATE); }

    void SetCadence(unsigned char cadence);
    unsigned char GetCadence() const { return m_cadence; }
    bool HasCadence() const { return Has(PARAM_CADENCE); }

    void SetTemperature(float temperature);
    float GetTemperature() const { return m_temperature; }
    bool HasTemperature() const { return Has(PARAM_TEMPERATURE); }

    // The validity bits of the receiver values (PARAM_ALL at most).
    unsigned short GetParamsValidity() const { return m_validity & PARAM_ALL; }

protected:
    // The mark of a point without elevation (TrackPoint's elevation state), kept in a bit no
    // receiver value uses so that a point stays one cache line. Clear by default: a point made
    // with a position has an elevation.
    bool IsElevationMissing() const { return (m_validity & ELEVATION_MISSING) != 0; }
    void SetElevationMissing(bool missing);

private:
    static constexpr unsigned short ELEVATION_MISSING = 0x8000;

    bool Has(Param param) const { return (m_validity & param) != 0; }
    void Mark(Param param) { m_validity |= param; }

    // Ordered by size so the record packs into 24 bytes.
    float m_gpsSpeed = -1;
    float m_gpsAzimuth = -1;
    float m_temperature = 0;
    unsigned short m_hdop = 0;
    unsigned short m_vdop = 0;
    unsigned short m_pdop = 0;
    unsigned short m_validity = 0;
    unsigned char m_satInView = 0;
    PositionFixType m_posFixType = FIX_NOT_GIVEN;
    unsigned char m_heartRate = 0;
    unsigned char m_cadence = 0;
};
