// How well the automatic filters tell errors from good points; a table, not a timed benchmark.
//
// Spikes: each sample ride (and nmea.gpx, a receiver standing still) is opened into a document,
// single points are thrown off their place (seeded, at least five points apart, never a
// segment's first or last two) by 50 m, 300 m or 15 km towards a random bearing, and each
// filter that hunts spikes runs as its command does: spikes on every segment, local
// inconsistencies on the file. A row counts the thrown points it marked, the other points it
// marked (good points; a sample may have errors of its own, which its row without thrown
// points shows) and, of those, the ones next to a thrown point, with how many of these the
// filter marks on the sample without thrown points too.
//
// Shares: the part of a straight walk at 1.4 m/s with 3 m and 15 m of receiver noise (each
// axis off by up to that much, uniformly and anew at every fix), and of a steady ride at
// 25 km/h with 3 m of noise, that each automatic filter marks; one fix a second, 10,000 fixes.
//
// usage: BrvFilterQualityBench [SAMPLES_FOLDER]   (the build's sample folder by default)
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "app/document/model/Track.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/filters/FilterManager.h"
#include "app/filters/tests/SeededTracks.h"
#include "core/String.h"
#include "trackio/LoadManager.h"

namespace {

const char* const RIDES[] = {"wahoo-element-bolt.gpx", "mtk_logger.gpx", "nmea.gpx"};
constexpr int SPIKES_PER_RIDE = 14;
constexpr double SPIKE_METRES[] = {50, 300, 15000};
constexpr int MIN_SPIKE_GAP = 5;
constexpr int SHARE_POINTS = 10000;

typedef std::function<void(FilterManager&, TrackTreeHolder&, int file)> FilterRun;

struct Filter
{
    const char* name;
    FilterRun run;
};

void SpikesOnEachSegment(FilterManager& manager, TrackTreeHolder& holder, int file)
{
    std::vector<int> segments;
    TrackTreeAlg(holder.GetReader().get()).GetSubsegmentIds(file, segments);
    for (int segment : segments)
        manager.FilterSpikes(holder.GetTrack(segment));
}

void LocalOnTheFile(FilterManager& manager, TrackTreeHolder& holder, int file)
{
    manager.FilterLocalInconsistencies(holder.GetTrack(file), 0);
}

const Filter SPIKE_HUNTERS[] = {{"spikes (32903)", SpikesOnEachSegment},
                                {"local inconsistencies (32904)", LocalOnTheFile}};

// The sample opened into the holder, as a file; its id, or -1.
int OpenSample(TrackTreeHolder& holder, const std::string& path)
{
    LoadManager manager;
    TrackFileType type = TFT_UNKNOWN;
    const std::wstring widePath = String::Utf8ToWide(path);
    if (manager.Verify(widePath, type) != TrackLoaderI::LS_OK)
        return -1;
    TrackLoaderI* loader = manager.GetTrackLoader(type);
    TrackTree tree;
    auto data = boost::make_shared<TrackDataSetImpl>();
    if (!loader ||
        loader->OpenTrack(widePath, tree.GetCreator(), data,
                          boost::shared_ptr<OperationProgressI>()) != TrackLoaderI::LS_OK)
        return -1;
    const std::vector<int> ids = holder.AddFile(*tree.GetReader(), *data);
    return ids.empty() ? -1 : ids.front();
}

std::vector<bool> Validity(const TrackI& track)
{
    std::vector<bool> valid(track.GetPointCount());
    TrackPoint point;
    for (int i = 0; i < track.GetPointCount(); ++i)
        valid[i] = track.GetPoint(i, point) && point.IsValid();
    return valid;
}

// Throws points of the file's segments off their place; their indexes in the file.
std::set<int> ThrowSpikes(TrackTreeHolder& holder, int file, double metres, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> bearing(0, 2 * M_PI);
    std::vector<int> segments;
    TrackTreeAlg(holder.GetReader().get()).GetSubsegmentIds(file, segments);
    std::vector<std::pair<int, int>> places;  // segment, index
    for (int segment : segments) {
        for (int i = 2; i + 2 < holder.GetTrack(segment)->GetPointCount(); ++i)
            places.emplace_back(segment, i);
    }
    std::set<int> thrown;
    for (int tries = 0;
         tries < 1000 && static_cast<int>(thrown.size()) < SPIKES_PER_RIDE && !places.empty();
         ++tries) {
        const auto& place =
            places[std::uniform_int_distribution<size_t>(0, places.size() - 1)(random)];
        const int at = holder.ConvertPointIndex(file, place.first, place.second).second;
        const auto near = thrown.lower_bound(at - MIN_SPIKE_GAP);
        if (near != thrown.end() && *near <= at + MIN_SPIKE_GAP)
            continue;
        TrackPoint& point =
            holder.GetTrack(place.first)->GetTrackDataI().GetTrackPoint(place.second);
        const double angle = bearing(random);
        const double cosLat = std::cos(point.position.y * M_PI / 180);
        point.position.x += metres * std::sin(angle) / SeededTracks::METRES_PER_DEGREE / cosLat;
        point.position.y += metres * std::cos(angle) / SeededTracks::METRES_PER_DEGREE;
        thrown.insert(at);
    }
    for (int segment : segments)
        holder.GetTrack(segment)->Update(true);
    holder.RelinkFiles({file}, false);
    return thrown;
}

struct Marks
{
    int points = 0;
    int found = 0;
    int good = 0;
    int goodNextToSpike = 0;
    // Of those, the ones the same filter marks on the ride without thrown points.
    int nextToSpikeAnyway = 0;
};

// The file's validity before and after one filter over one ride with spikes of that size
// thrown in (none for metres 0); the points thrown.
struct Outcome
{
    std::vector<bool> before, after;
    std::set<int> thrown;
};

Outcome RunOnRide(const std::string& path, const Filter& filter, double metres, unsigned seed)
{
    Outcome outcome;
    TrackTreeHolder holder;
    const int file = OpenSample(holder, path);
    if (file < 0)
        return outcome;
    if (metres > 0)
        outcome.thrown = ThrowSpikes(holder, file, metres, seed);
    outcome.before = Validity(*holder.GetTrack(file));
    FilterManager manager(holder);
    filter.run(manager, holder, file);
    outcome.after = Validity(*holder.GetTrack(file));
    return outcome;
}

bool Marked(const Outcome& outcome, int i)
{
    return i >= 0 && i < static_cast<int>(outcome.after.size()) && outcome.before[i] &&
           !outcome.after[i];
}

Marks Judge(const Outcome& spiked, const Outcome& clean)
{
    Marks marks;
    marks.points = static_cast<int>(spiked.before.size());
    for (int i = 0; i < marks.points; ++i) {
        if (!Marked(spiked, i))
            continue;
        if (spiked.thrown.count(i)) {
            ++marks.found;
            continue;
        }
        ++marks.good;
        if (spiked.thrown.count(i - 1) + spiked.thrown.count(i + 1) == 0)
            continue;
        ++marks.goodNextToSpike;
        marks.nextToSpikeAnyway += Marked(clean, i);
    }
    return marks;
}

std::string SpikeSize(double metres)
{
    return metres >= 1000 ? std::to_string(static_cast<int>(metres / 1000)) + " km"
                          : std::to_string(static_cast<int>(metres)) + " m";
}

void PrintSpikeTable(const std::string& samples)
{
    std::printf("%-29s | %-22s | %-6s | %-10s | %-6s | %-11s | %s\n", "filter", "sample", "points",
                "spikes", "found", "good marked",
                "good next to a spike (marked without spikes too)");
    for (const Filter& filter : SPIKE_HUNTERS) {
        for (const char* ride : RIDES) {
            const std::string path = samples + "/" + ride;
            const Outcome clean = RunOnRide(path, filter, 0, 0);
            const Marks none = Judge(clean, clean);
            std::printf("%-29s | %-22s | %6d | %-10s | %6s | %11d | -\n", filter.name, ride,
                        none.points, "none", "-", none.good);
            for (double metres : SPIKE_METRES) {
                const Marks marks = Judge(RunOnRide(path, filter, metres, 51), clean);
                const std::string spikes =
                    std::to_string(SPIKES_PER_RIDE) + " x " + SpikeSize(metres);
                std::printf("%-29s | %-22s | %6d | %-10s | %2d/%-3d | %11d | %d (%d)\n",
                            filter.name, ride, marks.points, spikes.c_str(), marks.found,
                            SPIKES_PER_RIDE, marks.good, marks.goodNextToSpike,
                            marks.nextToSpikeAnyway);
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

void PrintShareTable()
{
    struct Way
    {
        const char* name;
        double metresPerSecond, noise;
    };
    const Way ways[] = {{"straight walk 1.4 m/s, 3 m noise", 1.4, 3},
                        {"straight walk 1.4 m/s, 15 m noise", 1.4, 15},
                        {"steady ride 25 km/h, 3 m noise", 25 / 3.6, 3}};
    std::printf("\n%-34s | %-7s | %-14s | %-22s | %s\n", "track (10,000 fixes, 1 s)", "marked",
                "spikes (32903)", "local inconsistencies", "stops (32905)");
    for (const Way& way : ways) {
        const std::vector<TrackPoint> points = NoisyLine(way.metresPerSecond, way.noise, 7);
        const double spikes = ShareMarked(
            points,
            [](FilterManager& m, const boost::shared_ptr<TrackI>& t) { m.FilterSpikes(t); });
        const double local =
            ShareMarked(points, [](FilterManager& m, const boost::shared_ptr<TrackI>& t) {
                m.FilterLocalInconsistencies(t, 0);
            });
        const double stops = ShareMarked(
            points, [](FilterManager& m, const boost::shared_ptr<TrackI>& t) { m.ScoreStops(t); });
        std::printf("%-34s | %-7s | %13.1f%% | %21.1f%% | %.1f%%\n", way.name, "share", spikes,
                    local, stops);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string samples = argc > 1 ? argv[1] : BRV_SAMPLES_DIR;
    PrintSpikeTable(samples);
    PrintShareTable();
    return 0;
}
