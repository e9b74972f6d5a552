#pragma once

#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "app/document/tests/DocumentFixtures.h"

// Small files for the tree command tests, written as folders of segments of points. Times are
// seconds after 1 May 2012 10:00:00 UTC; a point at NO_TIME has none.
namespace TreeOutline {

constexpr double NO_TIME = -1e9;

struct P
{
    double seconds;
    double lon = 11;
    double lat = 48;
    bool valid = true;
};

struct Seg
{
    std::vector<P> points = std::vector<P>();
    std::wstring name = std::wstring();
    bool flag = false;
};

struct Folder
{
    std::wstring name = std::wstring();
    std::vector<Seg> segments;
    std::wstring desc = std::wstring();
};

inline Time Base()
{
    return Time(2012, 5, 1, 10, 0, 0, 0);
}

inline Time At(double seconds)
{
    return seconds == NO_TIME ? Time() : Base() + TimeSpan::FromSeconds(seconds);
}

inline TrackPoint Point(const P& p)
{
    TrackPoint point(TVector3<double>(p.lon, p.lat, 0), At(p.seconds));
    if (!p.valid)
        point.SetFilterReason(10);
    return point;
}

// Points at those seconds, a few metres apart eastwards from lon.
inline Seg Walk(const std::vector<double>& seconds, double lon = 11, double lat = 48)
{
    Seg seg;
    for (size_t i = 0; i < seconds.size(); ++i)
        seg.points.push_back(P{seconds[i], lon + i * 1e-4, lat});
    return seg;
}

// Points 10 s apart, valid or filtered (reason 10) as the flags say.
inline Seg Marked(const std::vector<bool>& valid, double lon = 11)
{
    Seg seg = Walk(std::vector<double>(valid.size()), lon);
    for (size_t i = 0; i < valid.size(); ++i) {
        seg.points[i].seconds = 10.0 * i;
        seg.points[i].valid = valid[i];
    }
    return seg;
}

inline boost::shared_ptr<DocumentFixtures::SourceFile> Build(const std::vector<Folder>& folders,
                                                             const std::wstring& name = L"F")
{
    auto source = boost::make_shared<DocumentFixtures::SourceFile>();
    const auto creator = source->tree.GetCreator();
    TrackInfo::WholeFile file;
    file.name = name;
    source->file = creator->AddFile(file);
    for (const Folder& folder : folders) {
        TrackInfo::Folder info;
        info.name = folder.name;
        info.desc = folder.desc;
        const int folderId = creator->AddFolder(info, source->file, -1);
        source->folders.push_back(folderId);
        for (const Seg& seg : folder.segments) {
            TrackInfo::Segment segInfo;
            segInfo.name = seg.name;
            segInfo.flag = seg.flag;
            const int id = creator->AddSegment(segInfo, folderId, -1);
            source->segments.push_back(id);
            auto data = boost::make_shared<TrackData>();
            for (const P& p : seg.points)
                data->points.push_back(Point(p));
            source->data->Add(id, data);
        }
    }
    return source;
}

// Opens the file in the program's document and announces it.
inline DocumentFixtures::MergedFile Open(const std::vector<Folder>& folders,
                                         const std::wstring& name = L"F")
{
    const auto source = Build(folders, name);
    return DocumentFixtures::OpenAndAnnounce(*source);
}

}  // namespace TreeOutline
