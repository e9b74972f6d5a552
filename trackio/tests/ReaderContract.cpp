/*
 * Loads one file through the LoadManager and checks the outcome against the contract of the
 * readers. LoadAsPicked looks at the type, then the status, then the reason, and only if these
 * hold does CheckPoints walk the tracks and test their points with IsSound. The first breach found
 * is put into words and ends the checking, so the point count may then be incomplete.
 */
#include "ReaderContract.h"

#include <cmath>
#include <sstream>

#include <boost/make_shared.hpp>

#include "core/Calendar.h"
#include "core/GeoPosition.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/LoadManager.h"

namespace {

bool IsSound(const TrackPoint& point)
{
    Calendar::Date date;
    // The height must be finite even for a point without elevation, so a reader may not leave a
    // NaN there.
    return IsOnEarth(point.position.y, point.position.x) && std::isfinite(point.position.z) &&
           Calendar::DateFromSeconds(point.time.GetAbsSeconds(), date);
}

std::string Describe(const TrackPoint& point)
{
    std::ostringstream text;
    text << "point " << point.position.y << ", " << point.position.x << ", " << point.position.z
         << " at " << point.time.GetAbsSeconds() << " s";
    return text.str();
}

// Counts the points and names the first that breaks the contract.
void CheckPoints(const TrackDataSetImpl& dataSet, ContractedLoad& load)
{
    for (const auto& entry : dataSet.GetAll()) {
        if (!entry.second) {
            load.breach = "empty track in the data set";
            return;
        }
        for (const TrackPoint& point : entry.second->points) {
            // Counted before the check, so the offending point is included: a breach at the third
            // point gives 3.
            ++load.points;
            if (!IsSound(point)) {
                load.breach = Describe(point);
                return;
            }
        }
    }
}

}  // namespace

ContractedLoad LoadAsPicked(const LoadManager& manager, TrackFileType type,
                            const std::wstring& path)
{
    ContractedLoad load;
    TrackTree tree;
    auto dataSet = boost::make_shared<TrackDataSetImpl>();
    const LoadManager::Loaded loaded = manager.Load(path, type, tree.GetCreator(), dataSet);
    load.status = loaded.status;
    if (loaded.type != TFT_UNKNOWN && !manager.GetTrackLoader(loaded.type)) {
        load.breach = "no reader for type " + std::to_string(loaded.type);
        return load;
    }
    // ConvertStatus returns a listed status unchanged and turns others into LS_UNKNOWN, so a stray
    // 12 differs from its conversion. LS_UNKNOWN converts to itself and needs the second test.
    if (TrackLoaderI::ConvertStatus(load.status) != load.status ||
        load.status == TrackLoaderI::LS_UNKNOWN) {
        load.breach = "status outside the list";
        return load;
    }
    if ((load.status == TrackLoaderI::LS_BAD_FORMAT || load.status == TrackLoaderI::LS_NO_TRACK ||
         load.status == TrackLoaderI::LS_CUT_OFF) &&
        loaded.reason.empty()) {
        load.breach = "refused or cut off without a reason";
        return load;
    }
    CheckPoints(*dataSet, load);
    // An earlier breach, such as an empty track, is kept rather than overwritten.
    if (load.status == TrackLoaderI::LS_CUT_OFF && load.points == 0 && load.breach.empty())
        load.breach = "cut off without a point before the cut";
    return load;
}
