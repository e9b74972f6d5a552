/*
 * Collects the ids touched by one tree change and puts them in order for the subscribers. The
 * recorder and the published interface are two views of the same object, so ids recorded after
 * publishing would reach readers unsorted. Publishing must follow the tree change, because the
 * ancestors are looked up in the tree as it then stands.
 */
#include "app/document/tree/TrackTreeEventDataImpl.h"

#include <algorithm>

#include <boost/make_shared.hpp>

#include "app/document/tree/TrackTreeHolder.h"
#include "trackbase/TrackTreeAlg.h"

namespace {

void Append(std::vector<int>& to, const std::vector<int>& ids)
{
    to.insert(to.end(), ids.begin(), ids.end());
}

}  // namespace

void TrackTreeEventDataImpl::AddAddedIds(const std::vector<int>& ids)
{
    Append(m_added, ids);
}

void TrackTreeEventDataImpl::AddChangedIds(const std::vector<int>& ids)
{
    Append(m_changed, ids);
}

void TrackTreeEventDataImpl::AddRemovedIds(const std::vector<int>& ids)
{
    Append(m_removed, ids);
}

// With 5 and 7 changed, 7 removed and 5 lying in file 3, the list grows to hold 3, 5 and 7 and
// ends as 3, 5.
void TrackTreeEventDataImpl::Normalise(const TrackTreeReaderI& tree)
{
    const TrackTreeAlg alg(&tree);
    std::vector<int> changed;
    for (int id : m_changed) {
        changed.push_back(id);
        alg.GetParentage(id, changed);
    }
    // unique drops only neighbouring duplicates, so the sort has to come first; siblings bring in
    // the same ancestors again and again.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    // binary_search below needs this order.
    std::stable_sort(m_removed.begin(), m_removed.end());
    m_changed.clear();
    for (int id : changed) {
        if (id > 0 && !std::binary_search(m_removed.begin(), m_removed.end(), id))
            m_changed.push_back(id);
    }
}

boost::shared_ptr<TrackTreeEventDataImpl> CreateTreeChange()
{
    return boost::make_shared<TrackTreeEventDataImpl>();
}

boost::shared_ptr<TrackTreeChangeRecorderI> GetTreeChangeRecorder(
    const boost::shared_ptr<TrackTreeEventDataImpl>& record)
{
    return record;
}

boost::shared_ptr<TrackTreeChangesI> PublishTreeChange(
    const boost::shared_ptr<TrackTreeEventDataImpl>& record)
{
    return PublishTreeChange(record, *TrackTreeHolder::Instance().GetReader());
}

boost::shared_ptr<TrackTreeChangesI> PublishTreeChange(
    const boost::shared_ptr<TrackTreeEventDataImpl>& record, const TrackTreeReaderI& tree)
{
    // A null record is passed through as null.
    if (record)
        record->Normalise(tree);
    return record;
}
