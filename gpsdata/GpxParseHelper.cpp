#include "gpsdata/GpxParseHelper.h"

#include <cmath>

#include "core/PlausibleValues.h"
#include "core/TimeConv.h"
#include "gpsdata/GpxReadUtil.h"

using namespace Gpx;
using GpxReadUtil::ChildText;
using GpxReadUtil::NumberAttribute;

namespace {

// The largest id of a DGPS station.
const int MAX_DGPS_STATION = 1023;

// VERSION_NONE gives false, so a document without a version attribute is read in the 1.1 form.
bool IsVersion10(Version version)
{
    return version == VERSION_1_0;
}

// The 1.0 form has room for one link, held in two children of the element itself. A urlname
// without a url is dropped, and the link's type stays empty.
bool ReadLinks10(TiXmlHandle element, std::vector<Link>& links)
{
    Link link;
    link.href = ChildText(element, "url");
    if (link.href.empty())
        return false;
    link.text = ChildText(element, "urlname");
    links.push_back(link);
    return true;
}

bool ReadLinks11(TiXmlHandle element, std::vector<Link>& links)
{
    GpxReadUtil::ForEachChild(element, "link", [&](TiXmlHandle item) {
        Link link;
        link.href = TinyXmlHelper::GetAttribute(item, "href");
        // Leaves this visit only, so the links that follow one without href are still read.
        if (link.href.empty())
            return;
        link.text = ChildText(item, "text");
        link.type = ChildText(item, "type");
        links.push_back(link);
    });
    // Tests the whole list, so links that were in it before the call also give true.
    return !links.empty();
}

// Splits at the first at sign: "a@b@c" gives the id "a" and the domain "b@c". "@b" returns true
// with an empty id; the closing test in ReadEmail turns that down. Without an at sign email is
// left as it was.
bool ReadEmail10(TiXmlHandle element, Email& email)
{
    const std::wstring text = TinyXmlHelper::GetText(element, std::wstring());
    const size_t at = text.find(L'@');
    if (at == std::wstring::npos)
        return false;
    email.id = text.substr(0, at);
    email.domain = text.substr(at + 1);
    return true;
}

// Step by step: a number counts as present only when its element holds one.
bool ReadOptionalNumbers(TiXmlHandle element, WptAttributes& attributes)
{
    // The |= evaluates its right side every time, so a number found early does not keep the later
    // ones from being read, as a chain of || would.
    bool any = false;
    any |= TinyXmlHelper::ReadDouble(element.FirstChildElement("magvar"), attributes.magvar);
    any |=
        TinyXmlHelper::ReadDouble(element.FirstChildElement("geoidheight"), attributes.geoidheight);
    any |= TinyXmlHelper::ReadInt(element.FirstChildElement("sat"), attributes.sat);
    any |= TinyXmlHelper::ReadDouble(element.FirstChildElement("hdop"), attributes.hdop);
    any |= TinyXmlHelper::ReadDouble(element.FirstChildElement("vdop"), attributes.vdop);
    any |= TinyXmlHelper::ReadDouble(element.FirstChildElement("pdop"), attributes.pdop);
    any |= TinyXmlHelper::ReadDouble(element.FirstChildElement("ageofdgpsdata"),
                                     attributes.ageofdgpsdata);
    any |= TinyXmlHelper::ReadInt(element.FirstChildElement("dgpsid"), attributes.dgpsid);
    return any;
}

// The texts that points and tracks share.
template <class Attributes>
void ReadDescription(TiXmlHandle element, Attributes& attributes)
{
    attributes.name = ChildText(element, "name");
    attributes.cmt = ChildText(element, "cmt");
    attributes.desc = ChildText(element, "desc");
    attributes.src = ChildText(element, "src");
    attributes.type = ChildText(element, "type");
}

bool ReadOptionalTexts(TiXmlHandle element, WptAttributes& attributes)
{
    ReadDescription(element, attributes);
    attributes.sym = ChildText(element, "sym");
    // The list holds pointers, so the six texts are tested without being copied.
    for (const std::wstring* text : {&attributes.name, &attributes.cmt, &attributes.desc,
                                     &attributes.src, &attributes.sym, &attributes.type}) {
        if (!text->empty())
            return true;
    }
    return false;
}

}  // namespace

Version GpxParseHelper::ReadVersion(TiXmlHandle element)
{
    const std::string version = TinyXmlHelper::GetAttributeA(element, "version");
    if (version.empty())
        return VERSION_NONE;
    // Compares text, not numbers: "1.00" also gives VERSION_1_1.
    return version == "1.0" ? VERSION_1_0 : VERSION_1_1;
}

// The three known attributes go to fields of their own, the others are appended to
// header.attributes. The list is not cleared first, so a header that is used again keeps its
// earlier entries.
bool GpxParseHelper::ReadHeader(TiXmlHandle root, Header& header)
{
    TiXmlElement* element = root.ToElement();
    if (!element)
        return false;
    header.xmlns = TinyXmlHelper::GetAttribute(root, "xmlns");
    header.version = ReadVersion(root);
    header.creator = TinyXmlHelper::GetAttribute(root, "creator");
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        std::wstring name = String::Utf8ToLocal(attribute->Name());
        // Lower case comes before the comparison, so "Version" is kept out of the list just as
        // "version" is. The stored name is the lowered one: "xsi:schemaLocation" becomes
        // "xsi:schemalocation".
        String::ToLower(name);
        if (name == L"xmlns" || name == L"version" || name == L"creator")
            continue;
        header.attributes.emplace_back(name, String::Utf8ToLocal(attribute->Value()));
    }
    return true;
}

bool GpxParseHelper::ReadLinks(TiXmlHandle element, std::vector<Link>& links, Version version)
{
    return IsVersion10(version) ? ReadLinks10(element, links) : ReadLinks11(element, links);
}

bool GpxParseHelper::ReadEmail(TiXmlHandle element, Email& email, Version version)
{
    if (IsVersion10(version)) {
        if (!ReadEmail10(element, email))
            return false;
    } else {
        email.id = TinyXmlHelper::GetAttribute(element, "id");
        email.domain = TinyXmlHelper::GetAttribute(element, "domain");
    }
    // On false one half may still be filled in. Person::IsEmpty applies the same test, so such a
    // half address does not count there either.
    return !email.id.empty() && !email.domain.empty();
}

bool GpxParseHelper::ReadCopyright(TiXmlHandle element, Copyright& copyright)
{
    copyright.author = TinyXmlHelper::GetAttribute(element, "author");
    copyright.license = ChildText(element, "license");
    copyright.year = TinyXmlHelper::GetInt(element.FirstChildElement("year"), 0);
    return true;
}

// The result is true whatever was found; Person::IsEmpty tells whether there is an author. In the
// 1.0 form person.link is not set, because the url beside the author goes into the links of the
// metadata.
bool GpxParseHelper::ReadPerson(TiXmlHandle element, Person& person, Version version)
{
    if (IsVersion10(version)) {
        person.name = ChildText(element, "author");
        ReadEmail(element.FirstChildElement("email"), person.email, version);
        return true;
    }
    const TiXmlHandle author = element.FirstChildElement("author");
    person.name = ChildText(author, "name");
    ReadEmail(author.FirstChildElement("email"), person.email, version);
    std::vector<Link> links;
    // The local list starts empty, so true means that front() exists. Further links of the author
    // are dropped.
    if (ReadLinks(author, links, version))
        person.link = links.front();
    return true;
}

Time GpxParseHelper::GetTime(TiXmlHandle element)
{
    // A missing element passes an empty text on, which stands for a null time.
    return TimeConv::FromXmlTime(TinyXmlHelper::GetTextA(element, std::string()));
}

// Longitude is the first coordinate and latitude the second. A missing element gives a box of four
// zeros, which GpxMetadataWriter takes as no bounds.
TAABox2<double> GpxParseHelper::GetBounds(TiXmlHandle element)
{
    return TAABox2<double>(
        TVector2<double>(NumberAttribute(element, "minlon"), NumberAttribute(element, "minlat")),
        TVector2<double>(NumberAttribute(element, "maxlon"), NumberAttribute(element, "maxlat")));
}

bool GpxParseHelper::ReadMetadata(TiXmlNode* node, Metadata& metadata, Version version)
{
    if (!node)
        return false;
    const TiXmlHandle element =
        IsVersion10(version) ? TiXmlHandle(node) : TiXmlHandle(node).FirstChildElement("metadata");
    // Also catches a 1.0 node that is not an element. Nothing in metadata has been written up to
    // here.
    if (!element.ToElement())
        return false;
    metadata.name = ChildText(element, "name");
    metadata.desc = ChildText(element, "desc");
    // The results of the partial reads are ignored, since each part may be missing without making
    // the metadata invalid.
    ReadPerson(element, metadata.author, version);
    ReadCopyright(element.FirstChildElement("copyright"), metadata.copyright);
    ReadLinks(element, metadata.links, version);
    metadata.time = GetTime(element.FirstChildElement("time"));
    metadata.keywords = ChildText(element, "keywords");
    metadata.bounds = GetBounds(element.FirstChildElement("bounds"));
    return true;
}

bool GpxParseHelper::ReadMainWptAttr(TiXmlHandle element, Waypoint& waypoint)
{
    // No <ele>, or one no receiver reports, is no elevation rather than 0 m.
    waypoint.ele = 0;
    // The && runs left to right, so the plausibility test sees the number just read. A number that
    // fails it is still in ele, which is why ele is set back to 0 below.
    waypoint.hasEle = TinyXmlHelper::ReadDouble(element.FirstChildElement("ele"), waypoint.ele) &&
                      PlausibleValues::IsElevation(waypoint.ele);
    if (!waypoint.hasEle)
        waypoint.ele = 0;
    waypoint.time = GetTime(element.FirstChildElement("time"));
    // ReadNumberAttribute leaves its target alone on failure, so the zeros must be set first.
    waypoint.lat = 0;
    waypoint.lon = 0;
    // Both results are stored before they are combined, so a bad latitude does not stop the
    // longitude: lat "48,1" with lon "11.5" returns false with lat 0 and lon 11.5.
    const bool latitude = GpxReadUtil::ReadNumberAttribute(element, "lat", waypoint.lat);
    const bool longitude = GpxReadUtil::ReadNumberAttribute(element, "lon", waypoint.lon);
    const TiXmlHandle valid = element.FirstChildElement("extensions").FirstChildElement("valid");
    // The default 1 makes a point without this extension valid.
    waypoint.valid = TinyXmlHelper::GetInt(valid, 1) != 0;
    return latitude && longitude;
}

// The match is exact and case-sensitive: "3d" gives FIX_3D, "3D" gives FIX_NOT_GIVEN, as does an
// empty text.
int GpxParseHelper::FixFromText(const std::string& text)
{
    static const struct
    {
        const char* text;
        int fix;
    } FIXES[] = {
        {"2d", FIX_2D}, {"3d", FIX_3D}, {"dgps", FIX_DGPS}, {"pps", FIX_PPS}, {"none", FIX_NONE}};
    for (const auto& row : FIXES) {
        if (text == row.text)
            return row.fix;
    }
    return FIX_NOT_GIVEN;
}

void GpxParseHelper::DropImplausibleNumbers(WptAttributes& attributes)
{
    using namespace PlausibleValues;
    const auto keep = [](auto& value, bool plausible) {
        if (!plausible)
            value = 0;
    };
    keep(attributes.magvar, IsAzimuth(attributes.magvar));
    keep(attributes.geoidheight, IsElevation(attributes.geoidheight));
    keep(attributes.sat, IsCount(attributes.sat));
    keep(attributes.hdop, IsDop(attributes.hdop));
    keep(attributes.vdop, IsDop(attributes.vdop));
    keep(attributes.pdop, IsDop(attributes.pdop));
    // The age has no upper limit but must be finite; a NaN already fails the comparison with 0.
    keep(attributes.ageofdgpsdata,
         attributes.ageofdgpsdata >= 0 && std::isfinite(attributes.ageofdgpsdata));
    // Both ends are allowed: 1023 stays, 1024 becomes 0.
    keep(attributes.dgpsid, attributes.dgpsid >= 0 && attributes.dgpsid <= MAX_DGPS_STATION);
}

bool GpxParseHelper::ReadWptNumbers(TiXmlHandle element, WptAttributes& attributes)
{
    // Presence is noted before implausible values are dropped, so a point whose one number is the
    // dgpsid 2000 returns true although the field ends as 0.
    const bool numbers = ReadOptionalNumbers(element, attributes);
    DropImplausibleNumbers(attributes);
    std::string fix;
    const bool fixGiven = TinyXmlHelper::ReadText(element.FirstChildElement("fix"), fix);
    // A missing element leaves the text empty and so gives FIX_NOT_GIVEN. A text that is not in
    // the table gives the same value, yet fixGiven still counts it as present.
    attributes.fix = FixFromText(fix);
    return numbers || fixGiven;
}

bool GpxParseHelper::ReadWptAttr(TiXmlHandle element, WptAttributes& attributes, Version version)
{
    attributes.SetDefault();
    // Each result gets its own variable because a single || expression would skip the texts and
    // links once a number was found.
    const bool numbers = ReadWptNumbers(element, attributes);
    const bool texts = ReadOptionalTexts(element, attributes);
    const bool links = ReadLinks(element, attributes.links, version);
    return numbers || texts || links || !attributes.links.empty();
}

int GpxParseHelper::ReadTrackAttr(TiXmlHandle element, TrackAttributes& attributes, Version version)
{
    ReadDescription(element, attributes);
    ReadLinks(element, attributes.links, version);
    // The number is returned because TrackAttributes has no field for it; -1 is also the default
    // of GpxTrack::number.
    return TinyXmlHelper::GetInt(element.FirstChildElement("number"), -1);
}
