#include "fuzz/FuzzLoad.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <boost/make_shared.hpp>

#include "core/Calendar.h"
#include "core/GeoPosition.h"
#include "fuzz/FuzzFile.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/LoadManager.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "reader contract broken: %s\n", what);
        std::abort();
    }
}

// Reads every value of every point, so that garbage left behind is seen by the sanitizers, and
// requires each point to lie on the earth at a time of the calendar.
void CheckPoints(const TrackDataSetImpl& dataSet)
{
    for (const auto& entry : dataSet.GetAll()) {
        Require(entry.second != nullptr, "empty track in the data set");
        const TrackData& track = *entry.second;
        for (int i = 0; i < track.GetPointCount(); ++i) {
            const TrackPoint& point = track.GetTrackPoint(i);
            Require(IsOnEarth(point.position.y, point.position.x), "point off the earth");
            Require(std::isfinite(point.position.z), "elevation not finite");
            Calendar::Date date;
            Require(Calendar::DateFromSeconds(point.time.GetAbsSeconds(), date),
                    "time outside the calendar");
        }
    }
}

}  // namespace

const LoadManager& FuzzLoadManager()
{
    static const LoadManager manager;
    return manager;
}

TrackLoaderI::LoadStatus FuzzLoadAs(TrackFileType type, const std::wstring& path)
{
    TrackFileType verified = type;
    TrackLoaderI::LoadStatus status = FuzzLoadManager().Verify(path, verified);
    if (status != TrackLoaderI::LS_OK)
        return status;
    TrackLoaderI* loader = FuzzLoadManager().GetTrackLoader(verified);
    if (!loader)
        return TrackLoaderI::LS_BAD_FORMAT;
    TrackTree tree;
    auto dataSet = boost::make_shared<TrackDataSetImpl>();
    status = loader->OpenTrack(path, tree.GetCreator(), dataSet, nullptr);
    Require(TrackLoaderI::ConvertStatus(status) == status && status != TrackLoaderI::LS_UNKNOWN,
            "status outside the list");
    Require(status != TrackLoaderI::LS_BAD_FORMAT || !loader->GetErrorDesc().empty(),
            "bad format without a reason");
    CheckPoints(*dataSet);
    return status;
}

int FuzzLoadInput(TrackFileType type, const std::string& extension, const uint8_t* data,
                  size_t size)
{
    static std::map<std::string, std::unique_ptr<FuzzFile>> files;
    std::unique_ptr<FuzzFile>& file = files[extension];
    if (!file)
        file = std::make_unique<FuzzFile>(extension);
    file->Write(data, size);
    FuzzLoadAs(type, file->GetPath());
    return 0;
}
