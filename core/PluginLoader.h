#pragma once

#include <cstdint>
#include <string>

struct LibraryRecord;

// The self-description a plug-in returns from its "TnvPluginInfo" entry point.
struct PluginInfo
{
    const wchar_t* texts[7];  // null-terminated; a null pointer reads as an empty text
    int32_t values[3];
};

// A copy of a PluginInfo that outlives the plug-in module.
struct PluginInfoEx
{
    PluginInfoEx() = default;
    explicit PluginInfoEx(const PluginInfo& info);

    std::wstring texts[7];
    int values[3] = {1, 1, 1};
};

// Loads a plug-in library that exports the entry points "TnvPluginInstance" (void* (*)()) and
// "TnvPluginInfo" (const PluginInfo* (*)()). Shares its module records with Library: handles of
// one file name share one module, each joining handle holding a share in it.
class PluginLoader
{
public:
    PluginLoader() = default;
    explicit PluginLoader(const std::wstring& fileName);
    ~PluginLoader();

    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    void SetFileName(const std::wstring& fileName);
    std::wstring GetFileName() const;

    // Loads the module when needed and resolves both entry points whenever they are not yet
    // resolved. False, with GetLastError telling why, when the file cannot be loaded or an
    // entry point is missing; a module loaded by this call is then given back.
    bool Load();
    // Gives back this handle's share; true (and the entry points cleared) when the module is
    // not loaded afterwards.
    bool Unload();
    bool IsLoaded() const;
    // The plug-in's object as its instance entry point returns it; null when not loaded.
    void* GetPluginInstance();
    // The plug-in's description; a default PluginInfoEx when not loaded.
    PluginInfoEx GetPluginInfo();
    std::wstring GetLastError() const;

    // Reads a plug-in's description without needing its instance entry point; the module is
    // given back afterwards. A default PluginInfoEx when it cannot be read.
    static PluginInfoEx GetPluginInfo(const std::wstring& fileName);

private:
    using InstanceFunc = void* (*)();
    using InfoFunc = const PluginInfo* (*)();

    bool ResolveEntryPoints();
    void ClearEntryPoints();

    LibraryRecord* m_record = nullptr;
    InstanceFunc m_instance = nullptr;
    InfoFunc m_info = nullptr;
    std::string m_lastError;
};
