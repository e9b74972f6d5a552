/*
 * Turns a list of viewpoints into an XML document and back, with angles in radians in memory and
 * in degrees in the file. Load appends to the list, so a second call adds the file's viewpoints
 * again under new ids, while Save writes the list as it stands. Access by id goes through one
 * linear search; a reference handed out may dangle once the list grows or shrinks.
 */
#include "gpsdata/ViewpointSet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <tinyxml.h>

#include "core/String.h"
#include "external/math/TMath.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"

namespace {

using Math = TMath<double>;

// Enough digits that a position keeps 1e-12 degrees and that a whole number of degrees is
// written as such after the trip through radians.
const int SIGNIFICANT_DIGITS = 15;

double ReadNumber(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    double value = 0;
    if (!text || !String::ParseDouble(text, value) || !std::isfinite(value))
        return 0;
    return value;
}

int ReadInteger(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    int value = 0;
    return text && String::ParseInt(text, value) ? value : 0;
}

std::string FormatNumber(double value)
{
    char buffer[64];
    // to_chars writes no terminating zero, so the text ends at result.ptr. Even the longest number
    // takes about two dozen characters, well within the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, SIGNIFICANT_DIGITS);
    std::string text(buffer, result.ptr);
    // Near the largest double, rounding to fewer digits can go past it, and such a text would
    // read back as nothing: those numbers get the shortest text that reads back exactly.
    double back = 0;
    // The largest double, 1.7976931348623157e308, rounds at 15 digits to 1.79769313486232e+308,
    // which lies beyond the range; the shortest exact form replaces it. Infinities and NaN skip
    // this, as no text of theirs could pass the test.
    if (std::isfinite(value) && (!String::ParseDouble(text, back) || !std::isfinite(back)))
        text.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return text;
}

Viewpoint ReadViewpoint(const TiXmlElement& element)
{
    Viewpoint viewpoint;
    const char* name = element.Attribute("name");
    // Attribute gives null when the name is missing, which is read as an empty name.
    viewpoint.name = String::Utf8ToLocal(name ? name : "");
    viewpoint.renderMode = ReadInteger(element, "rendermode");
    // A heading of "180" becomes about 3.14159. The altitude below is no angle and passes
    // unconverted.
    viewpoint.heading = ReadNumber(element, "heading") * Math::DEG_TO_RAD;
    viewpoint.tilt = ReadNumber(element, "tilt") * Math::DEG_TO_RAD;
    viewpoint.bank = ReadNumber(element, "bank") * Math::DEG_TO_RAD;
    viewpoint.altitude = ReadNumber(element, "alt");
    viewpoint.latitude = ReadNumber(element, "lat") * Math::DEG_TO_RAD;
    viewpoint.longitude = ReadNumber(element, "lon") * Math::DEG_TO_RAD;
    return viewpoint;
}

void SetNumber(TiXmlElement& element, const char* name, double value)
{
    element.SetAttribute(name, FormatNumber(value).c_str());
}

// The caller owns the new element until it passes it to LinkEndChild, which takes it over without
// copying.
TiXmlElement* WriteViewpoint(const Viewpoint& viewpoint)
{
    auto* element = new TiXmlElement("viewpoint");
    element->SetAttribute("name", String::LocalToUtf8(viewpoint.name).c_str());
    element->SetAttribute("rendermode", std::to_string(viewpoint.renderMode).c_str());
    SetNumber(*element, "heading", viewpoint.heading * Math::RAD_TO_DEG);
    SetNumber(*element, "tilt", viewpoint.tilt * Math::RAD_TO_DEG);
    SetNumber(*element, "bank", viewpoint.bank * Math::RAD_TO_DEG);
    SetNumber(*element, "alt", viewpoint.altitude);
    SetNumber(*element, "lat", viewpoint.latitude * Math::RAD_TO_DEG);
    SetNumber(*element, "lon", viewpoint.longitude * Math::RAD_TO_DEG);
    return element;
}

}  // namespace

ViewpointSet::ViewpointSet(const std::wstring& path) : m_path(path)
{
    Load();
}

bool ViewpointSet::Load()
{
    TiXmlDocument document;
    if (!TinyXmlHelper::LoadFromFile(document, m_path.c_str()))
        return false;
    const TiXmlElement* root = document.FirstChildElement("viewpoints");
    if (!root)
        return true;
    // Every child element counts, whatever comments or text stand between them.
    for (const TiXmlElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        m_viewpoints.push_back(ReadViewpoint(*element));
    }
    return true;
}

bool ViewpointSet::Save() const
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    auto* root = new TiXmlElement("viewpoints");
    // From here the document owns root and deletes the whole tree when it goes out of scope; the
    // pointer stays good for adding children.
    document.LinkEndChild(root);
    for (const Viewpoint& viewpoint : m_viewpoints)
        root->LinkEndChild(WriteViewpoint(viewpoint));
    return TinyXmlHelper::SaveToFile(document, m_path.c_str());
}

bool ViewpointSet::Add(const Viewpoint& viewpoint)
{
    m_viewpoints.push_back(viewpoint);
    return true;
}

bool ViewpointSet::Remove(int id)
{
    // Tested before the search, so the default id is refused even when no viewpoint has it.
    if (id == m_defaultId)
        return false;
    const auto found = Find(id);
    if (found == m_viewpoints.end())
        return false;
    m_viewpoints.erase(found);
    return true;
}

Viewpoint& ViewpointSet::Get(int index)
{
    // Negative values must be caught before the cast, which would turn -1 into a huge index. With
    // three viewpoints, 0 to 2 pass.
    if (index < 0 || index >= GetSize())
        throw std::out_of_range("No viewpoint at index " + std::to_string(index));
    return m_viewpoints[static_cast<size_t>(index)];
}

Viewpoint& ViewpointSet::GetById(int id)
{
    const auto found = Find(id);
    if (found == m_viewpoints.end())
        throw std::out_of_range("No viewpoint has the id " + std::to_string(id));
    return *found;
}

Viewpoint& ViewpointSet::GetDefault()
{
    // The default id starts at 0 while the counter gives ids from 1, so a newly read list has no
    // default and this throws until SetDefault names a listed id.
    return GetById(m_defaultId);
}

bool ViewpointSet::SetDefault(int id)
{
    m_defaultId = id;
    return true;
}

std::vector<Viewpoint>::iterator ViewpointSet::Find(int id)
{
    // The first match wins. Add keeps the id of what it copies, so a viewpoint added twice is
    // found at its earlier place until that one is removed.
    return std::find_if(m_viewpoints.begin(), m_viewpoints.end(),
                        [id](const Viewpoint& viewpoint) { return viewpoint.id == id; });
}
