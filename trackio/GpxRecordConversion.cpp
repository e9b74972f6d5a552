#include "trackio/GpxRecordConversion.h"

#include "external/tinyxmlhelper/TinyXmlHelper.h"

namespace GpxRecordConversion {

namespace {

TrackInfo::Link ToLink(const Gpx::Link& link)
{
    TrackInfo::Link result;
    result.text = link.text;
    result.type = link.type;
    result.href = link.href;
    return result;
}

std::wstring TextOfEither(TiXmlHandle parent, const char* first, const char* second)
{
    std::wstring text = TinyXmlHelper::GetText(parent.FirstChildElement(first), L"");
    if (text.empty())
        text = TinyXmlHelper::GetText(parent.FirstChildElement(second), L"");
    return text;
}

}  // namespace

TrackInfo::WholeFile MakeFileRecord(const Gpx::Header& header, const Gpx::Metadata& metadata)
{
    TrackInfo::WholeFile file;
    file.desc = metadata.desc;
    file.metadataName = metadata.name;
    file.creator = header.creator;
    file.keywords = metadata.keywords;
    for (const Gpx::Link& link : metadata.links)
        file.links.push_back(ToLink(link));
    if (!metadata.author.IsEmpty()) {
        file.author.name = metadata.author.name;
        file.author.link = ToLink(metadata.author.link);
        file.author.email = metadata.author.email.id + L"@" + metadata.author.email.domain;
    }
    if (!metadata.copyright.IsEmpty()) {
        file.copyright.year = metadata.copyright.year;
        file.copyright.license = metadata.copyright.license;
        file.copyright.author = metadata.copyright.author;
    }
    return file;
}

TrackInfo::Folder MakeFolderRecord(const Gpx::TrackAttributes& attributes)
{
    TrackInfo::Folder folder;
    folder.name = attributes.name;
    folder.desc = attributes.desc;
    return folder;
}

TrackInfo::Segment MakeSegmentRecord(TiXmlElement* trkseg)
{
    TiXmlHandle extensions = TiXmlHandle(trkseg).FirstChildElement("extensions");
    TrackInfo::Segment segment;
    segment.name = TextOfEither(extensions, "brv:name", "name");
    segment.desc = TextOfEither(extensions, "brv:desc", "desc");
    return segment;
}

}  // namespace GpxRecordConversion
