#pragma once

#include <string>

// Changes to existing elements of the tree.
class TrackTreeEditorI
{
public:
    virtual ~TrackTreeEditorI() = default;

    // Removes that one element and its record; its descendants stay (callers remove a subtree
    // bottom up). Nothing for an unknown id or the root.
    virtual void RemoveElem(int id) = 0;
    // Sets name and flag of the file, else folder, else segment of that id, keeping the rest of
    // the record. Nothing for an unknown id.
    virtual void SetNodeInfo(int id, const std::wstring& name, bool flag) = 0;
};
