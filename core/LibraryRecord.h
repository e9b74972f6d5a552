#pragma once

#include <string>

// The process-wide record shared by every Library and PluginLoader handle bound to one file
// name. Internal to the core library.
struct LibraryRecord
{
    std::wstring fileName;
    void* module = nullptr;  // dlopen handle; null when not loaded
    int holderCount = 1;     // handles bound to the record
    int loadCount = 1;       // shares in the loaded module; it is freed when this reaches 0
    std::string lastError;   // why the last load or resolve failed

    // Binds a handle to the record of the file name, creating it when it is new.
    static LibraryRecord* Bind(const std::wstring& fileName);
    // Unbinds a handle; the record goes with its last handle (the module stays as it is).
    static void Release(LibraryRecord* record);

    bool IsLoaded() const;
    // Loads the module unless it is loaded; a real load gives the module a share of at least 1.
    bool Load();
    // Gives back one share; the module is freed when none is left. True when not loaded after.
    bool Unload();
    // The address of an exported symbol of the loaded module, null when it is missing.
    void* Symbol(const std::string& name);
};
