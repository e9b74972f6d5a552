/*
 * Writes the metadata block and the descriptive fields of a track through a LowLevelXmlWriter
 * supplied by the caller. Each function closes the tags it opens, so the writer is at the same
 * depth afterwards. The child elements go out in the order the GPX schema prescribes, so the calls
 * cannot be rearranged freely.
 */
#include "gpsdata/GpxMetadataWriter.h"

#include "core/LowLevelXmlWriter.h"
#include "core/String.h"
#include "core/TimeConv.h"

namespace GpxMetadataWriter {

namespace {

void WriteLink(LowLevelXmlWriter& xml, const Gpx::Link& link)
{
    // GPX requires href on a link, so a link with only a text or type is dropped.
    if (link.href.empty())
        return;
    xml.StartTag("link");
    // Attributes have to follow StartTag directly, before any child element is written.
    xml.AddAttribute("href", link.href);
    xml.AddPropertyTag("text", link.text);
    xml.AddPropertyTag("type", link.type);
    xml.EndTag();
}

void WriteLinks(LowLevelXmlWriter& xml, const std::vector<Gpx::Link>& links)
{
    for (const Gpx::Link& link : links)
        WriteLink(xml, link);
}

void WriteAuthor(LowLevelXmlWriter& xml, const Gpx::Person& author)
{
    if (author.IsEmpty())
        return;
    xml.StartTag("author");
    xml.AddPropertyTag("name", author.name);
    // GPX requires both halves of the address, so an id without a domain is left out.
    if (!author.email.id.empty() && !author.email.domain.empty()) {
        xml.StartTag("email");
        xml.AddAttribute("id", author.email.id);
        xml.AddAttribute("domain", author.email.domain);
        xml.EndTag();
    }
    WriteLink(xml, author.link);
    xml.EndTag();
}

void WriteCopyright(LowLevelXmlWriter& xml, const Gpx::Copyright& copyright)
{
    if (copyright.IsEmpty())
        return;
    xml.StartTag("copyright");
    xml.AddAttribute("author", String::LocalToUtf8(copyright.author));
    // Year 0 stands for no year given.
    if (copyright.year != 0)
        xml.AddPropertyTag("year", String::ItoaA(copyright.year, 10));
    xml.AddPropertyTag("license", copyright.license);
    xml.EndTag();
}

bool IsZeroBox(const TAABox2<double>& box)
{
    // Only a box with all four edges at exactly 0 counts as unset; one from (0, 0) to (1, 1) is
    // written.
    return box.min.x == 0 && box.min.y == 0 && box.max.x == 0 && box.max.y == 0;
}

void WriteBounds(LowLevelXmlWriter& xml, const TAABox2<double>& bounds)
{
    if (IsZeroBox(bounds))
        return;
    xml.StartTag("bounds");
    // x holds the longitude and y the latitude. Six decimals resolve about 0.1 m in latitude.
    xml.AddAttribute("minlat", String::FtoaA(bounds.min.y, 6));
    xml.AddAttribute("minlon", String::FtoaA(bounds.min.x, 6));
    xml.AddAttribute("maxlat", String::FtoaA(bounds.max.y, 6));
    xml.AddAttribute("maxlon", String::FtoaA(bounds.max.x, 6));
    xml.EndTag();
}

bool IsEmpty(const Gpx::Metadata& metadata)
{
    // Has to test every field that WriteMetadata writes: a field missing here would be lost
    // whenever it is the only one filled.
    return metadata.name.empty() && metadata.desc.empty() && metadata.author.IsEmpty() &&
           metadata.copyright.IsEmpty() && metadata.links.empty() && metadata.time.IsNull() &&
           metadata.keywords.empty() && IsZeroBox(metadata.bounds);
}

}  // namespace

void WriteMetadata(LowLevelXmlWriter& xml, const Gpx::Metadata& metadata)
{
    if (IsEmpty(metadata))
        return;
    xml.StartTag("metadata");
    xml.AddPropertyTag("name", metadata.name);
    xml.AddPropertyTag("desc", metadata.desc);
    WriteAuthor(xml, metadata.author);
    WriteCopyright(xml, metadata.copyright);
    WriteLinks(xml, metadata.links);
    // A null time holds no date, so its tag is left out.
    if (!metadata.time.IsNull())
        xml.AddPropertyTag("time",
                           TimeConv::ToXmlTime(metadata.time, TimeConv::MillisecondsIfNotZero));
    xml.AddPropertyTag("keywords", metadata.keywords);
    WriteBounds(xml, metadata.bounds);
    xml.EndTag();
}

// Opens no tag of its own: the caller needs to have the track's element open. The track's number
// is not written here.
void WriteTrackAttributes(LowLevelXmlWriter& xml, const Gpx::TrackAttributes& attributes)
{
    xml.AddPropertyTag("name", attributes.name);
    xml.AddPropertyTag("cmt", attributes.cmt);
    xml.AddPropertyTag("desc", attributes.desc);
    xml.AddPropertyTag("src", attributes.src);
    WriteLinks(xml, attributes.links);
    xml.AddPropertyTag("type", attributes.type);
}

}  // namespace GpxMetadataWriter
