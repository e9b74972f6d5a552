/*
 * Turns the XML bytes of a site's description into an UpdateManifest, or refuses them at the first
 * rule they break. ParseUpdateManifest checks the length before parsing, then reads name, info,
 * version and files in that order. One Refusal object is passed down through ReadFiles to
 * ReadFile, so the check that fails words the reason itself. Results gather in a local manifest,
 * and the caller's is assigned only after everything has passed.
 */
#include "update/UpdateManifest.h"

#include <set>

#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "update/UpdateRules.h"

namespace {

// Carries the first reason a description is refused.
class Refusal
{
public:
    explicit Refusal(std::string* error) : m_error(error) {}
    // Returning false lets a check store its reason and leave in one statement; with a null
    // m_error the reason is dropped.
    bool operator()(const std::string& reason) const
    {
        if (m_error)
            *m_error = reason;
        return false;
    }

private:
    std::string* m_error;
};

bool ReadVersion(TiXmlHandle version, Version& out)
{
    int parts[3] = {-1, -1, -1};
    const char* names[3] = {"major", "minor", "build"};
    for (int i = 0; i < 3; ++i) {
        // All three parts must be present, and zero is a valid part: 1.0.0 passes. out is assigned
        // only after the loop, so a refusal leaves it alone.
        if (!TinyXmlHelper::ReadInt(version.FirstChildElement(names[i]), parts[i]) || parts[i] < 0)
            return false;
    }
    out = Version(parts[0], parts[1], parts[2]);
    return true;
}

// Digits only: no sign, no blanks, nothing after.
bool ReadSize(const std::string& text, std::int64_t& size)
{
    // Twelve digits keep the sum below 10^12, so the 64-bit arithmetic cannot overflow before the
    // range is checked. Leading zeros are accepted: "0042" reads as 42.
    if (text.empty() || text.size() > 12)
        return false;
    size = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        size = size * 10 + (c - '0');
    }
    return size >= UpdateRules::kMinFileBytes && size <= UpdateRules::kMaxFileBytes;
}

std::string Lower(std::string text)
{
    // Matches compares digests as text, so the case must be uniform. Characters other than A to F
    // are left for IsSha256Text to judge.
    for (char& c : text)
        c = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

bool ReadFile(TiXmlElement& element, UpdateFile& file, const Refusal& refuse)
{
    TiXmlHandle handle(&element);
    file.name = TinyXmlHelper::GetTextA(handle, std::string());
    if (!UpdateRules::IsPlainFileName(file.name))
        return refuse("a file name that is not a plain name: \"" + file.name + "\"");
    if (!ReadSize(TinyXmlHelper::GetAttributeA(handle, "size"), file.size))
        return refuse("the size of " + file.name + " is missing or out of range");
    file.sha256 = Lower(TinyXmlHelper::GetAttributeA(handle, "sha256"));
    if (!UpdateRules::IsSha256Text(file.sha256))
        return refuse("the SHA-256 of " + file.name + " is not 64 hexadecimal digits");
    return true;
}

bool ReadFiles(TiXmlHandle files, std::vector<UpdateFile>& out, const Refusal& refuse)
{
    std::set<std::string> names;
    for (TiXmlElement* element = files.FirstChildElement("file").ToElement(); element;
         element = element->NextSiblingElement("file")) {
        UpdateFile file;
        if (!ReadFile(*element, file, refuse))
            return false;
        // insert reports false for a name already in the set. Two entries of one name would be
        // saved to the same path.
        if (!names.insert(file.name).second)
            return refuse("the file " + file.name + " is listed twice");
        out.push_back(file);
    }
    // With no files element the handle is empty and the loop does not run, so that case also ends
    // as "no file".
    return !out.empty() || refuse("no file");
}

}  // namespace

bool ParseUpdateManifest(const std::string& bytes, UpdateManifest& manifest, std::string* error)
{
    const Refusal refuse(error);
    if (static_cast<std::int64_t>(bytes.size()) > UpdateRules::kMaxManifestBytes)
        return refuse("larger than 64 KiB");
    std::string text = bytes;
    TiXmlDocument document;
    if (!TinyXmlHelper::ParseBytes(document, text))
        return refuse(TinyXmlHelper::GetErrorDescription(document));
    TiXmlElement* root = document.RootElement();
    if (root->ValueStr() != "update")
        return refuse("the root element is not update");
    TiXmlHandle update(root);
    UpdateManifest read;
    // Only the element's presence is required; an empty name is not refused.
    if (!update.FirstChildElement("name").ToElement())
        return refuse("no name");
    read.name = TinyXmlHelper::GetText(update.FirstChildElement("name"), std::wstring());
    read.info = UpdateRules::InfoAddress(
        TinyXmlHelper::GetText(update.FirstChildElement("info"), std::wstring()));
    if (!ReadVersion(update.FirstChildElement("version"), read.version))
        return refuse("no complete version");
    if (!ReadFiles(update.FirstChildElement("files"), read.files, refuse))
        return false;
    manifest = std::move(read);
    return true;
}
