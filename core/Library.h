#pragma once

#include <string>

struct LibraryRecord;

// A handle to a dynamic library file, loaded on demand, with its exported symbols resolved by
// name. All handles of one file name share one record: the module is loaded once and each
// handle that joined a loaded module holds a share in it, so every handle must Unload before
// the module is freed. Handles are not copied.
class Library
{
public:
    Library() = default;
    explicit Library(const std::wstring& fileName);
    ~Library();

    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void SetFileName(const std::wstring& fileName);
    std::wstring GetFileName() const;

    // True when loaded already; false for an empty name or a file that dlopen refuses.
    bool Load();
    // Gives back this handle's share; true when the module is not loaded afterwards.
    bool Unload();
    bool IsLoaded() const;
    // Loads the module when needed; null when it cannot be loaded or has no such symbol.
    void* Resolve(const std::string& symbol);
    // The reason of the last failed load or resolve, empty after a success.
    std::wstring GetLastError() const;

    // Resolves through a temporary handle; the module stays loaded.
    static void* Resolve(const std::wstring& fileName, const std::string& symbol);
    // Not implemented: always throws a new NotImplementedException.
    static bool IsLibrary(const std::wstring& fileName);

private:
    LibraryRecord* m_record = nullptr;
};
