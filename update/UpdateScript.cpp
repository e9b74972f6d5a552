/*
 * Builds the XML text that tells which files to install, where the program lies, and its version
 * and process id. Texts are escaped as they are placed. A path that PathText refuses makes the
 * whole result an empty string, so callers must take empty as failure.
 */
#include "update/UpdateScript.h"

#include "core/LocalPath.h"
#include "core/String.h"
#include "core/XmlEscape.h"

namespace {

using XmlEscape::Context;

// Only the text is escaped; name must already be a valid element name.
std::string Element(const char* name, const std::string& text)
{
    return std::string("<") + name + ">" + XmlEscape::Escape(text, Context::ElementText) + "</" +
           name + ">";
}

std::string Number(const char* name, int value)
{
    return Element(name, std::to_string(value));
}

// The path's bytes, when they are UTF-8 and so can stand in an XML text unchanged.
bool PathText(const std::wstring& path, std::string& text)
{
    text = LocalPath::FromWide(path);
    // The script declares UTF-8, so a path whose local bytes differ from its UTF-8 form would name
    // something else to the reader.
    return text == String::WideToUtf8(path);
}

bool FilesElement(const UpdateScript& script, std::string& out)
{
    out = "<files>";
    for (const UpdateFile& file : script.update.files) {
        std::string path;
        // The folder and name are joined directly, so downloadFolder must end with a separator.
        if (!PathText(script.downloadFolder + String::Utf8ToWide(file.name), path))
            return false;
        out += "<file sha256=\"" + XmlEscape::Escape(file.sha256, Context::AttributeValue) + "\">" +
               XmlEscape::Escape(path, Context::ElementText) + "</file>";
    }
    out += "</files>";
    return true;
}

}  // namespace

std::string UpdateScriptText(const UpdateScript& script)
{
    std::string folder, files;
    if (!PathText(script.programFolder, folder) || !FilesElement(script, files))
        return std::string();
    const Version& version = script.update.version;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update>\n  " +
           Element("name", String::WideToUtf8(script.update.name)) +
           Element("url", String::WideToUtf8(script.update.info)) + "\n  <target>" +
           Element("dir", folder) + Element("filename", String::WideToUtf8(script.programName)) +
           "</target>\n  <version>" + Number("major", version.GetMajor()) +
           Number("minor", version.GetMinor()) + Number("build", version.GetBuild()) +
           "</version>\n  " + Number("pid", script.processId) + "\n  " + files + "\n</update>\n";
}
