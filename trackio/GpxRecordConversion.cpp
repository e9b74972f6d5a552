#include "trackio/GpxRecordConversion.h"

#include <cstring>
#include <initializer_list>
#include <memory>

#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "gpsdata/GpxParseHelper.h"
#include "trackbase/PointExtras.h"
#include "trackio/GpxKeptXml.h"
#include "trackio/GpxParsedDocument.h"
#include "trackio/GpxSchemaOrder.h"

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

// The element's text, or the empty text.
std::wstring TextOf(const TiXmlElement* element)
{
    return TinyXmlHelper::GetText(TiXmlHandle(const_cast<TiXmlElement*>(element)), L"");
}

// Takes the children of those names: the reader reads them.
GpxKeptXml::Taken Named(std::initializer_list<const char*> names)
{
    std::vector<std::string> list(names.begin(), names.end());
    return [list](const TiXmlElement& element) {
        for (const std::string& name : list) {
            if (name == element.Value())
                return true;
        }
        return false;
    };
}

template <class Kept>
std::shared_ptr<const Kept> SharedUnlessEmpty(Kept kept)
{
    return kept.IsEmpty() ? nullptr : std::make_shared<const Kept>(std::move(kept));
}

// Of the document's root (or, in GPX 1.0, the metadata it holds itself) everything the
// metadata record does not carry; the bounds as numbers, to be widened by what is written.
void KeepDocumentParts(const GpxParsedDocument& document, TrackInfo::KeptFileParts& parts)
{
    const GpxKeptXml& xml = *document.keptXml;
    const TiXmlElement& root = *document.root;
    const TiXmlElement* bounds = nullptr;
    if (xml.GetVersion() == Gpx::VERSION_1_0) {
        xml.KeepChildren(root, GpxSchemaOrder::ROOT,
                         Named({"name", "desc", "author", "email", "url", "urlname", "time",
                                "keywords", "bounds", "trk"}),
                         parts.document);
        if (const TiXmlElement* time = root.FirstChildElement("time"))
            parts.metadata.Add(GpxSchemaOrder::META_TIME, xml.Verbatim(*time));
        bounds = root.FirstChildElement("bounds");
    } else {
        xml.KeepChildren(root, GpxSchemaOrder::ROOT, Named({"metadata", "trk"}), parts.document);
        if (const TiXmlElement* metadata = root.FirstChildElement("metadata")) {
            xml.KeepChildren(
                *metadata, GpxSchemaOrder::METADATA,
                Named({"name", "desc", "author", "copyright", "link", "keywords", "bounds"}),
                parts.metadata);
            bounds = metadata->FirstChildElement("bounds");
        }
    }
    document.removed.ForEach(
        0, KeptElements::MAX_RANK,
        [&parts](unsigned rank, std::string_view t) { parts.document.Add(rank, t); });
    if (bounds) {
        parts.hasBounds = true;
        parts.bounds = document.metadata.bounds;
    }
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

std::shared_ptr<TrackInfo::KeptFileParts> MakeKeptFileParts(const GpxParsedDocument& document)
{
    auto parts = std::make_shared<TrackInfo::KeptFileParts>();
    parts->namespaces = document.keptXml->GetNamespaces();
    KeepDocumentParts(document, *parts);
    parts->waypointsLeftOut = document.waypointsLeftOut;
    parts->routesLeftOut = document.routesLeftOut;
    return parts;
}

TrackInfo::WholeFile MakeFileRecord(const GpxParsedDocument& document,
                                    std::shared_ptr<const TrackInfo::KeptFileParts> kept)
{
    TrackInfo::WholeFile file = MakeFileRecord(document.header, document.metadata);
    file.kept = std::move(kept);
    return file;
}

TrackInfo::Folder MakeFolderRecord(const Gpx::TrackAttributes& attributes, const TiXmlElement& trk,
                                   const GpxKeptXml& xml)
{
    TrackInfo::Folder folder;
    folder.name = attributes.name;
    folder.desc = attributes.desc;
    KeptElements kept;
    xml.KeepChildren(trk, GpxSchemaOrder::TRACK, Named({"name", "desc", "trkseg"}), kept);
    folder.kept = SharedUnlessEmpty(std::move(kept));
    return folder;
}

TrackInfo::Segment MakeSegmentRecord(const TiXmlElement& trkseg, const GpxKeptXml& xml)
{
    const TiXmlElement* extensions = trkseg.FirstChildElement("extensions");
    const auto child = [extensions](const char* name) {
        return extensions ? extensions->FirstChildElement(name) : nullptr;
    };
    TrackInfo::Segment segment;
    segment.name = TextOf(child("brv:name"));
    // A plain name or desc is read only where the own element gives none: then it is not kept.
    const bool plainName = segment.name.empty();
    if (plainName)
        segment.name = TextOf(child("name"));
    segment.desc = TextOf(child("brv:desc"));
    const bool plainDesc = segment.desc.empty();
    if (plainDesc)
        segment.desc = TextOf(child("desc"));
    KeptElements kept;
    xml.KeepChildren(trkseg, GpxSchemaOrder::SEGMENT, Named({"trkpt"}), kept,
                     [plainName, plainDesc](const TiXmlElement& element) {
                         const char* name = element.Value();
                         return std::strcmp(name, "brv:name") == 0 ||
                                std::strcmp(name, "brv:desc") == 0 ||
                                (plainName && std::strcmp(name, "name") == 0) ||
                                (plainDesc && std::strcmp(name, "desc") == 0);
                     });
    segment.kept = SharedUnlessEmpty(std::move(kept));
    return segment;
}

}  // namespace GpxRecordConversion
