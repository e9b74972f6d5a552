#pragma once

#include <vector>

#include "trackbase/TrackTreeElemI.h"

class TrackTreeElem : public TrackTreeElemI
{
public:
    TrackTreeElem(int id, int parentId, Type type);

    int GetId() const override { return m_id; }
    int GetParentId() const override { return m_parentId; }
    int GetRootId() const override { return m_rootId; }
    void GetChildIds(std::vector<int>& ids) const override { ids = m_childIds; }
    Type GetType() const override { return m_type; }

    const std::vector<int>& ChildIds() const { return m_childIds; }

    // Inserts id before the child beforeId; appends when beforeId is not above 0 or is no
    // child of this element.
    void InsertChild(int id, int beforeId);
    // Erases the first occurrence of id; nothing when absent.
    void RemoveChild(int id);

private:
    int m_id;
    int m_parentId;
    int m_rootId = 0;
    std::vector<int> m_childIds;
    Type m_type;
};
