/*
 * Keeps one record per file name in a process-wide map, with two separate counts. Bind raises
 * both, Release lowers only the holders and Unload only the shares, so a module can stay loaded
 * after its record is gone.
 */
#include "core/LibraryRecord.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "core/LocalPath.h"

namespace {

// Handles are bound and released from several threads only rarely, but a lock costs nothing.
std::mutex g_recordsMutex;

std::map<std::wstring, LibraryRecord*>& Records()
{
    // Built on first use, so that a handle created during static initialisation finds the map
    // ready.
    static std::map<std::wstring, LibraryRecord*> records;
    return records;
}

}  // namespace

LibraryRecord* LibraryRecord::Bind(const std::wstring& fileName)
{
    std::lock_guard<std::mutex> lock(g_recordsMutex);
    auto found = Records().find(fileName);
    if (found != Records().end()) {
        ++found->second->holderCount;
        // With two handles bound the count is 2: the first Unload leaves 1 and the module stays,
        // the second reaches 0 and frees it.
        ++found->second->loadCount;
        return found->second;
    }
    LibraryRecord* record = new LibraryRecord;
    record->fileName = fileName;
    Records()[fileName] = record;
    return record;
}

void LibraryRecord::Release(LibraryRecord* record)
{
    if (!record)
        return;
    std::lock_guard<std::mutex> lock(g_recordsMutex);
    if (--record->holderCount > 0)
        return;
    // Erased before the delete, because the key is read from the record itself.
    Records().erase(record->fileName);
    delete record;
}

bool LibraryRecord::IsLoaded() const
{
    return module != nullptr;
}

bool LibraryRecord::Load()
{
    if (module)
        return true;
    if (fileName.empty()) {
        lastError = "No library file name is set.";
        return false;
    }
    // Clears an older message, so that the one read below belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes unresolved functions fail here and not at their first call.
    module = dlopen(LocalPath::FromWide(fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        lastError = reason ? reason : "The library cannot be loaded.";
        return false;
    }
    // A full Unload left 0; a reload needs one share for the next Unload to give back.
    if (loadCount < 1)
        loadCount = 1;
    lastError.clear();
    return true;
}

bool LibraryRecord::Unload()
{
    if (!module)
        return true;
    if (--loadCount <= 0) {
        loadCount = 0;
        dlclose(module);
        module = nullptr;
    }
    return module == nullptr;
}

void* LibraryRecord::Symbol(const std::string& name)
{
    if (!module)
        return nullptr;
    dlerror();
    void* address = dlsym(module, name.c_str());
    if (!address) {
        const char* reason = dlerror();
        lastError = reason ? reason : "The symbol " + name + " is missing.";
    }
    return address;
}
