/*
 * Maps reads and writes of named values onto the settings store, keeping just a hive and a cleaned
 * path per key. The constructor settles whether the key is usable and records that in the path: an
 * empty one means invalid, and the other methods test it before a store path is built. Real and
 * boolean values go through the text and number methods and inherit their checks. The application
 * section is shared by the whole process behind a mutex.
 */
#include "core/RegistryKey.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "core/String.h"
#include "platform/settings/RegistryStore.h"

namespace {

std::mutex g_sectionMutex;
// Callers must hold g_sectionMutex while they use the returned reference.
std::wstring& AppSection()
{
    static std::wstring section;
    return section;
}

// Null for a value outside the enum, which the constructor turns into an invalid key. The App
// roots share the hive of their plain counterparts; the constructor's prefix sets them apart.
const wchar_t* HiveName(RegistryKey::RootKey root)
{
    switch (root) {
        case RegistryKey::ClassesRoot:
            return L"HKEY_CLASSES_ROOT";
        case RegistryKey::CurrentUser:
        case RegistryKey::CurrentUserApp:
            return L"HKEY_CURRENT_USER";
        case RegistryKey::LocalMachine:
        case RegistryKey::LocalMachineApp:
            return L"HKEY_LOCAL_MACHINE";
        case RegistryKey::Users:
            return L"HKEY_USERS";
    }
    return nullptr;
}

// The names of the path joined by single "\", without empty names.
std::wstring JoinNames(const std::wstring& path)
{
    std::wstring joined;
    for (const std::wstring& name : String::Split(path, L"\\")) {
        if (name.empty())
            continue;
        if (!joined.empty())
            joined += L'\\';
        joined += name;
    }
    return joined;
}

// A wchar_t holds a whole code point, so one above 0xFFFF counts as a surrogate pair: "a" followed
// by U+1F600 gives 1 + 2 = 3.
size_t Utf16Length(const std::wstring& text)
{
    size_t units = 0;
    for (wchar_t c : text)
        units += static_cast<unsigned long>(c) > 0xFFFF ? 2 : 1;
    return units;
}

}  // namespace

void RegistryKey::SetAppSection(const std::wstring& section)
{
    std::lock_guard<std::mutex> lock(g_sectionMutex);
    AppSection() = section;
}

std::wstring RegistryKey::GetAppSection()
{
    std::lock_guard<std::mutex> lock(g_sectionMutex);
    return AppSection();
}

RegistryKey::RegistryKey(const std::wstring& path, RootKey root, bool create) : m_root(root)
{
    if (!HiveName(root))
        return;
    std::wstring full = path;
    // The section is read here once, so a later SetAppSection does not move keys that already
    // exist. Section "A\B" with path "C" gives Software\A\B\C.
    if (root == CurrentUserApp || root == LocalMachineApp)
        full = L"Software\\" + GetAppSection() + L"\\" + path;
    full = JoinNames(full);
    if (full.empty())
        return;
    // StorePath reads m_path, so it must be set before the store is asked; a failure clears it
    // again.
    m_path = full;
    const std::wstring storePath = StorePath();
    if (!(create ? RegistryStore::CreateKey(storePath) : RegistryStore::KeyExists(storePath)))
        m_path.clear();
}

// Needs a root that HiveName knows, since a null name cannot become a string. A non-empty m_path
// guarantees that.
std::wstring RegistryKey::StorePath() const
{
    return std::wstring(HiveName(m_root)) + L"\\" + m_path;
}

std::wstring RegistryKey::ReadString(const std::wstring& name, const std::wstring& def) const
{
    if (m_path.empty())
        return def;
    const auto value = RegistryStore::ReadValue(StorePath(), name);
    if (!value || value->type != RegistryValue::Type::String ||
        Utf16Length(value->text) > static_cast<size_t>(kMaxTextLength))
        return def;
    return value->text;
}

ByteArray RegistryKey::ReadBinary(const std::wstring& name) const
{
    if (m_path.empty())
        return ByteArray();
    const auto value = RegistryStore::ReadValue(StorePath(), name);
    if (!value)
        return ByteArray();
    const std::vector<unsigned char> raw = value->RawBytes();
    if (raw.empty() || raw.size() > static_cast<size_t>(kMaxBinaryBytes))
        return ByteArray();
    ByteArray bytes(static_cast<int>(raw.size()));
    std::memcpy(bytes.Addr(), raw.data(), raw.size());
    return bytes;
}

double RegistryKey::ReadReal(const std::wstring& name, double def) const
{
    // A missing, overlong or non-text value arrives as an empty text, which holds no number and so
    // leaves def in place.
    double value = def;
    String::ReadLeadingDouble(ReadString(name, std::wstring()), value);
    return value;
}

bool RegistryKey::ReadBool(const std::wstring& name, bool def) const
{
    return ReadDword(name, def ? 1u : 0u) != 0;
}

unsigned RegistryKey::ReadDword(const std::wstring& name, unsigned def) const
{
    if (m_path.empty())
        return def;
    const auto value = RegistryStore::ReadValue(StorePath(), name);
    if (!value || value->type != RegistryValue::Type::Dword)
        return def;
    return value->number;
}

bool RegistryKey::WriteString(const std::wstring& name, const std::wstring& text)
{
    if (m_path.empty() || Utf16Length(text) > static_cast<size_t>(kMaxTextLength))
        return false;
    return RegistryStore::WriteValue(StorePath(), name, RegistryValue::MakeString(text));
}

bool RegistryKey::WriteReal(const std::wstring& name, double value)
{
    // Finite values always fit the text limit: the largest double takes 309 digits, a point and 8
    // decimals, plus a sign.
    if (!std::isfinite(value))
        return false;
    return WriteString(name, String::Ftoa(value, 8));
}

bool RegistryKey::WriteBool(const std::wstring& name, bool value)
{
    return WriteDword(name, value ? 1u : 0u);
}

bool RegistryKey::WriteDword(const std::wstring& name, unsigned value)
{
    if (m_path.empty())
        return false;
    return RegistryStore::WriteValue(StorePath(), name, RegistryValue::MakeDword(value));
}

bool RegistryKey::WriteBinary(const std::wstring& name, const ByteArray& bytes)
{
    if (m_path.empty() || bytes.Size() > kMaxBinaryBytes)
        return false;
    const unsigned char* data = bytes.Addr();
    // With a null data pointer the range is empty whatever Size says, which stores an empty value.
    const std::vector<unsigned char> raw(data, data + (data ? bytes.Size() : 0));
    return RegistryStore::WriteValue(StorePath(), name, RegistryValue::MakeBinary(raw));
}

void RegistryKey::ClearSection()
{
    if (m_path.empty())
        return;
    // The key is created again only after a successful delete, so a refused delete changes
    // nothing.
    if (RegistryStore::DeleteKey(StorePath()))
        RegistryStore::CreateKey(StorePath());
}
