#include "commonui/XmlResources.h"

#include <tinyxml.h>

#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"

namespace {

struct DefaultText
{
    unsigned id;
    const wchar_t* text;
};

const DefaultText kDefaults[] = {
    {60002, L"kB"},
    {60003, L"MB"},
    {60004, L"GB"},
    {60011, L"km"},
    {60012, L"mi"},
    {60013, L"ft"},
    {60014, L"m"},
    {60015, L"nmi"},
    {60020, L"km/h"},
    {60021, L"m/s"},
    {60022, L"mph"},
    {60023, L"knots"},
    {60025, L"m/s^2"},
    {60026, L"ft/s^2"},
    {60027, L"g"},
    {60028, L"kB/sec"},
    {60029, L"MB/sec"},
    {60030, L"GB/sec"},
    {60034, L"Meters, kilometers"},
    {60035, L"Feet, miles"},
    {60036, L"Feet, nautical miles"},
    {60037, L"Meters, nautical miles"},
    {60038, L"\u00B0C"},
    {60039, L"\u00B0F"},
    {60040, L"bpm"},
    {60041, L"rpm"},
    {60042, L"spm"},
    {60051, L"px"},
    {60211, L"N"},
    {60212, L"S"},
    {60213, L"E"},
    {60214, L"W"},
    {62050, L"%1 already exists. Replace?"},
    {62051, L"The file %1 does not exist anymore."},
    {60820, L"-Other-"},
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
    for (const DefaultText& row : kDefaults) {
        if (row.id == id)
            return row.text;
    }
    return std::wstring();
}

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
        m_texts[static_cast<unsigned>(id)] = TinyXmlHelper::GetAttribute(handle, "value");
    }
}
