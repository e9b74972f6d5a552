/*
 * Binds a file name to a LibraryRecord and resolves the two plug-in entry points of its module
 * into m_instance and m_info. The pointers lead into the module, so they are cleared when it is
 * unloaded through this loader or another file name is set. GetPluginInstance and GetPluginInfo
 * call them only while IsLoaded holds, and descriptions are handed out as PluginInfoEx copies that
 * no longer need the module.
 */
#include "core/PluginLoader.h"

#include "core/LibraryRecord.h"
#include "core/String.h"

namespace {

const char kInstanceEntry[] = "TnvPluginInstance";
const char kInfoEntry[] = "TnvPluginInfo";

}  // namespace

PluginInfoEx::PluginInfoEx(const PluginInfo& info)
{
    for (int i = 0; i < 7; ++i)
        texts[i] = info.texts[i] ? info.texts[i] : L"";
    for (int i = 0; i < 3; ++i)
        values[i] = info.values[i];
}

PluginLoader::PluginLoader(const std::wstring& fileName) : m_record(LibraryRecord::Bind(fileName))
{}

PluginLoader::~PluginLoader()
{
    LibraryRecord::Release(m_record);
}

void PluginLoader::SetFileName(const std::wstring& fileName)
{
    ClearEntryPoints();
    LibraryRecord::Release(m_record);
    m_record = LibraryRecord::Bind(fileName);
}

std::wstring PluginLoader::GetFileName() const
{
    return m_record ? m_record->fileName : std::wstring();
}

bool PluginLoader::Load()
{
    if (!m_record) {
        m_lastError = "No plug-in file name is set.";
        return false;
    }
    // Asked before Load, which changes the answer; on a missing entry point only a module that
    // this call found unloaded is unloaded again.
    bool loadedHere = !m_record->IsLoaded();
    if (!m_record->Load()) {
        m_lastError = m_record->lastError;
        return false;
    }
    if (ResolveEntryPoints()) {
        m_lastError.clear();
        return true;
    }
    if (loadedHere)
        m_record->Unload();
    return false;
}

bool PluginLoader::ResolveEntryPoints()
{
    if (m_instance && m_info)
        return true;
    m_instance = reinterpret_cast<InstanceFunc>(m_record->Symbol(kInstanceEntry));
    m_info = reinterpret_cast<InfoFunc>(m_record->Symbol(kInfoEntry));
    if (m_instance && m_info)
        return true;
    // Built before ClearEntryPoints, because m_instance tells which name is missing; when both
    // are, the instance entry is named.
    m_lastError = "The plug-in " + String::WideToUtf8(m_record->fileName) +
                  " lacks the entry point " + (m_instance ? kInfoEntry : kInstanceEntry) + ".";
    ClearEntryPoints();
    return false;
}

void PluginLoader::ClearEntryPoints()
{
    m_instance = nullptr;
    m_info = nullptr;
}

bool PluginLoader::Unload()
{
    // Having no record counts as unloaded; a module that stays loaded leaves the entry points in
    // place.
    if (!m_record || m_record->Unload()) {
        ClearEntryPoints();
        return true;
    }
    return false;
}

bool PluginLoader::IsLoaded() const
{
    return m_record && m_record->IsLoaded() && m_instance && m_info;
}

void* PluginLoader::GetPluginInstance()
{
    return IsLoaded() ? m_instance() : nullptr;
}

PluginInfoEx PluginLoader::GetPluginInfo()
{
    const PluginInfo* info = IsLoaded() ? m_info() : nullptr;
    return info ? PluginInfoEx(*info) : PluginInfoEx();
}

std::wstring PluginLoader::GetLastError() const
{
    return String::Utf8ToWide(m_lastError);
}

PluginInfoEx PluginLoader::GetPluginInfo(const std::wstring& fileName)
{
    PluginInfoEx result;
    if (fileName.empty())
        return result;
    PluginLoader loader(fileName);
    if (!loader.m_record->Load())
        return result;
    auto info = reinterpret_cast<InfoFunc>(loader.m_record->Symbol(kInfoEntry));
    const PluginInfo* record = info ? info() : nullptr;
    // Copied before Unload, since the texts may point into the module's memory.
    if (record)
        result = PluginInfoEx(*record);
    loader.m_record->Unload();
    return result;
}
