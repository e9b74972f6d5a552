#include "external/tinyxmlhelper/TinyXmlHelper.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "core/LocalPath.h"
#include "core/String.h"
#include "external/tinyxmlhelper/FileBytes.h"
#include "external/tinyxmlhelper/XmlDecoder.h"
#include "external/tinyxmlhelper/XmlInputGuard.h"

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

// Refusals that TinyXML's error codes cannot name: the document's user data points at the
// text, which lives as long as the program, until the next load.
const std::string DOCTYPE_NOT_READ =
    "Document type declarations are not read (no entity is expanded, nothing is fetched), and "
    "this one keeps the parser from the document's root element";

void StartOver(TiXmlDocument& document, const std::string& path)
{
    document.Clear();
    document.ClearError();
    document.SetValue(path);
    document.SetUserData(nullptr);
}

bool Fail(TiXmlDocument& document, int error)
{
    document.SetError(error, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    return false;
}

bool Refuse(TiXmlDocument& document, int error, const std::string& text)
{
    document.SetUserData(const_cast<std::string*>(&text));
    return Fail(document, error);
}

// A refusal made of parts, such as the encoding a document names, kept for the program's life
// like the fixed ones. Documents can name only so many encodings; beyond a bound, the first
// refusals kept stand for the rest.
const std::string& KeptRefusal(const std::string& text)
{
    static const std::string UNREADABLE = "The document's encoding cannot be read";
    static std::mutex mutex;
    static std::set<std::string> kept;
    const size_t MAX_KEPT = 1000;
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = kept.find(text);
    if (found != kept.end())
        return *found;
    if (kept.size() >= MAX_KEPT)
        return UNREADABLE;
    return *kept.insert(text).first;
}

size_t walkThreshold = XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES + 1;

// Decoded by its declaration and repaired; prepared bytes stay as they are. False, the
// document refused, when its encoding cannot be read.
bool Prepare(TiXmlDocument& document, std::string& bytes)
{
    std::string refusal;
    if (!XmlDecoder::DecodeWhole(bytes, refusal))
        return Refuse(document, TiXmlBase::TIXML_ERROR, KeptRefusal(refusal));
    XmlInputGuard::RepairUtf8(bytes);
    return true;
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

// ---- whole documents ----

bool TinyXmlHelper::LoadFromFile(TiXmlDocument& document, const wchar_t* path)
{
    const std::string utf8Path = path ? LocalPath::FromWide(path) : std::string();
    StartOver(document, utf8Path);
    std::string bytes;
    if (!path || !FileBytes::ReadRegularFile(utf8Path, bytes))
        return Fail(document, TiXmlBase::TIXML_ERROR_OPENING_FILE);
    return ParseBytes(document, bytes);
}

bool TinyXmlHelper::LoadFromFileOrWalk(TiXmlDocument& document, const wchar_t* path,
                                       std::string& walkBytes)
{
    walkBytes.clear();
    const std::string utf8Path = path ? LocalPath::FromWide(path) : std::string();
    StartOver(document, utf8Path);
    std::string bytes;
    if (!path || !FileBytes::ReadRegularFile(utf8Path, bytes))
        return Fail(document, TiXmlBase::TIXML_ERROR_OPENING_FILE);
    if (!Prepare(document, bytes))
        return false;
    XmlInputGuard::MarkupCounts counts = XmlInputGuard::CountMarkup(bytes);
    const bool large = !bytes.empty() && counts.nodes >= walkThreshold;
    counts.nodes = 0;
    if (large && !XmlInputGuard::LimitExceeded(counts)) {
        walkBytes.swap(bytes);
        return true;
    }
    return ParseBytes(document, bytes);
}

size_t TinyXmlHelper::SetWalkThreshold(size_t nodes)
{
    std::swap(walkThreshold, nodes);
    return nodes;
}

bool TinyXmlHelper::ParseBytes(TiXmlDocument& document, std::string& bytes)
{
    StartOver(document, document.ValueStr());
    if (bytes.empty())
        return Fail(document, TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY);
    if (!Prepare(document, bytes))
        return false;
    const XmlInputGuard::MarkupCounts counts = XmlInputGuard::CountMarkup(bytes);
    if (const std::string* beyond = XmlInputGuard::LimitExceeded(counts))
        return Refuse(document, TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, *beyond);
    // Prepared bytes are UTF-8 whatever the declaration named: so are the characters that
    // references give ("&#233;" in a US-ASCII document).
    document.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error())
        return false;
    if (!document.RootElement()) {
        // TinyXML passes over a declaration up to its first '>', which may lie inside it.
        if (counts.doctype)
            return Refuse(document, TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, DOCTYPE_NOT_READ);
        return Fail(document, TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY);
    }
    return true;
}

bool TinyXmlHelper::SaveToFile(TiXmlDocument& document, const wchar_t* path)
{
    if (!path)
        return false;
    TiXmlPrinter printer;
    document.Accept(&printer);
    return FileBytes::WriteReplacing(LocalPath::FromWide(path), printer.Str());
}

std::string TinyXmlHelper::GetErrorDescription(TiXmlDocument& document)
{
    if (!document.Error())
        return std::string();
    std::string description = document.ErrorDesc();
    if (!description.empty() && description.back() == '.')
        description.pop_back();
    if (const auto* refusal = static_cast<const std::string*>(document.GetUserData()))
        description += ": " + *refusal;
    if (document.ErrorRow() > 0) {
        description += " (line " + std::to_string(document.ErrorRow()) + ", column " +
                       std::to_string(document.ErrorCol()) + ")";
    }
    return description;
}
