// Loading and saving of whole documents; the reads of elements are in TinyXmlHelper.cpp.
#include <string>

#include "core/LocalPath.h"
#include "external/tinyxmlhelper/FileBytes.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "external/tinyxmlhelper/XmlInputGuard.h"

namespace {

// Marks, in the document's user data, a refusal that TinyXML's error codes cannot name.
const char TOO_DEEP[] = "Elements nest deeper than the reader allows";

// Clear only deletes the child nodes, so the error, the name and the user data of an earlier load
// are reset one by one. SetError keeps the first error it is given: without ClearError an old one
// would hide the new.
void StartOver(TiXmlDocument& document, const std::string& path)
{
    document.Clear();
    document.ClearError();
    document.SetValue(path);
    document.SetUserData(nullptr);
}

bool Fail(TiXmlDocument& document, int error)
{
    // Without a text position TinyXML records no row or column, so the description of such an
    // error gets no line number.
    document.SetError(error, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    return false;
}

}  // namespace

// A null path still empties the document before it fails, so no caller goes on with the content of
// an earlier load.
bool TinyXmlHelper::LoadFromFile(TiXmlDocument& document, const wchar_t* path)
{
    const std::string utf8Path = path ? LocalPath::FromWide(path) : std::string();
    StartOver(document, utf8Path);
    std::string bytes;
    if (!path || !FileBytes::ReadRegularFile(utf8Path, bytes))
        return Fail(document, TiXmlBase::TIXML_ERROR_OPENING_FILE);
    if (bytes.empty())
        return Fail(document, TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY);
    XmlInputGuard::RepairUtf8(bytes);
    // Checked before parsing because TinyXML parses nested elements by recursion, so the depth of
    // the input becomes depth of the stack.
    if (!XmlInputGuard::NestingWithin(bytes, XmlInputGuard::MAX_ELEMENT_DEPTH)) {
        document.SetUserData(const_cast<char*>(TOO_DEEP));
        return Fail(document, TiXmlBase::TIXML_ERROR_PARSING_ELEMENT);
    }
    // With an unknown encoding TinyXML decides by itself, from a UTF-8 byte order mark or the
    // declaration.
    document.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (document.Error())
        return false;
    // A document of comments alone parses without an error but has no root.
    if (!document.RootElement())
        return Fail(document, TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY);
    return true;
}

bool TinyXmlHelper::SaveToFile(TiXmlDocument& document, const wchar_t* path)
{
    if (!path)
        return false;
    TiXmlPrinter printer;
    // The whole text is built in memory before the target is touched.
    document.Accept(&printer);
    return FileBytes::WriteReplacing(LocalPath::FromWide(path), printer.Str());
}

std::string TinyXmlHelper::GetErrorDescription(TiXmlDocument& document)
{
    if (!document.Error())
        return std::string();
    std::string description = document.ErrorDesc();
    // The full stop goes so that more can follow: "Error parsing Element." becomes "Error parsing
    // Element: ...".
    if (!description.empty() && description.back() == '.')
        description.pop_back();
    // Compares the address that LoadFromFile stored, not the characters, so the same array must
    // serve both places.
    const bool tooDeep = document.GetUserData() == TOO_DEEP &&
                         document.ErrorId() == TiXmlBase::TIXML_ERROR_PARSING_ELEMENT;
    if (tooDeep) {
        description += ": " + std::string(TOO_DEEP) + " (" +
                       std::to_string(XmlInputGuard::MAX_ELEMENT_DEPTH) + " levels)";
    }
    if (document.ErrorRow() > 0) {
        description += " (line " + std::to_string(document.ErrorRow()) + ", column " +
                       std::to_string(document.ErrorCol()) + ")";
    }
    return description;
}
