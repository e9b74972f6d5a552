/*
 * Finds a text in two steps: first in a map filled from an XML string table, then in a constant
 * table of English texts. SetFile only stores the name; the first LoadStr that finds one parses
 * the file. The name, the flag and the map are guarded by one mutex, held for the whole lookup, so
 * threads arriving during the load wait and then see the full map.
 */
#include "commonui/XmlResources.h"

#include <tinyxml.h>

#include "commonui/CommonStringId.h"
#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"

using namespace CommonStringId;

namespace {

struct DefaultText
{
    unsigned id;
    const wchar_t* text;
};

const DefaultText kDefaults[] = {
    {KILOBYTES, L"kB"},
    {MEGABYTES, L"MB"},
    {GIGABYTES, L"GB"},
    {KILOMETRES, L"km"},
    {MILES, L"mi"},
    {FEET, L"ft"},
    {METRES, L"m"},
    {NAUTICAL_MILES, L"nmi"},
    {KILOMETRES_PER_HOUR, L"km/h"},
    {METRES_PER_SECOND, L"m/s"},
    {MILES_PER_HOUR, L"mph"},
    {KNOTS, L"knots"},
    {METRES_PER_SECOND_SQUARED, L"m/s^2"},
    {FEET_PER_SECOND_SQUARED, L"ft/s^2"},
    {STANDARD_GRAVITY, L"g"},
    {KILOBYTES_PER_SECOND, L"kB/sec"},
    {MEGABYTES_PER_SECOND, L"MB/sec"},
    {GIGABYTES_PER_SECOND, L"GB/sec"},
    {METRES_AND_KILOMETRES, L"Meters, kilometers"},
    {FEET_AND_MILES, L"Feet, miles"},
    {FEET_AND_NAUTICAL_MILES, L"Feet, nautical miles"},
    {METRES_AND_NAUTICAL_MILES, L"Meters, nautical miles"},
    {CELSIUS, L"\u00B0C"},
    {FAHRENHEIT, L"\u00B0F"},
    {BEATS_PER_MINUTE, L"bpm"},
    {REVOLUTIONS_PER_MINUTE, L"rpm"},
    {STEPS_PER_MINUTE, L"spm"},
    {PIXEL, L"px"},
    {NORTH, L"N"},
    {SOUTH, L"S"},
    {EAST, L"E"},
    {WEST, L"W"},
    {REPLACE_QUESTION, L"%1 already exists. Replace?"},
    {FILE_VANISHED, L"The file %1 does not exist anymore."},
    {OTHER_LANGUAGE, L"-Other-"},
};

}  // namespace

XmlResources& XmlResources::GetInstance()
{
    return Singleton<XmlResources>::Instance();
}

void XmlResources::SetFile(const std::wstring& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fileName = path;
}

std::wstring XmlResources::LoadStr(unsigned id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_loaded && !m_fileName.empty()) {
        // Set before Load, which reports nothing back, so a failed attempt counts as well and the
        // disk is not tried on each lookup.
        m_loaded = true;
        Load();
    }
    const auto it = m_texts.find(id);
    if (it != m_texts.end() && !it->second.empty())
        return it->second;
    return GetDefaultStr(id);
}

std::wstring XmlResources::GetDefaultStr(unsigned id) const
{
    // The rows are searched from the top, so a new one may go anywhere; of two with the same id
    // the first would win.
    for (const DefaultText& row : kDefaults) {
        if (row.id == id)
            return row.text;
    }
    return std::wstring();
}

// Runs with m_mutex already held by LoadStr and must not lock it again, as std::mutex is not
// recursive.
void XmlResources::Load()
{
    TiXmlDocument document;
    if (!TinyXmlHelper::LoadFromFile(document, m_fileName.c_str()))
        return;
    TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "resource")
        return;
    for (TiXmlElement* element = root->FirstChildElement("string"); element;
         element = element->NextSiblingElement("string")) {
        const TiXmlHandle handle(element);
        const int id = String::AtoiA(TinyXmlHelper::GetAttributeA(handle, "id"));
        // Assignment overwrites, where insert would keep the first text of a repeated id.
        m_texts[static_cast<unsigned>(id)] = TinyXmlHelper::GetAttribute(handle, "value");
    }
}
