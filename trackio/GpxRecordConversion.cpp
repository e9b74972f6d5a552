#include "trackio/GpxRecordConversion.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "gpsdata/GpxParseHelper.h"
#include "trackbase/PointExtras.h"
#include "trackio/GpxKeptXml.h"
#include "trackio/GpxNamespaces.h"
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

// Kept text below the root may use a prefix declared on an element the writer makes anew (a
// track, a segment, the metadata) and so does not write back: such declarations go onto the
// written root. Points, waypoints and routes are passed over, in the whole document as in the
// stream's skeleton, which has none of them: what they declare stays on the element that
// declares it, or is lost with a point's own start tag. A prefix the root or the writer binds
// already keeps that binding.
void AddInnerNamespaces(const TiXmlElement& root,
                        std::vector<std::pair<std::string, std::string>>& namespaces)
{
    const auto bound = [&namespaces](const std::string& prefix) {
        for (const auto& entry : namespaces) {
            if (entry.first == prefix)
                return true;
        }
        return !GpxNamespaces::WrittenUri(prefix).empty();
    };
    std::vector<const TiXmlElement*> pending;
    const auto addChildren = [&pending](const TiXmlElement& parent) {
        for (const TiXmlElement* child = parent.FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            const char* name = child->Value();
            if (std::strcmp(name, "trkpt") != 0 && std::strcmp(name, "wpt") != 0 &&
                std::strcmp(name, "rte") != 0)
                pending.push_back(child);
        }
    };
    addChildren(root);
    // Level by level, so that the first of two declarations of a prefix wins.
    for (size_t next = 0; next < pending.size(); ++next) {
        const TiXmlElement& element = *pending[next];
        std::vector<std::pair<std::string, std::string>> declared;
        GpxKeptXml::AddDeclarations(element, declared);
        for (auto& [prefix, uri] : declared) {
            if (!bound(prefix))
                namespaces.emplace_back(std::move(prefix), std::move(uri));
        }
        addChildren(element);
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
    AddInnerNamespaces(*document.root, parts->namespaces);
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
