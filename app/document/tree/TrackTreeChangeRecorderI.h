#pragma once

#include <vector>

// Filling a tree change record while the tree changes; PublishTreeChange puts it in order.
class TrackTreeChangeRecorderI
{
public:
    virtual ~TrackTreeChangeRecorderI() = default;

    virtual void AddAddedIds(const std::vector<int>& ids) = 0;
    virtual void AddAddedId(int id) = 0;
    // The nodes whose content changed; their ancestors are added when published.
    virtual void AddChangedIds(const std::vector<int>& ids) = 0;
    virtual void AddChangedId(int id) = 0;
    virtual void AddRemovedIds(const std::vector<int>& ids) = 0;
    virtual void AddRemovedId(int id) = 0;
    // The node the change is about (a new file).
    virtual void SetFocusId(int id) = 0;
};
