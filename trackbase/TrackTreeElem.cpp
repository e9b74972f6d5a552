/*
 * Keeps an element's children as an ordered list of ids; the parent id a child stores is separate,
 * so whoever changes one must keep the other in step.
 */
#include "trackbase/TrackTreeElem.h"

#include <algorithm>

TrackTreeElem::TrackTreeElem(int id, int parentId, Type type)
    : m_id(id), m_parentId(parentId), m_type(type)
{}

void TrackTreeElem::InsertChild(int id, int beforeId)
{
    // std::find also returns the end for a missing beforeId, so both cases append.
    auto before = m_childIds.end();
    if (beforeId > 0)
        before = std::find(m_childIds.begin(), m_childIds.end(), beforeId);
    m_childIds.insert(before, id);
}

void TrackTreeElem::RemoveChild(int id)
{
    auto found = std::find(m_childIds.begin(), m_childIds.end(), id);
    if (found != m_childIds.end())
        m_childIds.erase(found);
}
