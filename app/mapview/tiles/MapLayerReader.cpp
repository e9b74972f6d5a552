#include "app/mapview/tiles/MapLayerReader.h"

#include <tinyxml.h>
#include <boost/make_shared.hpp>

#include "app/mapview/tiles/MapServerPrefix.h"
#include "app/mapview/tiles/OsmLayerCoverage.h"
#include "app/mapview/tiles/OsmMapTileUrl.h"
#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"

namespace {

// TiXmlHandle turns a missing child into an empty handle, so callers need not check for the
// element first.
std::wstring ChildText(TiXmlElement* parent, const char* name)
{
    return TinyXmlHelper::GetText(TiXmlHandle(parent).FirstChildElement(name), L"");
}

boost::shared_ptr<OsmLayerCoverage> ReadCoverage(TiXmlElement* source)
{
    auto coverage = boost::make_shared<OsmLayerCoverage>();
    // The chain ends in null if either "coverage" or "zoom" is missing; the coverage then keeps
    // the range it was constructed with.
    TiXmlElement* zoom =
        TiXmlHandle(source).FirstChildElement("coverage").FirstChildElement("zoom").ToElement();
    if (!zoom)
        return coverage;
    const std::wstring minText = TinyXmlHelper::GetAttribute(TiXmlHandle(zoom), "min");
    const std::wstring maxText = TinyXmlHelper::GetAttribute(TiXmlHandle(zoom), "max");
    // A bound the file leaves out is passed as -1: a lone min of 3 gives the range (3, -1).
    coverage->SetZoomRange(minText.empty() ? -1 : String::Atoi(minText),
                           maxText.empty() ? -1 : String::Atoi(maxText));
    return coverage;
}

}  // namespace

boost::shared_ptr<MapLayerParams> MapLayerReader::Read(const std::wstring& path)
{
    // A reader can be used again, so the text of an earlier failure must not survive into this
    // call.
    m_errorText.clear();
    TiXmlDocument document;
    if (!TinyXmlHelper::LoadFromFile(document, path.c_str())) {
        m_errorText = String::Utf8ToWide(TinyXmlHelper::GetErrorDescription(document));
        return {};
    }
    TiXmlElement* layer = document.FirstChildElement("layer");
    if (!layer) {
        m_errorText = L"No layer tag.";
        return {};
    }
    return ReadLayer(*layer);
}

boost::shared_ptr<MapLayerParams> MapLayerReader::ReadLayer(TiXmlElement& layer)
{
    auto params = boost::make_shared<MapLayerParams>();
    params->SetGuid(TinyXmlHelper::GetAttribute(TiXmlHandle(&layer), "guid"));
    params->SetName(ChildText(&layer, "name"));
    params->SetLink(ChildText(&layer, "link"));
    for (TiXmlElement* copyright = layer.FirstChildElement("copyright"); copyright;
         copyright = copyright->NextSiblingElement("copyright")) {
        params->AddCopyright({TinyXmlHelper::GetAttribute(TiXmlHandle(copyright), "author"),
                              ChildText(copyright, "license")});
    }
    // ReadSource has to run before IsValid, which asks for the URL builder that it sets.
    if (!ReadSource(layer.FirstChildElement("source"), *params) || !params->IsValid())
        return {};
    return params;
}

bool MapLayerReader::ReadSource(TiXmlElement* source, MapLayerParams& params)
{
    // Rejects a missing source or another type before params is touched.
    if (!source || TinyXmlHelper::GetAttributeA(TiXmlHandle(source), "type") != "osm")
        return false;
    // Stays null when the file gives no letters, and the URL builder is then made without a
    // prefix.
    boost::shared_ptr<MapServerPrefix> prefix;
    const std::wstring letters = TinyXmlHelper::GetAttribute(
        TiXmlHandle(source).FirstChildElement("server_prefix"), "letter");
    if (!letters.empty()) {
        prefix = boost::make_shared<MapServerPrefix>();
        prefix->AddLetters(letters);
    }
    params.SetTileUrl(boost::make_shared<OsmMapTileUrl>(ChildText(source, "base_url"), prefix));
    params.SetCoverage(ReadCoverage(source));
    return true;
}
