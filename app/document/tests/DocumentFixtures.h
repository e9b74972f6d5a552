#pragma once

#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/tests/TrackMaker.h"
#include "app/document/tree/TrackTreeEventDataImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "core/String.h"
#include "testsupport/TestPaths.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackbase/TrackTreeAlg.h"
#include "trackio/LoadManager.h"

// Loaded files and an open document for the tests of the tree holder, the bus and the state.
namespace DocumentFixtures {

// A loader's output: a tree of its own and the points of its segments.
struct SourceFile
{
    TrackTree tree;
    boost::shared_ptr<TrackDataSetImpl> data = boost::make_shared<TrackDataSetImpl>();
    // Ids within the source tree.
    int file = 0;
    std::vector<int> folders;
    std::vector<int> segments;

    const TrackTreeReaderI& Reader() { return *tree.GetReader(); }
};

// One file of two folders of two segments each, with the given point counts, points a few
// metres and seconds apart. The first point of every segment but the first is filtered, and so
// is the last of the last segment, so composites have filtered points at their seams.
inline boost::shared_ptr<SourceFile> BuildFile(const std::vector<int>& counts = {5, 1, 4, 3})
{
    auto source = boost::make_shared<SourceFile>();
    const boost::shared_ptr<TrackTreeCreatorI> creator = source->tree.GetCreator();
    TrackInfo::WholeFile file;
    file.name = L"Ride";
    source->file = creator->AddFile(file);
    double seconds = 100;
    for (int folder = 0; folder < 2; ++folder) {
        TrackInfo::Folder info;
        info.name = folder == 0 ? L"Morning" : L"Evening";
        const int folderId = creator->AddFolder(info, source->file, -1);
        source->folders.push_back(folderId);
        for (int k = 0; k < 2; ++k) {
            const int index = folder * 2 + k;
            const int segment = creator->AddSegment(TrackInfo::Segment(), folderId, -1);
            source->segments.push_back(segment);
            std::vector<TrackPoint> points;
            for (int i = 0; i < counts[index]; ++i) {
                seconds += 3;
                const bool filtered = (i == 0 && index > 0) || (index == 3 && i + 1 == counts[3]);
                points.push_back(TrackMaker::Point(11.5 + seconds * 1e-4, 48.1 + index * 1e-3,
                                                   seconds, !filtered, 400 + i));
            }
            source->data->Add(segment, TrackMaker::Data(points));
        }
    }
    return source;
}

// A sample file loaded through the loaders, as the open queue would hand it over; the load
// is expected to end with the given status.
inline boost::shared_ptr<SourceFile> LoadSample(
    const std::string& name, TrackLoaderI::LoadStatus expected = TrackLoaderI::LS_OK)
{
    auto source = boost::make_shared<SourceFile>();
    const std::wstring path = String::Utf8ToWide(TestPaths::Sample(name));
    EXPECT_EQ(LoadManager().Load(path, TFT_UNKNOWN, source->tree.GetCreator(), source->data).status,
              expected)
        << name;
    return source;
}

// The ids the holder gave a merged source, in the order of the source's own ids.
struct MergedFile
{
    int file = 0;
    std::vector<int> folders;
    std::vector<int> segments;
    std::vector<int> all;  // as AddFile returned them
};

// Takes the ids of a merged BuildFile, whose order of creation AddFile keeps.
inline MergedFile Merge(TrackTreeHolder& holder, SourceFile& source)
{
    MergedFile merged;
    merged.all = holder.AddFile(source.Reader(), *source.data);
    const TrackTreeReaderI& reader = *holder.GetReader();
    for (int id : merged.all) {
        if (reader.IsFile(id))
            merged.file = id;
        else if (reader.IsFolder(id))
            merged.folders.push_back(id);
        else
            merged.segments.push_back(id);
    }
    return merged;
}

// A file of one segment of the points merged into the holder; the segment's id.
inline int AddOneSegmentFile(TrackTreeHolder& holder, const std::vector<TrackPoint>& points)
{
    SourceFile source;
    const auto creator = source.tree.GetCreator();
    source.file = creator->AddFile(TrackInfo::WholeFile());
    const int segment = creator->AddSegment(TrackInfo::Segment(), source.file, -1);
    source.data->Add(segment, TrackMaker::Data(points));
    return Merge(holder, source).segments.at(0);
}

// Merges into the program's document and announces the new file on the program's bus, as the
// file commands do after a load.
inline MergedFile OpenAndAnnounce(SourceFile& source)
{
    MergedFile merged = Merge(TrackTreeHolder::Instance(), source);
    const auto record = CreateTreeChange();
    GetTreeChangeRecorder(record)->AddAddedIds(merged.all);
    GetTreeChangeRecorder(record)->SetFocusId(merged.file);
    GEventManagerImpl::Instance().NotifyData(PublishTreeChange(record));
    return merged;
}

// Removes nodes from the program's document and announces it, with the ancestors of the
// removed nodes taken before the removal as changed.
inline std::vector<int> RemoveAndAnnounce(const std::vector<int>& ids)
{
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const auto record = CreateTreeChange();
    std::vector<int> ancestors;
    TrackTreeAlg(holder.GetReader().get()).GetParentage(ids, ancestors);
    GetTreeChangeRecorder(record)->AddChangedIds(ancestors);
    std::vector<int> removed;
    holder.RemoveNodes(ids, removed);
    GetTreeChangeRecorder(record)->AddRemovedIds(removed);
    GEventManagerImpl::Instance().NotifyData(PublishTreeChange(record));
    return removed;
}

// What the program's bus raised: the ids of saved files, the focus of each tree change (-1 for
// none) and the last tree change. The bus keeps its subscribers for ever, so all tests share
// one log, subscribed on first use; Clear it when a test starts.
struct EventLog
{
    std::vector<int> saved;
    std::vector<int> focus;
    boost::shared_ptr<TrackTreeChangesI> lastChange;

    void Clear() { *this = EventLog(); }
};

inline EventLog& RecordedEvents()
{
    static EventLog log;
    static const bool subscribed = [] {
        GEventManagerImpl::Instance().Subscribe(
            {GEvent::TREE_CHANGED, GEvent::FILE_SAVED},
            [] {
                GEventManagerImpl& bus = GEventManagerImpl::Instance();
                if (bus.GetEvent().first == GEvent::FILE_SAVED) {
                    log.saved.push_back(bus.GetEventInt());
                } else if (const auto change = bus.GetEventData()) {
                    log.focus.push_back(change->HasFocusId() ? change->GetFocusId() : -1);
                    log.lastChange = change;
                }
            },
            1);
        return true;
    }();
    (void)subscribed;
    return log;
}

// Every file of the program's document, removed and announced, so that a test starts from an
// empty document when tests share a process.
inline void CloseAll()
{
    std::vector<int> files;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
    if (!files.empty())
        RemoveAndAnnounce(files);
}

}  // namespace DocumentFixtures
