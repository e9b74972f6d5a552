/*
 * Holds the recent-file lists in a map ordered by base id, and uses that order to find the list
 * and slot behind a command id. Adding and removing find a list by its base id, change it in
 * memory and then write it. GetFilename can change a list too, since it drops an entry whose file
 * is gone.
 */
#include "baseui/MruManager.h"

#include "baseui/CustomizedMruMenu.h"
#include "baseui/CustomizedRecentFileList.h"
#include "baseui/MainFrameI.h"
#include "core/FileName.h"

MruManager& MruManager::GetInstance()
{
    return Singleton<MruManager>::Instance();
}

MruManager::MruManager() = default;

MruManager::~MruManager() = default;

void MruManager::AddList(int baseId, const std::wstring& section, int capacity)
{
    // Storing the new list destroys an earlier one of the same base id, so a pointer from GetList
    // must not be kept across this call.
    m_lists[baseId] = std::make_unique<CustomizedRecentFileList>(section, capacity);
}

CustomizedRecentFileList* MruManager::GetList(int baseId)
{
    const auto it = m_lists.find(baseId);
    return it == m_lists.end() ? nullptr : it->second.get();
}

void MruManager::AddFilename(int baseId, const std::wstring& path)
{
    if (CustomizedRecentFileList* list = GetList(baseId)) {
        list->Add(path);
        list->WriteList();
    }
}

void MruManager::AddFilenames(int baseId, const std::vector<std::wstring>& paths)
{
    CustomizedRecentFileList* list = GetList(baseId);
    if (!list || paths.empty())
        return;
    for (const std::wstring& path : paths)
        list->Add(path);
    list->WriteList();
}

void MruManager::RemoveFilename(int baseId, const std::wstring& path)
{
    CustomizedRecentFileList* list = GetList(baseId);
    if (list && list->Remove(path))
        list->WriteList();
}

bool MruManager::GetFilename(int commandId, std::wstring& out)
{
    // Finds the first list whose base id is above the command id; the one before it is the only
    // candidate. With base ids 100 and 200, command 103 gives list 100 and index 3, while command
    // 99 has no list before it and fails.
    auto it = m_lists.upper_bound(commandId);
    if (it == m_lists.begin())
        return false;
    --it;
    CustomizedRecentFileList& list = *it->second;
    const int index = commandId - it->first;
    // Catches command ids in the gap between the end of this list and the next base id.
    if (index >= list.GetSize())
        return false;
    out = list.GetEntry(index);
    if (!out.empty() && FileName(out).DoesExist())
        return true;
    // An empty slot also gives false, but there is nothing to drop, so the list is not written.
    if (!out.empty()) {
        list.RemoveAt(index);
        list.WriteList();
    }
    return false;
}

bool MruManager::IsListEmpty(int baseId)
{
    CustomizedRecentFileList* list = GetList(baseId);
    return !list || list->GetSize() == 0 || list->GetEntry(0).empty();
}

bool MruManager::GetAllFilenames(int baseId, std::vector<std::wstring>& out)
{
    out.clear();
    CustomizedRecentFileList* list = GetList(baseId);
    if (!list || list->GetSize() == 0)
        return false;
    for (int i = 0; i < list->GetSize(); ++i) {
        if (!list->GetEntry(i).empty())
            out.push_back(list->GetEntry(i));
    }
    // Still true when every slot was empty, so out may hold nothing.
    return true;
}

int MruManager::OnCreateControl(CreateControlRequest* request)
{
    if (!request || request->onToolbar || !request->parent)
        return 0;
    const int baseId = static_cast<int>(request->id);
    CustomizedRecentFileList* list = GetList(baseId);
    if (!list)
        return 0;
    list->EnsureRead();
    request->control = CustomizedMruMenu::Create(baseId, request->parent);
    return 1;
}
