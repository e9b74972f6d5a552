/*
 * Keeps the device's latest values merged and turns them into one status on request. The device's
 * signals drive the slots, which change m_merged under m_mutex; GetGpsFixStatus asks the device
 * for its state before it takes that mutex, so the two locks are not nested.
 */
#include "gps/GpsQuality.h"

GpsQuality::GpsQuality(GpsDevice* device) : m_device(device)
{
    m_slots.Connect(m_device->GetDataSignal(), [this](const NmeaData& data) { OnGpsData(data); });
    m_slots.Connect(m_device->GetStateSignal(),
                    [this](GpsState from, GpsState to) { OnGpsStateChanged(from, to); });
}

GpsQuality::~GpsQuality()
{
    // Closed first, while the mutex and the merged data the slots use still exist.
    m_slots.Close();
}

GpsFixStatus GpsQuality::GetGpsFixStatus() const
{
    const GpsState state = m_device->GetState();
    if (state != GPS_RECEIVING && state != GPS_DATA_STALE)
        return GPS_FIX_NOT_RECEIVING;
    std::lock_guard<std::mutex> lock(m_mutex);
    int heard = 0;
    if (m_merged.flags != 0) {
        for (const NmeaSatData& satellite : m_merged.satellitesInView)
            heard += satellite.prn != 0 && satellite.snr > 0 ? 1 : 0;
    }
    if (m_merged.Has(NmeaData::FIX_MODE)) {
        switch (m_merged.fixMode) {
            case 2:
                return GPS_FIX_2D;
            case 3: {
                const bool manySatellites =
                    m_merged.Has(NmeaData::USED_SATELLITES) && m_merged.usedSatellites.size() > 6;
                const bool goodPdop = m_merged.Has(NmeaData::PDOP) && m_merged.pdop < 7;
                // Either sign is enough: 7 used satellites without a PDOP are good, and so are 4
                // with a PDOP of 6.9; 6 with a PDOP of 7 stay GPS_FIX_3D.
                return manySatellites || goodPdop ? GPS_FIX_3D_GOOD : GPS_FIX_3D;
            }
            default:
                break;
        }
    }
    switch (heard) {
        case 0:
            return GPS_FIX_NO_SATELLITE;
        case 1:
            return GPS_FIX_ONE_SATELLITE;
        case 2:
            return GPS_FIX_TWO_SATELLITES;
        default:
            return GPS_FIX_SATELLITES_NO_FIX;
    }
}

void GpsQuality::OnGpsData(const NmeaData& data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_merged.Merge(data);
}

void GpsQuality::OnGpsStateChanged(GpsState from, GpsState to)
{
    // A stale flow keeps its merged values, so the last fix is still reported.
    if (to != GPS_DISCONNECTED && to != GPS_ERROR)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_merged.flags = 0;
}
