/*
 * Builds a set of rides, from sample files and from seeded walks, and displaces chosen fixes in
 * copies of them. Apply copies a ride's segments, seeds one random engine and hands both to the
 * helper for the kind of throw, which moves points in place and, except for a switch-off, notes
 * their indexes. Those indexes count through the segments laid end to end, so no helper adds,
 * drops or reorders points. AddFile then puts such segments, in the same order, into the document
 * as a file.
 */
#include "bench/QualityRides.h"

#include <cmath>
#include <random>

#include <boost/make_shared.hpp>

#include "app/document/tree/TrackTreeHolder.h"
#include "app/filters/tests/SeededWalks.h"
#include "core/String.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackbase/TrackTreeAlg.h"
#include "trackio/LoadManager.h"

namespace QualityRides {

namespace {

// Upper bounds on runs, not on fixes: 14 singles, 7 x 2 = 14 fixes in pairs, 5 x 3 = 15 in
// triples. A ride with too little room gets fewer.
constexpr int SINGLES = 14;
constexpr int PAIRS = 7;
constexpr int TRIPLES = 5;
// Thrown runs lie at least this many fixes apart, and never among a segment's first or last two.
constexpr int MIN_GAP = 5;
// Counted in valid fixes, so a segment of twelve with three filtered ones has nine and keeps its
// ends.
constexpr int MIN_ENDS_SEGMENT = 10;
constexpr double SWITCH_OFF_METRES = 25000;
constexpr double SWITCH_OFF_SECONDS = 40 * 60;

// The segments of a sample as the loader reads them; none when it does not open.
Segments LoadSample(const std::string& path)
{
    TrackTree tree;
    auto data = boost::make_shared<TrackDataSetImpl>();
    if (LoadManager().Load(String::Utf8ToWide(path), TFT_UNKNOWN, tree.GetCreator(), data).status !=
        TrackLoaderI::LS_OK)
        return {};
    std::vector<int> files, ids;
    tree.GetReader()->GetIds(TrackTreeElemI::FILE, files);
    TrackTreeAlg(tree.GetReader().get()).GetSubsegmentIds(files, ids);
    Segments segments;
    for (int id : ids) {
        // An id without point data is passed over, so the result can hold fewer segments than
        // there are ids.
        if (const boost::shared_ptr<TrackData> points = data->Get(id))
            segments.push_back(points->points);
    }
    return segments;
}

Segments Walk(unsigned seed, double secondsPerFix, int count)
{
    SeededWalks::Options options;
    options.secondsPerFix = secondsPerFix;
    options.count = count;
    return {SeededWalks::Walk(seed, options)};
}

// The bearing is in radians clockwise from north: 0 changes only the latitude, pi/2 only the
// longitude. A degree of longitude shrinks with the cosine of the latitude, so at 60 degrees north
// the same metres take twice as many degrees eastward as northward.
void Move(TrackPoint& point, double metres, double bearing)
{
    const double cosLat = std::cos(point.position.y * M_PI / 180);
    point.position.x += metres * std::sin(bearing) / SeededTracks::METRES_PER_DEGREE / cosLat;
    point.position.y += metres * std::cos(bearing) / SeededTracks::METRES_PER_DEGREE;
}

// Whether the fixes from first on, count of them, came from the file valid: a fix the loader
// filtered is no fix to throw.
bool AllValid(const std::vector<TrackPoint>& points, int first, int count)
{
    for (int k = first; k < first + count; ++k) {
        if (!points[k].IsValid())
            return false;
    }
    return true;
}

// Where each segment starts in the file.
std::vector<int> Starts(const Segments& segments)
{
    // Segments of 3, 4 and 2 fixes start at 0, 3 and 7.
    std::vector<int> starts;
    int first = 0;
    for (const auto& points : segments) {
        starts.push_back(first);
        first += static_cast<int>(points.size());
    }
    return starts;
}

// The bearing of the way from the fix before i to the fix after it.
double WayAt(const std::vector<TrackPoint>& points, int i)
{
    const TrackPoint& from = points[i - 1];
    const TrackPoint& to = points[i + 1];
    const double cosLat = std::cos(from.position.y * M_PI / 180);
    return std::atan2((to.position.x - from.position.x) * cosLat, to.position.y - from.position.y);
}

// Throws runs of `length` fixes, each run by one offset, at random places; along the way there
// when forward.
void ThrowRuns(Thrown& thrown, int runs, int length, double metres, std::mt19937& random,
               bool forward = false)
{
    std::uniform_real_distribution<double> bearing(0, 2 * M_PI);
    const std::vector<int> starts = Starts(thrown.segments);
    std::vector<std::pair<size_t, int>> places;  // segment, first index of the run
    for (size_t s = 0; s < thrown.segments.size(); ++s) {
        const std::vector<TrackPoint>& points = thrown.segments[s];
        // The bounds keep two fixes free on either side of the run: with length 1, a segment of
        // five offers only index 2 and a shorter one nothing.
        for (int i = 2; i + length + 2 <= static_cast<int>(points.size()); ++i) {
            if (AllValid(points, i, length))
                places.emplace_back(s, i);
        }
    }
    int made = 0;
    // Places are drawn with replacement and may be refused, so the tries are capped; otherwise a
    // ride too short for the runs would loop forever. The test for empty places also keeps the
    // size - 1 below from wrapping around.
    for (int tries = 0; tries < 1000 && made < runs && !places.empty(); ++tries) {
        const auto& place =
            places[std::uniform_int_distribution<size_t>(0, places.size() - 1)(random)];
        const int at = starts[place.first] + place.second;
        // The first thrown fix not before the gap decides. A pair at 100 and 101 is refused if
        // anything from 95 to 106 is already thrown. File indexes make this hold across segment
        // borders too.
        const auto near = thrown.fixes.lower_bound(at - MIN_GAP);
        if (near != thrown.fixes.end() && *near <= at + length - 1 + MIN_GAP)
            continue;
        // Drawn even when forward does not use it, so that both variants consume the same random
        // numbers and, for one seed and ride, throw the same fixes.
        const double randomAngle = bearing(random);
        const double angle =
            forward ? WayAt(thrown.segments[place.first], place.second) : randomAngle;
        // The angle was taken before this loop, while the fixes around the run were still in
        // place; one angle for the whole run keeps its shape.
        for (int k = 0; k < length; ++k) {
            Move(thrown.segments[place.first][place.second + k], metres, angle);
            thrown.fixes.insert(at + k);
        }
        ++made;
    }
}

void ThrowEnds(Thrown& thrown, double metres, std::mt19937& random)
{
    std::uniform_real_distribution<double> bearing(0, 2 * M_PI);
    const std::vector<int> starts = Starts(thrown.segments);
    for (size_t s = 0; s < thrown.segments.size(); ++s) {
        std::vector<TrackPoint>& points = thrown.segments[s];
        std::vector<int> valid;
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            if (points[i].IsValid())
                valid.push_back(i);
        }
        if (static_cast<int>(valid.size()) < MIN_ENDS_SEGMENT)
            continue;
        // Each end gets a bearing of its own. These are the outermost valid fixes, which need not
        // be the segment's first and last points.
        for (int i : {valid.front(), valid.back()}) {
            Move(points[i], metres, bearing(random));
            thrown.fixes.insert(starts[s] + i);
        }
    }
}

// Leaves thrown.fixes empty: the later half moves as one block, by one angle, and filtered fixes
// move with it.
void SwitchOff(Thrown& thrown, std::mt19937& random)
{
    const double angle = std::uniform_real_distribution<double>(0, 2 * M_PI)(random);
    int total = 0;
    for (const auto& points : thrown.segments)
        total += static_cast<int>(points.size());
    int index = 0;
    for (auto& points : thrown.segments) {
        for (TrackPoint& point : points) {
            // The index runs on across segments and must advance for skipped points too. Of 3000
            // fixes, 0 to 1499 stay and 1500 onward move.
            if (index++ < total / 2)
                continue;
            Move(point, SWITCH_OFF_METRES, angle);
            // A fix without a time stays without one.
            if (!point.time.IsNull())
                point.time += TimeSpan::FromSeconds(SWITCH_OFF_SECONDS);
        }
    }
}

}  // namespace

std::vector<Ride> All(const std::string& samplesFolder)
{
    std::vector<Ride> rides;
    const struct
    {
        const char* name;
        double speedLimit;
        Ride::Kind kind;
    } samples[] = {{"wahoo-element-bolt.gpx", 50, Ride::RIDE},
                   {"mtk_logger.gpx", 60, Ride::NO_TARGETS},
                   {"nmea.gpx", 15, Ride::NO_TARGETS}};
    for (const auto& sample : samples) {
        Segments segments = LoadSample(samplesFolder + "/" + sample.name);
        if (!segments.empty())
            rides.push_back({sample.name, std::move(segments), sample.speedLimit, sample.kind});
    }
    // Fixed seeds, so the walks do not vary from one call to the next.
    rides.push_back({"walk 1 s (seeded)", Walk(59, 1, 3000), 15, Ride::WALK});
    rides.push_back({"walk 5 s (seeded)", Walk(95, 5, 1500), 15, Ride::WALK});
    return rides;
}

Thrown Apply(const Segments& segments, const Throw& what, unsigned seed)
{
    // Works on a copy, so one ride can serve many throws. NONE returns that copy unchanged, and
    // SWITCH_OFF ignores what.metres.
    Thrown thrown{segments, {}};
    // The engine's sequence is fixed by the standard but the distributions' results are not, so
    // another standard library may pick other places for the same seed.
    std::mt19937 random(seed);
    switch (what.kind) {
        case Throw::SINGLES:
            ThrowRuns(thrown, SINGLES, 1, what.metres, random);
            break;
        case Throw::FORWARD:
            ThrowRuns(thrown, SINGLES, 1, what.metres, random, true);
            break;
        case Throw::ENDS:
            ThrowEnds(thrown, what.metres, random);
            break;
        case Throw::PAIRS:
            ThrowRuns(thrown, PAIRS, 2, what.metres, random);
            break;
        case Throw::TRIPLES:
            ThrowRuns(thrown, TRIPLES, 3, what.metres, random);
            break;
        case Throw::SWITCH_OFF:
            SwitchOff(thrown, random);
            break;
        case Throw::NONE:
            break;
    }
    return thrown;
}

int AddFile(TrackTreeHolder& holder, const Segments& segments)
{
    TrackTree tree;
    auto data = boost::make_shared<TrackDataSetImpl>();
    const boost::shared_ptr<TrackTreeCreatorI> creator = tree.GetCreator();
    const int file = creator->AddFile(TrackInfo::WholeFile());
    for (const auto& points : segments) {
        const int segment = creator->AddSegment(TrackInfo::Segment(), file, -1);
        auto track = boost::make_shared<TrackData>();
        track->points = points;
        data->Add(segment, track);
    }
    const std::vector<int> ids = holder.AddFile(*tree.GetReader(), *data);
    // The id in the temporary tree is no use to the caller; the one returned is looked up among
    // the ids the holder reports.
    for (int id : ids) {
        if (holder.GetReader()->IsFile(id))
            return id;
    }
    return -1;
}

}  // namespace QualityRides
