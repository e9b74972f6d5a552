/*
 * Fills a TrackPoint from one "trkpt" along two parallel paths, one over a TinyXML element and one
 * over the flat tables of GpxPointText. Both take speed and course first, then the extensions,
 * then the optional numbers, and last elevation, time and position, where the position decides the
 * returned bool. The setters at the top are shared by both paths and drop implausible values,
 * leaving the point's field as it was. A rule changed on one path has to change on the other, or a
 * point's values would depend on how it was read. ReadSegment runs the element path over a whole
 * segment.
 */
#include "trackio/GpxPointReader.h"

#include "core/GeoPosition.h"
#include "core/PlausibleValues.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "gpsdata/GpxParseHelper.h"
#include "gpsdata/GpxWaypoint.h"
#include "gpsdata/GpxWptAttributes.h"
#include "trackbase/PointExtras.h"
#include "trackbase/TrackData.h"
#include "trackio/GpxPointKeeper.h"
#include "trackio/GpxPointText.h"

namespace {

// The order of OWN_GPS_ELEMENTS decides, not the order in the document: an element of the first
// name wins even when one of a later name stands before it. extensions must not be null.
TiXmlElement* FirstOwnGpsElement(TiXmlElement* extensions)
{
    for (const char* name : OWN_GPS_ELEMENTS) {
        if (TiXmlElement* found = extensions->FirstChildElement(name))
            return found;
    }
    return nullptr;
}

// The leading number of the attribute, as the own element has always been read ("12.5 km/h"
// gives 12.5); false for a missing one and one that begins with no number ("inf", "nan").
bool ReadNumberAttribute(TiXmlElement* element, const char* name, double& value)
{
    const char* text = element->Attribute(name);
    return text && String::ReadLeadingDoubleA(text, value);
}

// A count that the point keeps in one byte; one that does not fit is no value: no sensor
// reports it.
bool ToByteCount(bool read, int whole, unsigned char& count)
{
    // read is tested first because whole still holds the caller's 0 after a failed read, which
    // could pass for a measured count of 0. On false, count keeps its old value.
    if (!read || !PlausibleValues::IsCount(whole))
        return false;
    count = static_cast<unsigned char>(whole);
    return true;
}

// The values a point takes only when a receiver could have reported them.
void SetSpeed(double kmh, TrackPoint& point)
{
    if (PlausibleValues::IsSpeedKmh(kmh))
        point.SetGpsSpeed(kmh);
}

void SetAzimuth(double degrees, TrackPoint& point)
{
    // ToCourse both tests and converts, so the point gets course and not the raw degrees.
    double course = 0;
    if (PlausibleValues::ToCourse(degrees, course))
        point.SetGpsAzimuth(course);
}

void SetTemperature(double celsius, TrackPoint& point)
{
    // The range test runs on the double, before it is narrowed to the float the point stores.
    if (PlausibleValues::IsTemperature(celsius))
        point.SetTemperature(static_cast<float>(celsius));
}

void SetWaterTemperature(double celsius, TrackPoint& point)
{
    if (PlausibleValues::IsTemperature(celsius))
        point.SetWaterTemperature(static_cast<float>(celsius));
}

bool ReadByteCount(TiXmlHandle element, unsigned char& count)
{
    int whole = 0;
    const bool read = TinyXmlHelper::ReadInt(element, whole);
    return ToByteCount(read, whole, count);
}

// ---- the same reads on a point without a tree ----

// The core's number and time readers take strings: one per thread, reused, spares a time text
// its allocation at every point.
const std::string& Scratch(std::string_view text)
{
    // The returned reference holds its text only until the next call on the same thread, so each
    // result must be used up before Scratch is called again; two calls in one expression would
    // both refer to the later text. The copy also gives the readers a terminated string, which a
    // view into the document is not.
    thread_local std::string scratch;
    scratch.assign(text.data(), text.size());
    return scratch;
}

// element may be NONE: Text then answers false and value is untouched, so callers pass the result
// of a child lookup without testing it.
bool ReadDouble(const GpxPointText& trkpt, int element, double& value)
{
    std::string_view text;
    return trkpt.Text(element, text) && String::ParseDouble(Scratch(text), value);
}

bool ReadInt(const GpxPointText& trkpt, int element, int& value)
{
    std::string_view text;
    return trkpt.Text(element, text) && String::ParseInt(Scratch(text), value);
}

bool ReadByteCount(const GpxPointText& trkpt, int element, unsigned char& count)
{
    int whole = 0;
    const bool read = ReadInt(trkpt, element, whole);
    return ToByteCount(read, whole, count);
}

// The point's own child of that name.
int Child(const GpxPointText& trkpt, std::string_view name)
{
    // Index 0 is the "trkpt" itself, so a grandchild, such as an element inside the extensions, is
    // not found here.
    return trkpt.FirstChild(0, name);
}

// Its attribute, the empty text when it has none.
std::string_view AttributeText(const GpxPointText& trkpt, int element, std::string_view name)
{
    // Attribute writes value only when it finds the name, so a missing attribute and one written
    // as "" look the same to the caller.
    std::string_view value;
    trkpt.Attribute(element, name, value);
    return value;
}

// Unlike the element version this one accepts a missing parent: with extensions at NONE each
// lookup gives NONE, and so does the result.
int FirstOwnGpsElement(const GpxPointText& trkpt, int extensions)
{
    for (const char* name : OWN_GPS_ELEMENTS) {
        const int found = trkpt.FirstChild(extensions, name);
        if (found != GpxPointText::NONE)
            return found;
    }
    return GpxPointText::NONE;
}

bool ReadNumberAttribute(const GpxPointText& trkpt, int element, const char* name, double& value)
{
    const std::string_view text = AttributeText(trkpt, element, name);
    return !text.empty() && String::ReadLeadingDoubleA(Scratch(text), value);
}

// Fills attributes that the caller has set to defaults. True when at least one number or a fix
// text was read; on false the caller sets none of the optional values, not even the fix type.
bool ReadWptNumbers(const GpxPointText& trkpt, Gpx::WptAttributes& attributes)
{
    // Each row pairs an element name with the member it fills, so that one loop reads all the
    // doubles.
    static const struct
    {
        const char* name;
        double Gpx::WptAttributes::*value;
    } DOUBLES[] = {{"magvar", &Gpx::WptAttributes::magvar},
                   {"geoidheight", &Gpx::WptAttributes::geoidheight},
                   {"hdop", &Gpx::WptAttributes::hdop},
                   {"vdop", &Gpx::WptAttributes::vdop},
                   {"pdop", &Gpx::WptAttributes::pdop},
                   {"ageofdgpsdata", &Gpx::WptAttributes::ageofdgpsdata}};
    // The reads are joined with |= because it evaluates its right side each time; with || the
    // first number found would stop the later elements from being read.
    bool any = false;
    for (const auto& row : DOUBLES)
        any |= ReadDouble(trkpt, Child(trkpt, row.name), attributes.*row.value);
    any |= ReadInt(trkpt, Child(trkpt, "sat"), attributes.sat);
    any |= ReadInt(trkpt, Child(trkpt, "dgpsid"), attributes.dgpsid);
    // Runs after the last number is read, and any is not taken back: a number dropped here still
    // counts as one that was given.
    GpxParseHelper::DropImplausibleNumbers(attributes);
    std::string_view fix;
    const bool fixGiven = trkpt.Text(Child(trkpt, "fix"), fix);
    attributes.fix = GpxParseHelper::FixFromText(std::string(fix));
    return any || fixGiven;
}

// Differential and PPS fixes are stored as 3D, so that distinction does not reach the track point.
// FIX_NONE means the file says there was no fix, while FIX_NOT_GIVEN covers values outside the
// listed ones.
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
    // The conversion comes before the plausibility test because that test works in km/h: 10 m/s
    // becomes 36 km/h.
    if (TinyXmlHelper::ReadDouble(TiXmlHandle(trkpt).FirstChildElement("speed"), value))
        SetSpeed(value * 3.6, point);
    if (TinyXmlHelper::ReadDouble(TiXmlHandle(trkpt).FirstChildElement("course"), value))
        SetAzimuth(value, point);
}

// A 0 counts as not given, so a point with "sat" 0 gets no satellite count. The fix type is set in
// any case. Of the numbers read, magvar, geoidheight, ageofdgpsdata and dgpsid are not passed on.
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

// The prefixes are copied and the keeper is shared, so neither depends on the caller's objects
// staying alive.
GpxPointReader::GpxPointReader(const GpxExtensionPrefixes& prefixes,
                               std::shared_ptr<const GpxPointKeeper> keeper)
    : m_prefixes(prefixes), m_keeper(std::move(keeper))
{}

bool GpxPointReader::MayKeep(const GpxPointText& trkpt) const
{
    // Without a keeper the answer is false for every point, which leaves all of them open to the
    // path without a tree.
    return m_keeper && m_keeper->MayKeep(trkpt);
}

bool GpxPointReader::ReadPoint(TiXmlElement* trkpt, TrackPoint& point, KeptElements* kept) const
{
    TiXmlElement* extensions = trkpt->FirstChildElement("extensions");
    TiXmlElement* ownGps = extensions ? FirstOwnGpsElement(extensions) : nullptr;
    // The own element replaces the plain children as a whole: when it carries only an azimuth, a
    // plain "speed" beside it stays unread.
    if (!ownGps)
        ReadPlainSpeedAndCourse(trkpt, point);
    if (extensions)
        ReadExtensions(extensions, ownGps, point);

    // Of a point's optional elements only the numbers and the fix reach a track point.
    Gpx::WptAttributes attributes;
    // ReadOptionalValues looks at all its fields, also those for which the point has no element,
    // so they need a defined value first.
    attributes.SetDefault();
    if (GpxParseHelper::ReadWptNumbers(TiXmlHandle(trkpt), attributes))
        ReadOptionalValues(attributes, point);

    Gpx::Waypoint waypoint;
    // A coordinate that is no number ("", "nan", "1e999") makes no point, rather than one at 0.
    const bool numbers = GpxParseHelper::ReadMainWptAttr(TiXmlHandle(trkpt), waypoint);
    // Longitude is x and latitude is y, the reverse of the argument order of IsOnEarth and
    // IsNoFixPosition below. The third component stays 0; the elevation goes through its own
    // setter. The fields are written even for a point that is then refused.
    point.position = TVector3<double>(waypoint.lon, waypoint.lat, 0);
    if (waypoint.hasEle)
        point.SetElevation(waypoint.ele);
    else
        point.ClearElevation();
    point.time = waypoint.time;
    if (!numbers || !IsOnEarth(waypoint.lat, waypoint.lon) ||
        IsNoFixPosition(waypoint.lat, waypoint.lon))
        return false;
    // Keeping comes after the position test, so a refused point costs no copying and leaves kept
    // as it was.
    if (kept && m_keeper)
        *kept = m_keeper->Keep(*trkpt);
    return true;
}

void GpxPointReader::ReadExtensions(TiXmlElement* extensions, TiXmlElement* ownGps,
                                    TrackPoint& point) const
{
    if (ownGps) {
        double value = 0;
        // The own element's speed goes to SetSpeed without a factor, as it is already in km/h,
        // unlike the plain "speed" child.
        if (ReadNumberAttribute(ownGps, "speed", value))
            SetSpeed(value, point);
        if (ReadNumberAttribute(ownGps, "azimuth", value))
            SetAzimuth(value, point);
    }
    ReadGarminValues(extensions, point);
}

void GpxPointReader::ReadGarminValues(TiXmlElement* extensions, TrackPoint& point) const
{
    TiXmlHandle handle(extensions);
    double number = 0;
    // Every set of names is tried and a later hit overwrites an earlier one. As the track point
    // extension is read second, its air temperature replaces one found in this loop.
    for (const auto& names : m_prefixes.gpxExtensions) {
        if (TinyXmlHelper::ReadDouble(
                handle.FirstChildElement(names.extension).FirstChildElement(names.temperature),
                number))
            SetTemperature(number, point);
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
            SetTemperature(number, point);
        if (TinyXmlHelper::ReadDouble(extension.FirstChildElement(names.waterTemperature), number))
            SetWaterTemperature(number, point);
    }
}

bool GpxPointReader::ReadPoint(const GpxPointText& trkpt, TrackPoint& point) const
{
    const int extensions = Child(trkpt, "extensions");
    // With no extensions this is NONE as well, so the one test below covers both a missing block
    // and a block without the own element.
    const int ownGps = FirstOwnGpsElement(trkpt, extensions);
    double value = 0;
    if (ownGps == GpxPointText::NONE) {
        if (ReadDouble(trkpt, Child(trkpt, "speed"), value))
            SetSpeed(value * 3.6, point);
        if (ReadDouble(trkpt, Child(trkpt, "course"), value))
            SetAzimuth(value, point);
    }
    if (extensions != GpxPointText::NONE)
        ReadExtensions(trkpt, extensions, ownGps, point);

    Gpx::WptAttributes attributes;
    attributes.SetDefault();
    if (ReadWptNumbers(trkpt, attributes))
        ReadOptionalValues(attributes, point);

    // No <ele>, or one no receiver reports, is no elevation rather than 0 m.
    double elevation = 0;
    // The range test is reached only when a number was read. The result is stored further down,
    // where false clears the elevation.
    const bool hasElevation = ReadDouble(trkpt, Child(trkpt, "ele"), elevation) &&
                              PlausibleValues::IsElevation(elevation);
    std::string_view time;
    // A missing time goes through the same converter as an empty text, so point.time is assigned
    // in either case.
    point.time = trkpt.Text(Child(trkpt, "time"), time) ? TimeConv::FromXmlTime(Scratch(time))
                                                        : TimeConv::FromXmlTime(std::string());
    double lat = 0;
    double lon = 0;
    // The two coordinates are parsed in separate statements, so the latitude is used up before
    // Scratch is refilled with the longitude.
    const bool latitude = String::ParseDouble(Scratch(AttributeText(trkpt, 0, "lat")), lat);
    const bool longitude = String::ParseDouble(Scratch(AttributeText(trkpt, 0, "lon")), lon);
    point.position = TVector3<double>(lon, lat, 0);
    if (hasElevation)
        point.SetElevation(elevation);
    else
        point.ClearElevation();
    if (!latitude || !longitude || !IsOnEarth(lat, lon))
        return false;
    return !IsNoFixPosition(lat, lon);
}

void GpxPointReader::ReadExtensions(const GpxPointText& trkpt, int extensions, int ownGps,
                                    TrackPoint& point) const
{
    double value = 0;
    // No test for NONE is needed here, as there is for the null pointer in the element version:
    // the attribute text is then empty and nothing is set.
    if (ReadNumberAttribute(trkpt, ownGps, "speed", value))
        SetSpeed(value, point);
    if (ReadNumberAttribute(trkpt, ownGps, "azimuth", value))
        SetAzimuth(value, point);
    ReadGarminValues(trkpt, extensions, point);
}

void GpxPointReader::ReadGarminValues(const GpxPointText& trkpt, int extensions,
                                      TrackPoint& point) const
{
    double number = 0;
    for (const auto& names : m_prefixes.gpxExtensions) {
        const int extension = trkpt.FirstChild(extensions, names.extension);
        // When the extension is missing, NONE passes through both lookups and the read fails, so
        // this loop needs no test of its own.
        if (ReadDouble(trkpt, trkpt.FirstChild(extension, names.temperature), number))
            SetTemperature(number, point);
    }
    for (const auto& names : m_prefixes.trackPointExtension) {
        const int extension = trkpt.FirstChild(extensions, names.extension);
        if (extension == GpxPointText::NONE)
            continue;
        unsigned char count = 0;
        if (ReadByteCount(trkpt, trkpt.FirstChild(extension, names.heartRate), count))
            point.SetHeartRate(count);
        if (ReadByteCount(trkpt, trkpt.FirstChild(extension, names.cadence), count))
            point.SetCadence(count);
        // Water temperature wins over air temperature.
        if (ReadDouble(trkpt, trkpt.FirstChild(extension, names.airTemperature), number))
            SetTemperature(number, point);
        if (ReadDouble(trkpt, trkpt.FirstChild(extension, names.waterTemperature), number))
            SetWaterTemperature(number, point);
    }
}

// Two passes over the segment: the first counts the elements so that the vector is allocated once,
// the second fills it. A refused point leaves no gap: of five elements with the third refused, the
// fourth goes into slot 2 and the vector ends with four points.
boost::shared_ptr<TrackData> GpxPointReader::ReadSegment(TiXmlElement* trkseg,
                                                         PointExtrasPool* pool,
                                                         size_t* keptLeftOut) const
{
    boost::shared_ptr<TrackData> data(new TrackData);
    size_t count = 0;
    for (TiXmlElement* trkpt = trkseg->FirstChildElement("trkpt"); trkpt;
         trkpt = trkpt->NextSiblingElement("trkpt"))
        ++count;
    if (count == 0)
        return data;
    // resize makes default points, the state in which ReadPoint expects to find its target.
    data->points.resize(count);
    size_t accepted = 0;
    int validity = 0;
    for (TiXmlElement* trkpt = trkseg->FirstChildElement("trkpt"); trkpt;
         trkpt = trkpt->NextSiblingElement("trkpt")) {
        // The slot is chosen by accepted, not by the element's position, so the element after a
        // refused one reuses the same slot.
        TrackPoint& point = data->points[accepted];
        KeptElements kept;
        if (ReadPoint(trkpt, point, pool ? &kept : nullptr)) {
            if (!kept.IsEmpty()) {
                point.SetExtrasId(pool->Add(std::move(kept)));
                // An id of 0 after adding means that the pool took nothing: the point stays in the
                // track without its kept elements and is only counted.
                if (point.GetExtrasId() == 0 && keptLeftOut)
                    ++*keptLeftOut;
            }
            validity |= point.GetParamsValidity();
            ++accepted;
        } else {
            // A refused point may already have received speed, heart rate or a fix; without the
            // reset the next point in this slot would inherit whatever it does not set itself.
            point = TrackPoint();
        }
    }
    data->points.resize(accepted);
    data->paramsValidity = validity;
    return data;
}
