// The compiled-in string tables that stand in for the string resources of a module.
#include <map>
#include <mutex>
#include <utility>

#include "core/String.h"

namespace String {

namespace {
struct ResourceTable
{
    std::mutex mutex;
    std::map<std::pair<void*, int>, std::wstring> texts;
};

ResourceTable& Table()
{
    static ResourceTable table;
    return table;
}
}  // namespace

void RegisterResourceString(void* module, int id, const std::wstring& text)
{
    ResourceTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.texts[{module, id}] = text;
}

std::wstring LoadFromResource(int id, void* module)
{
    ResourceTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.texts.find({module, id});
    return it == table.texts.end() ? std::wstring() : it->second;
}

}  // namespace String
