#include "trackio/GpxPointKeeper.h"

#include <string>
#include <utility>
#include <vector>

#include "trackio/GpxKeptXml.h"
#include "trackio/GpxPointText.h"
#include "trackio/GpxSchemaOrder.h"

namespace {

// The children of a point that GpxPointReader reads (speed and course of GPX 1.0 as the GPS
// speed and azimuth); "fix" as well unless it is a fix the point cannot tell apart.
const std::string_view READ_CHILDREN[] = {"ele",  "time", "sat",   "hdop",
                                          "vdop", "pdop", "speed", "course"};

bool IsFixKept(std::string_view text)
{
    return text == "dgps" || text == "pps";
}

std::string_view TextOf(const TiXmlElement& element)
{
    const char* text = element.GetText();
    return text ? std::string_view(text) : std::string_view();
}

enum ExtensionUseKind
{
    NOT_READ = 0,
    PARTLY_READ = 1,
    READ = 2
};

// What the point keeps, with the declarations of the point's own start tag and its
// "extensions" that it uses, since neither tag is written back as it was read.
KeptElements Bound(KeptElements kept, const TiXmlElement& trkpt)
{
    if (kept.IsEmpty())
        return kept;
    std::vector<std::pair<std::string, std::string>> declarations;
    GpxKeptXml::AddDeclarations(trkpt, declarations);
    for (const TiXmlElement* extensions = trkpt.FirstChildElement("extensions"); extensions;
         extensions = extensions->NextSiblingElement("extensions"))
        GpxKeptXml::AddDeclarations(*extensions, declarations);
    if (declarations.empty())
        return kept;
    KeptElements bound;
    kept.ForEach(0, KeptElements::MAX_RANK, [&](unsigned rank, std::string_view xml) {
        bound.Add(rank, GpxKeptXml::WithDeclarations(xml, declarations));
    });
    return bound;
}

}  // namespace

GpxPointKeeper::GpxPointKeeper(std::shared_ptr<const GpxKeptXml> xml,
                               const GpxExtensionPrefixes& prefixes)
    : m_xml(std::move(xml)), m_prefixes(prefixes)
{}

bool GpxPointKeeper::IsReadChild(std::string_view name, std::string_view text) const
{
    if (name == "fix")
        return !IsFixKept(text);
    if (name == "extensions")
        return true;  // its children are looked at one by one
    for (std::string_view read : READ_CHILDREN) {
        if (name == read)
            return true;
    }
    return false;
}

int GpxPointKeeper::ExtensionUse(std::string_view name) const
{
    for (std::string_view own : OWN_GPS_ELEMENTS) {
        if (name == own)
            return READ;
    }
    for (const auto* list : {&m_prefixes.trackPointExtension, &m_prefixes.gpxExtensions}) {
        for (const GpxExtensionPrefixes::Names& names : *list) {
            if (names.extension == name)
                return PARTLY_READ;
        }
    }
    return NOT_READ;
}

bool GpxPointKeeper::ReadsChildOf(std::string_view extension, std::string_view child) const
{
    for (const GpxExtensionPrefixes::Names& names : m_prefixes.trackPointExtension) {
        if (names.extension == extension &&
            (names.heartRate == child || names.cadence == child || names.airTemperature == child ||
             names.waterTemperature == child))
            return true;
    }
    for (const GpxExtensionPrefixes::Names& names : m_prefixes.gpxExtensions) {
        if (names.extension == extension && names.temperature == child)
            return true;
    }
    return false;
}

KeptElements GpxPointKeeper::Keep(const TiXmlElement& trkpt) const
{
    KeptElements kept;
    m_xml->KeepChildren(
        trkpt, GpxSchemaOrder::WAYPOINT,
        [this](const TiXmlElement& child) { return IsReadChild(child.Value(), TextOf(child)); },
        kept);
    for (const TiXmlElement* extensions = trkpt.FirstChildElement("extensions"); extensions;
         extensions = extensions->NextSiblingElement("extensions")) {
        for (const TiXmlElement* child = extensions->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            const int use = ExtensionUse(child->Value());
            if (use == READ)
                continue;
            const std::string text =
                use == NOT_READ ? m_xml->Verbatim(*child)
                                : m_xml->VerbatimWithout(*child, [&](const TiXmlElement& inner) {
                                      return ReadsChildOf(child->Value(), inner.Value());
                                  });
            if (!text.empty())
                kept.Add(GpxSchemaOrder::IN_EXTENSIONS, text);
        }
    }
    return Bound(std::move(kept), trkpt);
}

bool GpxPointKeeper::MayKeep(const GpxPointText& trkpt) const
{
    for (int child = trkpt.FirstChild(0); child != GpxPointText::NONE;
         child = trkpt.NextSibling(child)) {
        const std::string_view name = trkpt.Name(child);
        std::string_view text;
        trkpt.Text(child, text);
        if (!IsReadChild(name, text))
            return true;
        if (name != "extensions")
            continue;
        for (int inner = trkpt.FirstChild(child); inner != GpxPointText::NONE;
             inner = trkpt.NextSibling(inner)) {
            const std::string_view innerName = trkpt.Name(inner);
            const int use = ExtensionUse(innerName);
            if (use == NOT_READ)
                return true;
            for (int grand = trkpt.FirstChild(inner);
                 use == PARTLY_READ && grand != GpxPointText::NONE;
                 grand = trkpt.NextSibling(grand)) {
                if (!ReadsChildOf(innerName, trkpt.Name(grand)))
                    return true;
            }
        }
    }
    return false;
}
