#include "external/tinyxmlhelper/TinyXmlHelper.h"

#include "core/String.h"

namespace {

// The element's text, or null when there is no element or its first child is no text.
const char* ElementText(const TiXmlHandle& handle)
{
    const TiXmlElement* element = handle.ToElement();
    return element ? element->GetText() : nullptr;
}

const char* ElementAttribute(const TiXmlHandle& handle, const std::string& name)
{
    const TiXmlElement* element = handle.ToElement();
    return element ? element->Attribute(name.c_str()) : nullptr;
}

}  // namespace

std::wstring TinyXmlHelper::GetText(TiXmlHandle handle, const std::wstring& defaultText)
{
    const char* text = ElementText(handle);
    return text ? String::Utf8ToWide(text) : defaultText;
}

std::string TinyXmlHelper::GetTextA(TiXmlHandle handle, const std::string& defaultText)
{
    const char* text = ElementText(handle);
    return text ? std::string(text) : defaultText;
}

std::wstring TinyXmlHelper::GetAttribute(TiXmlHandle handle, const std::string& name)
{
    const char* value = ElementAttribute(handle, name);
    return value ? String::Utf8ToWide(value) : std::wstring();
}

std::wstring TinyXmlHelper::GetAttributeW(TiXmlHandle handle, const std::string& name)
{
    return GetAttribute(handle, name);
}

std::string TinyXmlHelper::GetAttributeA(TiXmlHandle handle, const std::string& name)
{
    const char* value = ElementAttribute(handle, name);
    return value ? std::string(value) : std::string();
}

int TinyXmlHelper::GetInt(TiXmlHandle handle, int defaultValue)
{
    ReadInt(handle, defaultValue);
    return defaultValue;
}

double TinyXmlHelper::GetDouble(TiXmlHandle handle, double defaultValue)
{
    ReadDouble(handle, defaultValue);
    return defaultValue;
}

bool TinyXmlHelper::ReadInt(TiXmlHandle handle, int& value)
{
    const char* text = ElementText(handle);
    return text && String::ParseInt(text, value);
}

bool TinyXmlHelper::ReadDouble(TiXmlHandle handle, double& value)
{
    const char* text = ElementText(handle);
    return text && String::ParseDouble(text, value);
}

bool TinyXmlHelper::ReadText(TiXmlHandle handle, std::string& text)
{
    const char* stored = ElementText(handle);
    if (!stored)
        return false;
    text = stored;
    return true;
}
