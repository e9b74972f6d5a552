/*
 * Turns the instructions in Update.xml into installers, a version and a target for the updater.
 * Both constructors feed Parse, which sets the loaded flag last, and the target getters and
 * IsNewer depend on that flag. Text and numbers are taken leniently, while the root and the
 * required elements are not.
 */
#include "updater/UpdateDescription.h"

#include <climits>
#include <cstdlib>

#include "core/InputFile.h"
#include "core/LocalPath.h"
#include "core/VersionRecord.h"
#include "updater/XmlElement.h"

const wchar_t* const UpdateDescription::FILE_NAME = L"Update.xml";
const wchar_t* const UpdateDescription::DEFAULT_NAME = L"Tarnuvell";
const wchar_t* const UpdateDescription::DEFAULT_URL = L"https://www.tarnuvell.com/";

namespace {

// Like atoi: leading blanks, a sign and digits, anything after them ignored; 0 when there is no
// number, and the nearest int when it is too large.
int ToInt(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // "12abc" gives 12. Where long has 64 bits, 3000000000 fits it and is cut to INT_MAX below.
    const long value = std::strtol(bytes.constData(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::wstring Wide(const QString& text)
{
    return text.toStdWString();
}

// The file's bytes; empty when it cannot be read or is larger than a description can be.
QByteArray ReadFile(const std::wstring& path)
{
    InputFile file(LocalPath::FromWide(path));
    // The size is tested before the buffer is allocated, so a huge file costs no memory.
    if (!file.IsOpen() || file.GetSize() > XmlElement::MAX_BYTES)
        return QByteArray();
    QByteArray bytes(static_cast<qsizetype>(file.GetSize()), '\0');
    const long long got = file.Read(bytes.data(), static_cast<size_t>(bytes.size()));
    // A short read counts as a failure, so no half description is parsed.
    return got == bytes.size() ? bytes : QByteArray();
}

std::string LowerAscii(const QString& text)
{
    // Gives the digest the lower-case form in which FileSha256 writes its own.
    return text.toLower().toStdString();
}

}  // namespace

UpdateDescription::UpdateDescription(std::wstring updaterFolder)
    : m_updaterFolder(std::move(updaterFolder))
{
    Parse(ReadFile(GetDescriptionPath()));
}

UpdateDescription::UpdateDescription(std::wstring updaterFolder, const QByteArray& bytes)
    : m_updaterFolder(std::move(updaterFolder))
{
    Parse(bytes);
}

void UpdateDescription::Parse(const QByteArray& bytes)
{
    XmlElement root;
    if (!XmlElement::Parse(bytes, root) || root.name != QLatin1String("update"))
        return;
    // A missing element keeps the default; one that is present but empty replaces it with empty
    // text.
    if (const XmlElement* name = root.Child("name"))
        m_name = Wide(name->text);
    if (const XmlElement* url = root.Child("url"))
        m_url = Wide(url->text);
    if (const XmlElement* target = root.Child("target")) {
        m_targetFolder = Wide(target->ChildText("dir"));
        m_targetFileName = Wide(target->ChildText("filename"));
    }
    // A missing or unreadable number becomes 0, which means that there is no process to wait for.
    m_callerPid = ToInt(root.ChildText("pid"));
    const XmlElement* version = root.Child("version");
    const XmlElement* files = root.Child("files");
    if (!version || !files || !files->Child("file"))
        return;
    m_version = Version(ToInt(version->ChildText("major")), ToInt(version->ChildText("minor")),
                        ToInt(version->ChildText("build")));
    for (const XmlElement& file : files->children) {
        // An entry without a path gives no installer but still counts as a file element, so the
        // description loads.
        if (file.name == QLatin1String("file") && !file.text.isEmpty())
            m_installers.push_back(std::make_unique<UpdateInstaller>(
                Wide(file.text), LowerAscii(file.Attribute("sha256"))));
    }
    m_loaded = true;
}

std::wstring UpdateDescription::GetTargetFolder() const
{
    if (!m_loaded)
        return std::wstring();
    // For an updater in "/opt/app/updater/" the fallback is "/opt/app/updater/../".
    return m_targetFolder.empty() ? m_updaterFolder + L"../" : m_targetFolder;
}

std::wstring UpdateDescription::GetTargetPath() const
{
    // Joined without a separator, so the folder in the description has to end in "/".
    return m_loaded ? GetTargetFolder() + m_targetFileName : std::wstring();
}

bool UpdateDescription::IsNewer() const
{
    Version installed;
    if (!m_loaded || !LoadFileVersion(GetTargetPath(), installed))
        return false;
    // An equal version is not newer.
    return installed < m_version;
}
