// How well the filters tell errors from good fixes; a table, not a timed benchmark.
//
// Thrown fixes: each ride (the sample rides and two seeded walks, see QualityRides) gets fixes
// thrown off their place (seeded): single fixes by 50 m, 300 m and 15 km; the first and last
// fix of each segment; single fixes thrown 50 m along the way; runs of two and of three, each run
// by one offset; a switch-off jump (the second half 25 km away and 40 minutes later). Each filter
// then runs as its command does: spikes and by value on every segment, local inconsistencies on the
// file; by value once with a speed limit well above the ride's speeds and once with acceleration
// limits (forward 5, braking 10, radial 10 m/s²). A row counts the thrown fixes the filter marked
// (found) and the other fixes it marked (good marked), with how many of these it marks on the
// clean ride too, the good fixes it thinned as a standing receiver's duplicates ("Too close",
// counted apart) and the good fixes marked by reason. Cases with several seeds add up. The
// kind says which targets of program-bench hold for the ride.
//
// Shares: the part of a straight walk at 1.4 m/s with 3 m and 15 m of receiver noise (each
// axis off by up to that much, uniformly and anew at every fix), of a steady ride at 25 km/h
// with 3 m of noise (one fix a second, 10,000 fixes) and of the seeded walks that each
// automatic filter marks.
//
// usage: BrvFilterQualityBench [SAMPLES_FOLDER]   (the build's sample folder by default)
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include "app/document/model/FilterReasons.h"
#include "app/document/model/Track.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/filters/FilterManager.h"
#include "app/filters/tests/SeededTracks.h"
#include "bench/QualityRides.h"
#include "trackbase/TrackTreeAlg.h"

using QualityRides::Ride;
using QualityRides::Throw;

namespace {

constexpr int SHARE_POINTS = 10000;

typedef std::function<void(FilterManager&, TrackTreeHolder&, int file, const Ride&)> FilterRun;

struct QualityFilter
{
    const char* name;
    FilterRun run;
};

std::vector<int> SegmentsOf(TrackTreeHolder& holder, int file)
{
    std::vector<int> segments;
    TrackTreeAlg(holder.GetReader().get()).GetSubsegmentIds(file, segments);
    return segments;
}

void ByValueOnEachSegment(FilterManager& manager, TrackTreeHolder& holder, int file,
                          const std::vector<std::pair<int, double>>& limits)
{
    const auto filter = boost::make_shared<ParameterFilterImpl>();
    for (const auto& limit : limits)
        MakeBasicFilter(filter->GetFilters(), 100 + limit.first, limit.second, limit.first);
    const Filter::PointTest test =
        boost::bind(&ParameterFilterImpl::Test, filter, boost::placeholders::_1);
    for (int segment : SegmentsOf(holder, file))
        manager.FilterPoints(test, holder.GetTrack(segment));
}

const QualityFilter FILTERS[] = {
    {"spikes (32903)",
     [](FilterManager& manager, TrackTreeHolder& holder, int file, const Ride&) {
         for (int segment : SegmentsOf(holder, file))
             manager.FilterSpikes(holder.GetTrack(segment));
     }},
    {"local inconsistencies (32904)",
     [](FilterManager& manager, TrackTreeHolder& holder, int file, const Ride&) {
         manager.FilterLocalInconsistencies(holder.GetTrack(file), 0);
     }},
    {"by value, speed (32902)",
     [](FilterManager& manager, TrackTreeHolder& holder, int file, const Ride& ride) {
         ByValueOnEachSegment(manager, holder, file, {{FilterReason::HIGH_SPEED, ride.speedLimit}});
     }},
    {"by value, accelerations (32902)",
     [](FilterManager& manager, TrackTreeHolder& holder, int file, const Ride&) {
         ByValueOnEachSegment(manager, holder, file,
                              {{FilterReason::HIGH_FORWARD_ACCEL, 5},
                               {FilterReason::HIGH_BRAKE_ACCEL, 10},
                               {FilterReason::HIGH_RADIAL_ACCEL, 10}});
     }},
};

struct Case
{
    const char* name;
    Throw what;
    int seeds;
};

const Case CASES[] = {
    {"singles 50 m", {Throw::SINGLES, 50}, 1},
    {"singles 300 m", {Throw::SINGLES, 300}, 1},
    {"singles 15 km", {Throw::SINGLES, 15000}, 1},
    {"forward 50 m", {Throw::FORWARD, 50}, 2},
    {"first and last 50 m", {Throw::ENDS, 50}, 6},
    {"first and last 15 km", {Throw::ENDS, 15000}, 6},
    {"pairs 50 m", {Throw::PAIRS, 50}, 2},
    {"pairs 300 m", {Throw::PAIRS, 300}, 2},
    {"triples 50 m", {Throw::TRIPLES, 50}, 2},
    {"triples 300 m", {Throw::TRIPLES, 300}, 2},
    {"switch-off jump", {Throw::SWITCH_OFF, 0}, 1},
};

// Each fix's reason after the filter: 0 valid, -1 filtered before it ran.
std::vector<int> RunOnRide(const QualityFilter& filter, const Ride& ride,
                           const QualityRides::Segments& segments)
{
    TrackTreeHolder holder;
    const int file = QualityRides::AddFile(holder, segments);
    if (file < 0)
        return {};
    const boost::shared_ptr<TrackI> track = holder.GetTrack(file);
    std::vector<bool> before(track->GetPointCount());
    TrackPoint point;
    for (int i = 0; i < track->GetPointCount(); ++i)
        before[i] = track->GetPoint(i, point) && point.IsValid();
    FilterManager manager(holder);
    filter.run(manager, holder, file, ride);
    std::vector<int> reasons(before.size());
    for (int i = 0; i < track->GetPointCount(); ++i) {
        track->GetPoint(i, point);
        reasons[i] = !before[i] ? -1 : point.IsValid() ? 0 : point.GetFilterReason() % 1000;
    }
    return reasons;
}

struct Marks
{
    int fixes = 0;
    int thrown = 0;
    int found = 0;
    int good = 0;
    int goodOnClean = 0;
    // Good fixes thinned as a standing receiver's duplicates ("Too close"), not counted as good
    // fixes marked.
    int thinned = 0;
    std::map<int, int> goodByReason;

    void Add(const Marks& other)
    {
        fixes = other.fixes;
        thrown += other.thrown;
        found += other.found;
        good += other.good;
        goodOnClean += other.goodOnClean;
        thinned += other.thinned;
        for (const auto& reason : other.goodByReason)
            goodByReason[reason.first] += reason.second;
    }
};

Marks Judge(const std::vector<int>& reasons, const std::set<int>& thrown,
            const std::vector<int>& clean)
{
    Marks marks;
    marks.fixes = static_cast<int>(reasons.size());
    for (int i = 0; i < marks.fixes; ++i) {
        if (thrown.count(i)) {
            ++marks.thrown;
            marks.found += reasons[i] > 0;
            continue;
        }
        if (reasons[i] <= 0)
            continue;
        if (reasons[i] == FilterReason::TOO_CLOSE) {
            ++marks.thinned;
            continue;
        }
        ++marks.good;
        ++marks.goodByReason[reasons[i]];
        marks.goodOnClean += i < static_cast<int>(clean.size()) && clean[i] > 0;
    }
    return marks;
}

std::string ByReason(const std::map<int, int>& counts)
{
    std::string text;
    for (const auto& count : counts)
        text += (text.empty() ? "" : " ") + std::to_string(count.first) + ":" +
                std::to_string(count.second);
    return text.empty() ? "-" : text;
}

const char* KindName(Ride::Kind kind)
{
    switch (kind) {
        case Ride::RIDE:
            return "ride";
        case Ride::WALK:
            return "walk";
        default:
            return "-";
    }
}

void PrintRow(const QualityFilter& filter, const Ride& ride, const char* name, const Marks& marks,
              bool clean)
{
    const std::string found =
        clean ? "-" : std::to_string(marks.found) + "/" + std::to_string(marks.thrown);
    const std::string onClean = clean ? "-" : std::to_string(marks.goodOnClean);
    std::printf("%-31s | %-22s | %-4s | %-20s | %6d | %7s | %11d | %13s | %7d | %s\n", filter.name,
                ride.name.c_str(), KindName(ride.kind), name, marks.fixes, found.c_str(),
                marks.good, onClean.c_str(), marks.thinned, ByReason(marks.goodByReason).c_str());
}

void PrintThrownTable(const std::vector<Ride>& rides)
{
    std::printf("%-31s | %-22s | %-4s | %-20s | %-6s | %-7s | %-11s | %-13s | %-7s | %s\n",
                "filter", "ride", "kind", "thrown", "fixes", "found", "good marked",
                "of them clean", "thinned", "good marked by reason");
    for (const QualityFilter& filter : FILTERS) {
        for (const Ride& ride : rides) {
            const std::vector<int> clean = RunOnRide(filter, ride, ride.segments);
            PrintRow(filter, ride, "none", Judge(clean, {}, clean), true);
            for (const Case& c : CASES) {
                Marks total;
                for (int seed = 1; seed <= c.seeds; ++seed) {
                    const QualityRides::Thrown thrown =
                        QualityRides::Apply(ride.segments, c.what, 50 + seed);
                    total.Add(Judge(RunOnRide(filter, ride, thrown.segments), thrown.fixes, clean));
                }
                PrintRow(filter, ride, c.name, total, false);
            }
        }
    }
}

// Eastwards at a steady speed, one fix a second, each axis off by up to noise metres.
std::vector<TrackPoint> NoisyLine(double metresPerSecond, double noise, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> off(-noise, noise);
    const double cosLat = std::cos(48.1 * M_PI / 180);
    std::vector<TrackPoint> points;
    for (int i = 0; i < SHARE_POINTS; ++i) {
        const double east = i * metresPerSecond + off(random);
        const double north = off(random);
        points.push_back(SeededTracks::At(11.5 + east / SeededTracks::METRES_PER_DEGREE / cosLat,
                                          48.1 + north / SeededTracks::METRES_PER_DEGREE, i + 1));
    }
    return points;
}

double ShareMarked(const std::vector<TrackPoint>& points,
                   const std::function<void(FilterManager&, const boost::shared_ptr<TrackI>&)>& run)
{
    auto data = boost::make_shared<TrackData>();
    data->points = points;
    const auto track = boost::make_shared<Track>(data, -1, -1);
    TrackTreeHolder holder;
    FilterManager manager(holder);
    run(manager, track);
    return 100.0 * (points.size() - track->GetNav().GetValidCount()) / points.size();
}

void PrintShareRow(const std::string& name, const std::vector<TrackPoint>& points)
{
    const double spikes = ShareMarked(
        points, [](FilterManager& m, const boost::shared_ptr<TrackI>& t) { m.FilterSpikes(t); });
    const double local =
        ShareMarked(points, [](FilterManager& m, const boost::shared_ptr<TrackI>& t) {
            m.FilterLocalInconsistencies(t, 0);
        });
    const double stops = ShareMarked(
        points, [](FilterManager& m, const boost::shared_ptr<TrackI>& t) { m.ScoreStops(t); });
    std::printf("%-34s | %-7s | %13.1f%% | %21.1f%% | %.1f%%\n", name.c_str(), "share", spikes,
                local, stops);
}

void PrintShareTable(const std::vector<Ride>& rides)
{
    struct Way
    {
        const char* name;
        double metresPerSecond, noise;
    };
    const Way ways[] = {{"straight walk 1.4 m/s, 3 m noise", 1.4, 3},
                        {"straight walk 1.4 m/s, 15 m noise", 1.4, 15},
                        {"steady ride 25 km/h, 3 m noise", 25 / 3.6, 3}};
    std::printf("\n%-34s | %-7s | %-14s | %-22s | %s\n", "track", "marked", "spikes (32903)",
                "local inconsistencies", "stops (32905)");
    for (const Way& way : ways)
        PrintShareRow(way.name, NoisyLine(way.metresPerSecond, way.noise, 7));
    for (const Ride& ride : rides) {
        if (ride.kind == Ride::WALK && ride.segments.size() == 1)
            PrintShareRow(ride.name, ride.segments.front());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string samples = argc > 1 ? argv[1] : BRV_SAMPLES_DIR;
    const std::vector<Ride> rides = QualityRides::All(samples);
    PrintThrownTable(rides);
    PrintShareTable(rides);
    return 0;
}
