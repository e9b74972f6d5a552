#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"

class CustomizedRecentFileList;
struct CreateControlRequest;

// Every recent-file list of the process, each named by the command id of its first entry
// (its base id): the entry at index i fires command base id + i. Lists are kept in the
// settings store (CustomizedRecentFileList) and shown in menus by CustomizedMruMenu.
//
// Every change writes the whole list at once. A list reads its stored entries on its first
// use, whichever operation that is. Ids without a list give false, null or no effect.
// GUI thread only. After its destruction at exit, a use throws "Dead reference detected.".
class MruManager
{
public:
    static MruManager& GetInstance();

    // Makes an empty list of that many slots, in place of an earlier list of the base id.
    void AddList(int baseId, const std::wstring& section, int capacity);
    CustomizedRecentFileList* GetList(int baseId);

    // Puts the path in front of the list and writes the list.
    void AddFilename(int baseId, const std::wstring& path);
    // Adds the paths in order (the last ends in front), then writes the list once.
    void AddFilenames(int baseId, const std::vector<std::wstring>& paths);
    // Removes the first entry equal to the path and writes the list; no match: nothing.
    void RemoveFilename(int baseId, const std::wstring& path);
    // The path of the entry that the command id stands for, true when that file exists. A
    // vanished file's entry is dropped from the list and the store (out keeps its path).
    bool GetFilename(int commandId, std::wstring& out);
    // True without a list, with no slots, or when the first slot is empty.
    bool IsListEmpty(int baseId);
    // The non-empty entries, most recent first; false without a list or with no slots.
    bool GetAllFilenames(int baseId, std::vector<std::wstring>& out);

    // Makes the menu control of the list of the request's id (a CustomizedMruMenu); 1 when
    // made, 0 (the default control) without a list or on a toolbar.
    int OnCreateControl(CreateControlRequest* request);

protected:
    MruManager();
    ~MruManager();

private:
    friend class Singleton<MruManager>;

    std::map<int, std::unique_ptr<CustomizedRecentFileList>> m_lists;
};
