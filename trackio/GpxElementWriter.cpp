/*
 * Writes the parts of a GPX 1.1 document: root tag, metadata, tracks, segments and points. What
 * the data model holds is merged with elements kept as raw XML, which are picked by rank so that
 * the children of an element stay in the order the schema demands. The caller sets the sequence:
 * WriteRoot, WriteMetadata, WriteKeptDocument for waypoints and routes, the tracks, then
 * WriteKeptDocument again for the extensions. WriteRoot and OpenTrack leave their elements open
 * for what follows.
 */
#include "trackio/GpxElementWriter.h"

#include <charconv>

#include "core/LowLevelXmlWriter.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "core/XmlEscape.h"
#include "trackbase/PointExtras.h"
#include "trackbase/TrackData.h"
#include "trackio/GpxExtensionPrefixes.h"
#include "trackio/GpxNamespaces.h"
#include "trackio/GpxSchemaOrder.h"

namespace GpxElementWriter {

namespace {

using namespace GpxSchemaOrder;

// The kept elements of ranks first to last, each on a line of its own.
void WriteKept(LowLevelXmlWriter& writer, const KeptElements* kept, unsigned first, unsigned last)
{
    // Null stands for an element with nothing kept, and writes nothing.
    if (kept)
        kept->ForEach(first, last,
                      [&writer](unsigned, std::string_view xml) { writer.AddElementText(xml); });
}

bool HasKept(const KeptElements* kept, unsigned rank)
{
    return kept && kept->Has(rank);
}

// "extensions" with what writeOwn writes and then the kept extensions, when there is any.
template <class WriteOwn>
void WriteExtensions(LowLevelXmlWriter& writer, bool own, const KeptElements* kept,
                     WriteOwn writeOwn)
{
    // The caller's own flag must match what writeOwn does: when false, writeOwn is not called, and
    // when true with nothing written, an empty element could result.
    const bool anyKept = HasKept(kept, IN_EXTENSIONS);
    if (!own && !anyKept)
        return;
    writer.StartTag("extensions");
    if (own)
        writeOwn();
    WriteKept(writer, kept, IN_EXTENSIONS, IN_EXTENSIONS);
    writer.EndTag();
}

// Nothing is escaped here, so the value must be fit for an attribute already. The leading space
// lets calls be chained.
std::string Attribute(const std::string& name, const std::string& value)
{
    return " " + name + "=\"" + value + "\"";
}

void WriteLink(LowLevelXmlWriter& writer, const TrackInfo::Link& link)
{
    // GPX requires href on a link, so a link with only a text or a type is dropped.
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
    // Split at the first @: "a@b@c" gives the id "a" and the domain "b@c".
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
    // Name, e-mail and link follow in schema order. An author whose e-mail cannot be split still
    // gets the element, without the e-mail.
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
    // Year 0 stands for no year.
    if (copyright.year != 0)
        writer.AddPropertyTag("year", String::ItoaA(copyright.year, 10));
    writer.AddPropertyTag("license", copyright.license);
    writer.EndTag();
}

// The name is passed in because WriteMetadata has already chosen between two. A field newly
// written there must be tested here too, or a file with nothing but that field would lose it.
bool HasMetadata(const TrackInfo::WholeFile& file, const std::wstring& name)
{
    return !name.empty() || !file.desc.empty() || !file.author.IsEmpty() ||
           !file.copyright.IsEmpty() || !file.links.empty() || !file.keywords.empty();
}

// A number of at least width digits, zeros in front, as printf's "%0*d" writes a value that
// is not negative; a time in the calendar has no negative part.
void AppendPadded(std::string& text, int value, int width)
{
    // Enough for any 32-bit int, which takes at most 11 characters.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const int length = static_cast<int>(result.ptr - digits);
    // 7 at width 2 becomes "07"; a value longer than the width is written whole, not cut.
    if (length < width)
        text.append(static_cast<size_t>(width - length), '0');
    text.append(digits, result.ptr);
}

// The words GPX uses for a fix. Other types give an empty text and not null, because WritePoint
// builds a std::string from the result.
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
void WriteOwnPointExtensions(LowLevelXmlWriter& writer, const TrackPoint& point)
{
    // Each group is tested as a whole first, so that neither element is opened with nothing to put
    // in it.
    const bool gps = point.HasGpsSpeed() || point.HasGpsAzimuth();
    const bool sensors = point.HasTemperature() || point.HasHeartRate() || point.HasCadence();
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
}

void WritePointExtensions(LowLevelXmlWriter& writer, const TrackPoint& point,
                          const KeptElements* kept)
{
    // These are the same five values that WriteOwnPointExtensions writes. A value added there but
    // not here would be lost on points that have no other.
    const bool own = point.HasGpsSpeed() || point.HasGpsAzimuth() || point.HasHeartRate() ||
                     point.HasCadence() || point.HasTemperature();
    WriteExtensions(writer, own, kept, [&] { WriteOwnPointExtensions(writer, point); });
}

void WriteBounds(LowLevelXmlWriter& writer, const TAABox2<double>& bounds)
{
    // In the box x is longitude and y is latitude, as in a point's position.
    writer.StartTag("bounds");
    writer.AddAttribute("minlat", FormatDegrees(bounds.min.y));
    writer.AddAttribute("minlon", FormatDegrees(bounds.min.x));
    writer.AddAttribute("maxlat", FormatDegrees(bounds.max.y));
    writer.AddAttribute("maxlon", FormatDegrees(bounds.max.x));
    writer.EndTag();
}

}  // namespace

void WriteRoot(LowLevelXmlWriter& writer, const TrackInfo::KeptFileParts* kept)
{
    using namespace GpxNamespaces;
    // The start tag is put together as plain text and not with StartTag, so no EndTag of the
    // writer belongs to it.
    std::string root = "<gpx" + Attribute("version", "1.1") + Attribute("creator", "Brenvolt") +
                       Attribute("xmlns", GPX_11_URI);
    for (const auto& [prefix, uri] : Written())
        root += Attribute("xmlns:" + prefix, uri);
    // Kept elements are copied with their prefixes, which need their declarations here to stay
    // readable. A prefix declared twice would make the tag ill-formed, so these must not repeat
    // one from Written(). The URIs come from data and are escaped, unlike the constants.
    if (kept) {
        for (const auto& [prefix, uri] : kept->namespaces)
            root += Attribute("xmlns:" + prefix,
                              XmlEscape::Escape(uri, XmlEscape::Context::AttributeValue));
    }
    // The value is a pair, the namespace and its schema's place, separated by a space. The xsi
    // prefix must be among those declared above.
    root += Attribute("xsi:schemaLocation", std::string(GPX_11_URI) + " " + GPX_11_SCHEMA) + ">";
    writer.AddHeader();
    writer.AddString(root);
}

void WriteMetadata(LowLevelXmlWriter& writer, const TrackInfo::WholeFile& file,
                   const TAABox2<double>* bounds)
{
    // The file's own name wins, and the metadata name is used only when that is empty.
    const std::wstring& name = file.name.empty() ? file.metadataName : file.name;
    const KeptElements* kept = file.kept ? &file.kept->metadata : nullptr;
    // Bounds alone or kept elements alone are enough for the element.
    if (!HasMetadata(file, name) && !bounds && !(kept && !kept->IsEmpty()))
        return;
    writer.StartTag("metadata");
    writer.AddPropertyTag("name", name);
    writer.AddPropertyTag("desc", file.desc);
    WriteAuthor(writer, file.author);
    WriteCopyright(writer, file.copyright);
    for (const TrackInfo::Link& link : file.links)
        WriteLink(writer, link);
    // The kept time has its place between the links and the keywords; moving it would break the
    // schema's order.
    WriteKept(writer, kept, META_TIME, META_TIME);
    writer.AddPropertyTag("keywords", file.keywords);
    if (bounds)
        WriteBounds(writer, *bounds);
    WriteExtensions(writer, false, kept, [] {});
    writer.EndTag();
}

void WriteKeptDocument(LowLevelXmlWriter& writer, const TrackInfo::KeptFileParts& kept,
                       bool afterTracks)
{
    // Called twice for a document: waypoints and routes go before the tracks, the extensions of
    // the root after them.
    if (afterTracks)
        WriteExtensions(writer, false, &kept.document, [] {});
    else
        WriteKept(writer, &kept.document, ROOT_WPT, ROOT_RTE);
}

void OpenTrack(LowLevelXmlWriter& writer, const TrackInfo::Folder& folder)
{
    const KeptElements* kept = folder.kept.get();
    writer.StartTag("trk");
    writer.AddPropertyTag("name", folder.name);
    // The kept comment belongs between name and description, so the kept elements are written in
    // two goes.
    WriteKept(writer, kept, TRK_CMT, TRK_CMT);
    writer.AddPropertyTag("desc", folder.desc);
    WriteKept(writer, kept, TRK_SRC, TRK_TYPE);
    // In a track the extensions come before the segments, so they are written here and not when
    // the track is closed.
    WriteExtensions(writer, false, kept, [] {});
}

void WriteSegment(LowLevelXmlWriter& writer, const TrackInfo::Segment& segment,
                  const TrackData& data, const std::function<void(size_t passed)>& written)
{
    // The callback gets the points passed since its last call, not a total: 10000 points give
    // 4096, 4096 and 1808. Points left out of the file count too.
    const size_t kReportEvery = 4096;
    writer.StartTag("trkseg");
    size_t passed = 0;
    for (const TrackPoint& point : data.points) {
        if (IsWritten(point))
            WritePoint(writer, point);
        if (++passed == kReportEvery && written) {
            written(passed);
            passed = 0;
        }
    }
    // Reports the rest, which is 0 for an empty segment or an exact multiple of 4096.
    if (written)
        written(passed);
    // GPX gives a segment no name or description, so both go into its extensions, which follow the
    // points.
    const bool own = !segment.name.empty() || !segment.desc.empty();
    WriteExtensions(writer, own, segment.kept.get(), [&] {
        writer.AddPropertyTag("brv:name", segment.name);
        writer.AddPropertyTag("brv:desc", segment.desc);
    });
    writer.EndTag();
}

void WritePoint(LowLevelXmlWriter& writer, const TrackPoint& point)
{
    const KeptElements* kept = PointExtras::Find(point.GetExtrasId());
    writer.StartTag("trkpt");
    writer.AddAttribute("lat", FormatDegrees(point.position.y));
    writer.AddAttribute("lon", FormatDegrees(point.position.x));
    // Left out when unknown, so that a missing elevation does not read as one of 0 m.
    if (point.HasElevation())
        writer.AddPropertyTag("ele", String::FtoaA(point.position.z, 2));
    writer.AddPropertyTag("time", FormatTime(point.time));
    // From here on kept and own elements alternate to follow the schema: magvar to type, fix, sat,
    // the three dilutions, then ageofdgpsdata and dgpsid. A new element has to go in at its rank.
    WriteKept(writer, kept, WPT_MAGVAR, WPT_TYPE);
    // A kept fix replaces the point's own, as GPX allows just one.
    if (HasKept(kept, WPT_FIX))
        WriteKept(writer, kept, WPT_FIX, WPT_FIX);  // a fix the point cannot tell apart
    else if (point.HasPosFixType())
        writer.AddPropertyTag("fix", std::string(FixText(point.GetPosFixType())));
    if (point.HasSatInView())
        writer.AddPropertyTag("sat", String::ItoaA(point.GetSatInView(), 10));
    if (point.HasHdop())
        writer.AddPropertyTag("hdop", String::FtoaA(point.GetHdop(), 1));
    if (point.HasVdop())
        writer.AddPropertyTag("vdop", String::FtoaA(point.GetVdop(), 1));
    if (point.HasPdop())
        writer.AddPropertyTag("pdop", String::FtoaA(point.GetPdop(), 1));
    WriteKept(writer, kept, WPT_AGEOFDGPSDATA, WPT_DGPSID);
    WritePointExtensions(writer, point, kept);
    writer.EndTag();
}

bool IsWritten(const TrackPoint& point)
{
    // An invalid point is still written when it was filtered for having no fix and its fix type
    // says the same. Points filtered for other reasons are left out.
    return point.IsValid() || (point.GetFilterReason() == TrackPointStatus::REASON_NO_FIX &&
                               point.GetPosFixType() == FIX_NONE);
}

std::string FormatTime(const Time& time)
{
    if (time.IsNull())
        return std::string();
    // GetComponents adds 0.2 ms of its own; together they round to the nearest millisecond.
    TimeConv::TimeComponents parts;
    // Together 0.5 ms are added before the cut to milliseconds: 12.3456 s becomes 12.3461 s and is
    // written as 12.346.
    TimeConv::GetComponents(time + TimeSpan::FromSeconds(0.0003), parts);
    // The calendar's last fraction of a millisecond stays in its last millisecond.
    if (parts.year < 0)
        TimeConv::GetComponents(time - TimeSpan::FromSeconds(0.0002), parts);
    // The second try takes away the 0.2 ms that GetComponents adds, so it cuts instead of rounding
    // up past the calendar's end. A year still negative means that the time has no date to write.
    if (parts.year < 0)
        return std::string();
    std::string text;
    // The length of the longest usual form, such as 2024-01-02T03:04:05.678Z.
    text.reserve(24);
    AppendPadded(text, parts.year, 4);
    // The += runs first and gives back text itself, so the separator stands before the digits.
    AppendPadded(text += '-', parts.month, 2);
    AppendPadded(text += '-', parts.day, 2);
    AppendPadded(text += 'T', parts.hour, 2);
    AppendPadded(text += ':', parts.minute, 2);
    AppendPadded(text += ':', parts.second, 2);
    // Whole seconds get no fraction; 50 ms gives ".050".
    if (parts.millisecond != 0)
        AppendPadded(text += '.', parts.millisecond, 3);
    return text += 'Z';
}

std::string FormatDegrees(double degrees)
{
    constexpr size_t kKeptDecimals = 6;
    // Nine decimals are made and closing zeros dropped, but six decimals stay: 12.5 gives
    // 12.500000 and 12.12345678 keeps its eight.
    std::string text = String::FtoaA(degrees, 9);
    const size_t point = text.find('.');
    // Without a decimal point the closing zeros belong to the number itself, so the text is left
    // alone.
    if (point == std::string::npos)
        return text;
    while (text.size() > point + 1 + kKeptDecimals && text.back() == '0')
        text.pop_back();
    return text;
}

}  // namespace GpxElementWriter
