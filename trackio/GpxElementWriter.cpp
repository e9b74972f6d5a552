#include "trackio/GpxElementWriter.h"

#include <charconv>

#include "core/LowLevelXmlWriter.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "trackbase/TrackData.h"
#include "trackio/GpxExtensionPrefixes.h"

namespace GpxElementWriter {

namespace {

const char* const GPX_11_URI = "http://www.topografix.com/GPX/1/1";
const char* const XSI_URI = "http://www.w3.org/2001/XMLSchema-instance";
const char* const OWN_URI = "http://www.brenvolt.com/xmlschemas/General/1";
const char* const GPX_11_SCHEMA = "http://www.topografix.com/GPX/1/1/gpx.xsd";

std::string Attribute(const std::string& name, const std::string& value)
{
    return " " + name + "=\"" + value + "\"";
}

void WriteLink(LowLevelXmlWriter& writer, const TrackInfo::Link& link)
{
    if (link.href.empty())
        return;
    writer.StartTag("link");
    writer.AddAttribute("href", link.href);
    writer.AddPropertyTag("text", link.text);
    writer.AddPropertyTag("type", link.type);
    writer.EndTag();
}

// An e-mail "id@domain" is written only with both parts non-empty.
void WriteEmail(LowLevelXmlWriter& writer, const std::wstring& email)
{
    const size_t at = email.find(L'@');
    if (at == std::wstring::npos || at == 0 || at + 1 == email.size())
        return;
    writer.StartTag("email");
    writer.AddAttribute("id", email.substr(0, at));
    writer.AddAttribute("domain", email.substr(at + 1));
    writer.EndTag();
}

void WriteAuthor(LowLevelXmlWriter& writer, const TrackInfo::Person& author)
{
    if (author.IsEmpty())
        return;
    writer.StartTag("author");
    writer.AddPropertyTag("name", author.name);
    WriteEmail(writer, author.email);
    WriteLink(writer, author.link);
    writer.EndTag();
}

void WriteCopyright(LowLevelXmlWriter& writer, const TrackInfo::Copyright& copyright)
{
    if (copyright.IsEmpty())
        return;
    writer.StartTag("copyright");
    writer.AddAttribute("author", String::LocalToUtf8(copyright.author));
    if (copyright.year != 0)
        writer.AddPropertyTag("year", String::ItoaA(copyright.year, 10));
    writer.AddPropertyTag("license", copyright.license);
    writer.EndTag();
}

bool HasMetadata(const TrackInfo::WholeFile& file, const std::wstring& name)
{
    return !name.empty() || !file.desc.empty() || !file.author.IsEmpty() ||
           !file.copyright.IsEmpty() || !file.links.empty() || !file.keywords.empty();
}

// A number of at least width digits, zeros in front, as printf's "%0*d" writes a value that
// is not negative; a time in the calendar has no negative part.
void AppendPadded(std::string& text, int value, int width)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const int length = static_cast<int>(result.ptr - digits);
    if (length < width)
        text.append(static_cast<size_t>(width - length), '0');
    text.append(digits, result.ptr);
}

const char* FixText(PositionFixType fix)
{
    switch (fix) {
        case FIX_NONE:
            return "none";
        case FIX_2D:
            return "2d";
        case FIX_3D:
            return "3d";
        default:
            return "";
    }
}

// Temperature, heart rate and cadence in one TrackPointExtension, in the order of its schema,
// where other programs read them too.
void WritePointExtensions(LowLevelXmlWriter& writer, const TrackPoint& point)
{
    const bool gps = point.HasGpsSpeed() || point.HasGpsAzimuth();
    const bool sensors = point.HasTemperature() || point.HasHeartRate() || point.HasCadence();
    if (!gps && !sensors)
        return;
    writer.StartTag("extensions");
    if (gps) {
        writer.StartTag("brv:gps");
        if (point.HasGpsSpeed())
            writer.AddAttribute("speed", String::FtoaA(point.GetGpsSpeed(), 1));
        if (point.HasGpsAzimuth())
            writer.AddAttribute("azimuth", String::FtoaA(point.GetGpsAzimuth(), 1));
        writer.EndTag();
    }
    if (sensors) {
        writer.StartTag("gpxtpx:TrackPointExtension");
        if (point.HasTemperature())
            writer.AddPropertyTag("gpxtpx:atemp", String::FtoaA(point.GetTemperature(), 1));
        if (point.HasHeartRate())
            writer.AddPropertyTag("gpxtpx:hr", String::ItoaA(point.GetHeartRate(), 10));
        if (point.HasCadence())
            writer.AddPropertyTag("gpxtpx:cad", String::ItoaA(point.GetCadence(), 10));
        writer.EndTag();
    }
    writer.EndTag();
}

}  // namespace

void WriteRoot(LowLevelXmlWriter& writer)
{
    writer.AddHeader();
    writer.AddString(
        "<gpx" + Attribute("version", "1.1") + Attribute("creator", "Brenvolt") +
        Attribute("xmlns", GPX_11_URI) + Attribute("xmlns:xsi", XSI_URI) +
        Attribute("xmlns:brv", OWN_URI) +
        Attribute("xmlns:gpxtpx", GARMIN_TRACK_POINT_EXTENSION_URI) +
        Attribute("xmlns:gpxx", GARMIN_GPX_EXTENSIONS_URI) +
        Attribute("xsi:schemaLocation", std::string(GPX_11_URI) + " " + GPX_11_SCHEMA) + ">");
}

void WriteMetadata(LowLevelXmlWriter& writer, const TrackInfo::WholeFile& file)
{
    const std::wstring& name = file.name.empty() ? file.metadataName : file.name;
    if (!HasMetadata(file, name))
        return;
    writer.StartTag("metadata");
    writer.AddPropertyTag("name", name);
    writer.AddPropertyTag("desc", file.desc);
    WriteAuthor(writer, file.author);
    WriteCopyright(writer, file.copyright);
    for (const TrackInfo::Link& link : file.links)
        WriteLink(writer, link);
    writer.AddPropertyTag("keywords", file.keywords);
    writer.EndTag();
}

void OpenTrack(LowLevelXmlWriter& writer, const TrackInfo::Node& folder)
{
    writer.StartTag("trk");
    writer.AddPropertyTag("name", folder.name);
    writer.AddPropertyTag("desc", folder.desc);
}

void WriteSegment(LowLevelXmlWriter& writer, const TrackInfo::Segment& segment,
                  const TrackData& data, const std::function<void(size_t passed)>& written)
{
    const size_t kReportEvery = 4096;
    writer.StartTag("trkseg");
    size_t passed = 0;
    for (const TrackPoint& point : data.points) {
        if (point.IsValid())
            WritePoint(writer, point);
        if (++passed == kReportEvery && written) {
            written(passed);
            passed = 0;
        }
    }
    if (written)
        written(passed);
    if (!segment.name.empty() || !segment.desc.empty()) {
        writer.StartTag("extensions");
        writer.AddPropertyTag("brv:name", segment.name);
        writer.AddPropertyTag("brv:desc", segment.desc);
        writer.EndTag();
    }
    writer.EndTag();
}

void WritePoint(LowLevelXmlWriter& writer, const TrackPoint& point)
{
    writer.StartTag("trkpt");
    writer.AddAttribute("lat", FormatDegrees(point.position.y));
    writer.AddAttribute("lon", FormatDegrees(point.position.x));
    writer.AddPropertyTag("ele", String::FtoaA(point.position.z, 2));
    writer.AddPropertyTag("time", FormatTime(point.time));
    if (point.HasPosFixType())
        writer.AddPropertyTag("fix", std::string(FixText(point.GetPosFixType())));
    if (point.HasSatInView())
        writer.AddPropertyTag("sat", String::ItoaA(point.GetSatInView(), 10));
    if (point.HasHdop())
        writer.AddPropertyTag("hdop", String::FtoaA(point.GetHdop(), 1));
    if (point.HasVdop())
        writer.AddPropertyTag("vdop", String::FtoaA(point.GetVdop(), 1));
    if (point.HasPdop())
        writer.AddPropertyTag("pdop", String::FtoaA(point.GetPdop(), 1));
    WritePointExtensions(writer, point);
    writer.EndTag();
}

std::string FormatTime(const Time& time)
{
    if (time.IsNull())
        return std::string();
    // GetComponents adds 0.2 ms of its own; together they round to the nearest millisecond.
    TimeConv::TimeComponents parts;
    TimeConv::GetComponents(time + TimeSpan::FromSeconds(0.0003), parts);
    // The calendar's last fraction of a millisecond stays in its last millisecond.
    if (parts.year < 0)
        TimeConv::GetComponents(time - TimeSpan::FromSeconds(0.0002), parts);
    if (parts.year < 0)
        return std::string();
    std::string text;
    text.reserve(24);
    AppendPadded(text, parts.year, 4);
    AppendPadded(text += '-', parts.month, 2);
    AppendPadded(text += '-', parts.day, 2);
    AppendPadded(text += 'T', parts.hour, 2);
    AppendPadded(text += ':', parts.minute, 2);
    AppendPadded(text += ':', parts.second, 2);
    if (parts.millisecond != 0)
        AppendPadded(text += '.', parts.millisecond, 3);
    return text += 'Z';
}

std::string FormatDegrees(double degrees)
{
    constexpr size_t kKeptDecimals = 6;
    std::string text = String::FtoaA(degrees, 9);
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return text;
    while (text.size() > point + 1 + kKeptDecimals && text.back() == '0')
        text.pop_back();
    return text;
}

}  // namespace GpxElementWriter
