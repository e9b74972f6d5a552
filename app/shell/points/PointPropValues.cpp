/*
 * Turns one track point into display texts. Read looks the point up, then formats calculated
 * values directly and optional readings only where the point has them, so a missing reading stays
 * an empty text. The time is kept raw in the record, and DateTimeText formats it when the grid is
 * filled.
 */
#include "app/shell/points/PointPropValues.h"

#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/shell/points/PointListCells.h"
#include "commonui/TimeZones.h"
#include "commonui/UnitsDisp.h"
#include "core/Locale.h"
#include "trackpointloc/TrackPointRepLoc.h"

PointPropValues PointPropValues::Read(const TrackTreeHolder& holder, int track, int index,
                                      const boost::function<std::wstring(int)>& reasonText)
{
    PointPropValues values;
    const boost::shared_ptr<TrackI> object = holder.GetTrack(track);
    TrackPointEx point;
    // The order matters: the index and the track are checked before GetPointEx is called on the
    // object.
    if (index < 0 || !object || !object->GetPointEx(index, point))
        return values;
    const TrackPointRepLoc rep(point);
    // Numbers count from 1, so index 0 shows as 1 and 0 remains free to mean no point.
    values.number = index + 1;
    // Latitude comes first and is held in y; longitude is in x.
    values.coordinates =
        UnitsDisp::GetCoordString(point.position.y, point.position.x, ANGLE_DEGREES);
    if (point.HasElevation())
        values.elevation = UnitsDisp::GetAltitudeString(point.position.z, 0);
    values.distFromStart = UnitsDisp::GetSmartDistanceString(point.distanceFromStart);
    values.speed = UnitsDisp::GetSpeedString(point.speed, -1);
    values.acceleration = UnitsDisp::GetAccelString(point.acceleration, 2);
    values.heading = rep.GetCalcHeadingLoc();
    if (point.HasGpsSpeed())
        values.gpsSpeed = UnitsDisp::GetSpeedString(point.GetGpsSpeed(), -1);
    values.gpsHeading = rep.GetGpsHeadingLoc();
    values.hdop = rep.GetHdopLoc(1);
    values.vdop = rep.GetVdopLoc(1);
    values.pdop = rep.GetPdopLoc(1);
    values.satellites = rep.GetSatCountLoc();
    values.fixType = rep.GetPosQualityLoc();
    // Only a filtered point has its reason named; without a naming function its status stays
    // empty.
    if (!point.IsValid())
        values.status = reasonText ? reasonText(point.GetFilterReason()) : std::wstring();
    else
        values.status = point.IsInMode(TrackPointStatus::MODE_INSERTED) ? L"Added by user" : L"OK";
    if (point.HasTemperature())
        values.temperature = UnitsDisp::GetTemperatureString(point.GetTemperature(), 1);
    if (point.HasHeartRate())
        values.heartRate = UnitsDisp::GetHeartRateString(point.GetHeartRate());
    if (point.HasCadence())
        values.cadence =
            UnitsDisp::GetCadenceString(point.GetCadence(), UnitsDisp::REVOLUTIONS_PER_MINUTE);
    values.time = point.time;
    return values;
}

std::wstring PointPropValues::DateTimeText(const Time& utc)
{
    if (utc.IsNull())
        return std::wstring();
    // The fraction is judged on the UTC time: 12.25 s gets two digits, 12.004 s none.
    return Locale::GetDateTimeString(TimeZones::GetInstance().FromUtc(utc),
                                     PointListCells::HasFraction(utc) ? 2 : 0);
}
