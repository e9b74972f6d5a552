#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/document/tree/TrackTreeChangeRecorderI.h"
#include "app/document/tree/TrackTreeChangesI.h"

class TrackTreeReaderI;

// One change of the track tree: the nodes added, removed and changed, and the node it is about.
// Whoever changes the tree fills it through the recorder, publishes it once the tree has
// changed, and raises GEvent::TREE_CHANGED with it; subscribers may keep it.
class TrackTreeEventDataImpl : public TrackTreeChangesI, public TrackTreeChangeRecorderI
{
public:
    TrackTreeEventDataImpl() = default;

    void GetAddedIds(std::vector<int>& out) const override { out = m_added; }
    void GetRemovedIds(std::vector<int>& out) const override { out = m_removed; }
    void GetChangedIds(std::vector<int>& out) const override { out = m_changed; }
    bool HasFocusId() const override { return m_focus > 0; }
    int GetFocusId() const override { return m_focus; }

    void AddAddedIds(const std::vector<int>& ids) override;
    void AddAddedId(int id) override { m_added.push_back(id); }
    void AddChangedIds(const std::vector<int>& ids) override;
    void AddChangedId(int id) override { m_changed.push_back(id); }
    void AddRemovedIds(const std::vector<int>& ids) override;
    void AddRemovedId(int id) override { m_removed.push_back(id); }
    void SetFocusId(int id) override { m_focus = id; }

    // Against the tree as it is after the change: the changed nodes gain their ancestors (a
    // node no longer in the tree stays alone), are sorted without duplicates and lose every
    // removed node and the root; the removed ids are sorted. Added ids keep their order.
    void Normalise(const TrackTreeReaderI& tree);

private:
    std::vector<int> m_added;
    std::vector<int> m_removed;
    std::vector<int> m_changed;
    int m_focus = -1;
};

boost::shared_ptr<TrackTreeEventDataImpl> CreateTreeChange();
boost::shared_ptr<TrackTreeChangeRecorderI> GetTreeChangeRecorder(
    const boost::shared_ptr<TrackTreeEventDataImpl>& record);
// Normalises the record against the document's tree and hands it out for NotifyData.
boost::shared_ptr<TrackTreeChangesI> PublishTreeChange(
    const boost::shared_ptr<TrackTreeEventDataImpl>& record);
// The same against a given tree.
boost::shared_ptr<TrackTreeChangesI> PublishTreeChange(
    const boost::shared_ptr<TrackTreeEventDataImpl>& record, const TrackTreeReaderI& tree);
