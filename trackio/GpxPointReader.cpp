#include "trackio/GpxPointReader.h"

#include <algorithm>
#include <climits>

#include "core/GeoPosition.h"
#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "gpsdata/GpxParseHelper.h"
#include "gpsdata/GpxWaypoint.h"
#include "gpsdata/GpxWptAttributes.h"
#include "trackbase/TrackData.h"

namespace {

// Speed and azimuth of the system's own extension element; the two older names came first.
const char* const OWN_GPS_ELEMENTS[] = {"brv:gps", "TBRV", "TBV"};

TiXmlElement* FirstOwnGpsElement(TiXmlElement* extensions)
{
    for (const char* name : OWN_GPS_ELEMENTS) {
        if (TiXmlElement* found = extensions->FirstChildElement(name))
            return found;
    }
    return nullptr;
}

bool ReadNumberAttribute(TiXmlElement* element, const char* name, double& value)
{
    const char* text = element->Attribute(name);
    if (!text || !*text)
        return false;
    value = String::AtofA(text);
    return true;
}

// A count that the point keeps in one byte: a negative one is no value, a larger one is held
// at the byte's largest value rather than wrapped round.
bool ReadByteCount(TiXmlHandle element, unsigned char& count)
{
    int whole = 0;
    if (!TinyXmlHelper::ReadInt(element, whole) || whole < 0)
        return false;
    count = static_cast<unsigned char>(std::min(whole, static_cast<int>(UCHAR_MAX)));
    return true;
}

PositionFixType FixTypeOf(int gpxFix)
{
    switch (gpxFix) {
        case Gpx::FIX_NONE:
            return FIX_NONE;
        case Gpx::FIX_2D:
            return FIX_2D;
        case Gpx::FIX_3D:
        case Gpx::FIX_DGPS:
        case Gpx::FIX_PPS:
            return FIX_3D;
        default:
            return FIX_NOT_GIVEN;
    }
}

// GPX 1.0 speed (m/s) and course, children of the point itself.
void ReadPlainSpeedAndCourse(TiXmlElement* trkpt, TrackPoint& point)
{
    double value = 0;
    if (TinyXmlHelper::ReadDouble(TiXmlHandle(trkpt).FirstChildElement("speed"), value))
        point.SetGpsSpeed(value * 3.6);
    if (TinyXmlHelper::ReadDouble(TiXmlHandle(trkpt).FirstChildElement("course"), value))
        point.SetGpsAzimuth(value);
}

void ReadOptionalValues(const Gpx::WptAttributes& attributes, TrackPoint& point)
{
    point.SetPosFixType(FixTypeOf(attributes.fix));
    if (attributes.sat != 0)
        point.SetSatInView(attributes.sat);
    if (attributes.hdop != 0)
        point.SetHdop(attributes.hdop);
    if (attributes.vdop != 0)
        point.SetVdop(attributes.vdop);
    if (attributes.pdop != 0)
        point.SetPdop(attributes.pdop);
}

}  // namespace

GpxPointReader::GpxPointReader(const GpxExtensionPrefixes& prefixes) : m_prefixes(prefixes)
{}

bool GpxPointReader::ReadPoint(TiXmlElement* trkpt, TrackPoint& point) const
{
    TiXmlElement* extensions = trkpt->FirstChildElement("extensions");
    TiXmlElement* ownGps = extensions ? FirstOwnGpsElement(extensions) : nullptr;
    if (!ownGps)
        ReadPlainSpeedAndCourse(trkpt, point);
    if (extensions)
        ReadExtensions(extensions, ownGps, point);

    // Of a point's optional elements only the numbers and the fix reach a track point.
    Gpx::WptAttributes attributes;
    attributes.SetDefault();
    if (GpxParseHelper::ReadWptNumbers(TiXmlHandle(trkpt), attributes))
        ReadOptionalValues(attributes, point);

    Gpx::Waypoint waypoint;
    // A coordinate that is no number ("", "nan", "1e999") makes no point, rather than one at 0.
    const bool numbers = GpxParseHelper::ReadMainWptAttr(TiXmlHandle(trkpt), waypoint);
    point.position = TVector3<double>(waypoint.lon, waypoint.lat, waypoint.ele);
    point.time = waypoint.time;
    if (!numbers || !IsOnEarth(waypoint.lat, waypoint.lon))
        return false;
    return waypoint.lon != 0 || waypoint.lat != 0;
}

void GpxPointReader::ReadExtensions(TiXmlElement* extensions, TiXmlElement* ownGps,
                                    TrackPoint& point) const
{
    if (ownGps) {
        double value = 0;
        if (ReadNumberAttribute(ownGps, "speed", value))
            point.SetGpsSpeed(value);
        if (ReadNumberAttribute(ownGps, "azimuth", value))
            point.SetGpsAzimuth(value);
    }
    ReadGarminValues(extensions, point);
}

void GpxPointReader::ReadGarminValues(TiXmlElement* extensions, TrackPoint& point) const
{
    TiXmlHandle handle(extensions);
    double number = 0;
    for (const auto& names : m_prefixes.gpxExtensions) {
        if (TinyXmlHelper::ReadDouble(
                handle.FirstChildElement(names.extension).FirstChildElement(names.temperature),
                number))
            point.SetTemperature(static_cast<float>(number));
    }
    for (const auto& names : m_prefixes.trackPointExtension) {
        TiXmlHandle extension = handle.FirstChildElement(names.extension);
        if (!extension.ToElement())
            continue;
        unsigned char count = 0;
        if (ReadByteCount(extension.FirstChildElement(names.heartRate), count))
            point.SetHeartRate(count);
        if (ReadByteCount(extension.FirstChildElement(names.cadence), count))
            point.SetCadence(count);
        // Water temperature wins over air temperature.
        if (TinyXmlHelper::ReadDouble(extension.FirstChildElement(names.airTemperature), number))
            point.SetTemperature(static_cast<float>(number));
        if (TinyXmlHelper::ReadDouble(extension.FirstChildElement(names.waterTemperature), number))
            point.SetTemperature(static_cast<float>(number));
    }
}

boost::shared_ptr<TrackData> GpxPointReader::ReadSegment(TiXmlElement* trkseg) const
{
    boost::shared_ptr<TrackData> data(new TrackData);
    size_t count = 0;
    for (TiXmlElement* trkpt = trkseg->FirstChildElement("trkpt"); trkpt;
         trkpt = trkpt->NextSiblingElement("trkpt"))
        ++count;
    if (count == 0)
        return data;
    data->points.resize(count);
    size_t accepted = 0;
    int validity = 0;
    for (TiXmlElement* trkpt = trkseg->FirstChildElement("trkpt"); trkpt;
         trkpt = trkpt->NextSiblingElement("trkpt")) {
        TrackPoint& point = data->points[accepted];
        if (ReadPoint(trkpt, point)) {
            validity |= point.GetParamsValidity();
            ++accepted;
        } else {
            point = TrackPoint();
        }
    }
    data->points.resize(accepted);
    data->paramsValidity = validity;
    return data;
}
