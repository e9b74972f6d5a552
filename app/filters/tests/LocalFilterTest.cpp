// The local-inconsistency filter as a whole: what every run must keep to, on seeded tracks,
// on sets that once broke it, and on the real samples.
#include <gtest/gtest.h>

#include "app/document/model/FilterReasons.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/filters/FilterManager.h"
#include "app/filters/LocalInconsistencyFilter.h"
#include "app/filters/tests/FilterTestPoints.h"

using namespace FilterTestPoints;

namespace {

struct Status
{
    bool valid;
    int reason;
    int penalty;
};

std::vector<Status> Statuses(const TrackI& track)
{
    std::vector<Status> statuses;
    TrackPoint point;
    for (int i = 0; i < track.GetPointCount(); ++i) {
        track.GetPoint(i, point);
        statuses.push_back({point.IsValid(), point.GetFilterReason(), point.GetPenalty()});
    }
    return statuses;
}

bool IsLocalReason(int reason)
{
    switch (reason) {
        case FilterReason::HIGH_ACCELERATION:
        case FilterReason::HIGH_BRAKE_ACCEL:
        case FilterReason::HIGH_FORWARD_ACCEL:
        case FilterReason::HIGH_RADIAL_ACCEL:
        case FilterReason::HIGH_SPEED:
        case FilterReason::TOO_CLOSE:
            return true;
        default: {
            const int code = reason % 1000;
            const int score = reason / 1000;
            return (code == FilterReason::LOCAL_INCONSISTENCY ||
                    code == FilterReason::VERY_LOCAL_INCONSISTENCY) &&
                   score >= 200 && score <= 1000;
        }
    }
}

// Points filtered before keep their reason; points filtered now carry a reason of the filter;
// penalties stay within the scores. Returns how many points were filtered now.
int ExpectFilterKept(const std::vector<Status>& before, const std::vector<Status>& after,
                     bool (*isNewReason)(int), const std::string& name)
{
    EXPECT_EQ(before.size(), after.size()) << name;
    int filtered = 0;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        EXPECT_LE(after[i].penalty, 1000) << name << " point " << i;
        if (!before[i].valid) {
            EXPECT_FALSE(after[i].valid) << name << " point " << i;
            EXPECT_EQ(after[i].reason, before[i].reason) << name << " point " << i;
        } else if (!after[i].valid) {
            ++filtered;
            EXPECT_TRUE(isNewReason(after[i].reason))
                << name << " point " << i << " reason " << after[i].reason;
        }
    }
    return filtered;
}

// The track's lists and values are those a fresh track makes of its points.
void ExpectCalculated(const Track& track, const std::string& name)
{
    const Track fresh(boost::make_shared<TrackData>(track.GetTrackData()), -1, -1);
    EXPECT_EQ(track.GetNav().GetValidCount(), fresh.GetNav().GetValidCount()) << name;
    EXPECT_EQ(track.GetCalcData().GetLength(), fresh.GetCalcData().GetLength()) << name;
    EXPECT_EQ(track.GetCalcData().GetMaxSpeed(), fresh.GetCalcData().GetMaxSpeed()) << name;
}

bool IsSpikeReason(int reason)
{
    return reason == FilterReason::SPIKE || reason == FilterReason::SPIKE_LONG;
}

class LocalFilterTest : public ::testing::Test
{
protected:
    void Filter(const boost::shared_ptr<TrackI>& track)
    {
        FilterManager(m_holder).FilterLocalInconsistencies(track, 0);
    }

    TrackTreeHolder m_holder;
};

// One file of segments with these points.
boost::shared_ptr<DocumentFixtures::SourceFile> FileOf(
    const std::vector<std::vector<TrackPoint>>& segments)
{
    auto source = boost::make_shared<DocumentFixtures::SourceFile>();
    const boost::shared_ptr<TrackTreeCreatorI> creator = source->tree.GetCreator();
    source->file = creator->AddFile(TrackInfo::WholeFile());
    for (const std::vector<TrackPoint>& points : segments) {
        const int segment = creator->AddSegment(TrackInfo::Segment(), source->file, -1);
        source->segments.push_back(segment);
        source->data->Add(segment, TrackMaker::Data(points));
    }
    return source;
}

}  // namespace

TEST_F(LocalFilterTest, SeededTracksOfEverySizeKeepTheRules)
{
    std::mt19937 random(7);
    std::bernoulli_distribution filteredBefore(0.1);
    for (int size : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 16, 25, 60, 200, 1000}) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            std::vector<TrackPoint> points = SeededTracks::Walk(seed * 1000 + size, size);
            for (TrackPoint& point : points) {
                if (filteredBefore(random))
                    point.SetFilterReason(FilterReason::REMOVED_BY_USER);
            }
            const auto track = boost::make_shared<CountingTrack>(points);
            const int valid = track->GetNav().GetValidCount();
            const std::vector<Status> before = Statuses(*track);
            Filter(track);
            const std::vector<Status> after = Statuses(*track);
            const std::string name =
                "size " + std::to_string(size) + " seed " + std::to_string(seed);
            const int filtered = ExpectFilterKept(before, after, IsLocalReason, name);
            EXPECT_EQ(track->GetNav().GetValidCount(), valid - filtered) << name;
            ExpectCalculated(*track, name);
            if (valid >= 5)
                continue;
            for (const Status& status : after) {
                EXPECT_LT(status.reason % 1000, FilterReason::FIRST_SCORED) << name;
                EXPECT_EQ(status.penalty, 0) << name;
            }
        }
    }
}

namespace {

// A seeded walk with spikes whose fixes drop out for 3 to 20 s here and there, so that gaps
// are filled, and which stands still with jitter for a minute, so that records are thinned.
std::vector<PointRecord> RecordsWithGapsAndAStop(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::bernoulli_distribution dropOut(0.02);
    std::uniform_int_distribution<int> dropped(3, 20);
    std::vector<PointRecord> records;
    const std::vector<TrackPoint> walk = SeededTracks::Walk(seed, count);
    for (int i = 0; i < count; ++i) {
        if (dropOut(random))
            i += dropped(random);
        if (i >= count)
            break;
        PointRecord record;
        record.position = GeoVector(walk[i].position.x, walk[i].position.y);
        record.time = walk[i].time;
        record.index = i;
        if (i > count / 2 && i < count / 2 + 60)
            record.position = records.back().position + GeoVector(1e-6 * (i % 3), 0);
        records.push_back(record);
    }
    return records;
}

LocalFilterSet RunFilter(const std::vector<PointRecord>& records, bool incremental, int tolerance)
{
    LocalFilterSet set = SetOf(records);
    set.passes.incremental = incremental;
    LocalInconsistencyFilter(set).Run(tolerance);
    return set;
}

}  // namespace

// Scores kept from pass to pass, and records put back as they were after gap filling, must
// give what looking at every record in every pass gives.
TEST_F(LocalFilterTest, PassesThatKeepScoresRemoveWhatFullPassesRemove)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const std::vector<PointRecord> records = RecordsWithGapsAndAStop(seed, 3000 * seed);
        for (int tolerance : {0, 50}) {
            const LocalFilterSet kept = RunFilter(records, true, tolerance);
            const LocalFilterSet full = RunFilter(records, false, tolerance);
            const std::string name =
                "seed " + std::to_string(seed) + " tolerance " + std::to_string(tolerance);
            EXPECT_GT(full.removed.size(), 0u) << name;
            EXPECT_EQ(kept.removed, full.removed) << name;
            ASSERT_EQ(kept.records.size(), full.records.size()) << name;
            for (size_t k = 0; k < full.records.size(); ++k) {
                EXPECT_EQ(kept.records[k].index, full.records[k].index) << name << " " << k;
                EXPECT_EQ(kept.records[k].score, full.records[k].score) << name << " " << k;
            }
        }
    }
}

TEST_F(LocalFilterTest, StraightEvenLineIsLeftUntouched)
{
    const auto track = boost::make_shared<CountingTrack>(Line(300));
    Filter(track);
    for (const Status& status : Statuses(*track)) {
        EXPECT_TRUE(status.valid);
        EXPECT_EQ(status.reason, 0);
        EXPECT_EQ(status.penalty, 0);
    }
    EXPECT_EQ(track->updates, 0);
}

TEST_F(LocalFilterTest, WholeSecondsOfACoarseLoggerAreLeftUntouched)
{
    // Eastwards at 1.5 m/s, two fixes in every second.
    std::vector<TrackPoint> points;
    for (int i = 0; i < 60; ++i)
        points.push_back(Metres(i * 0.75, 0, 1 + i / 2));
    const auto track = boost::make_shared<CountingTrack>(points);
    Filter(track);
    EXPECT_EQ(track->GetNav().GetValidCount(), 60);
    EXPECT_EQ(track->updates, 0);
}

TEST_F(LocalFilterTest, LateralOutlierIsTheOnlyPointFiltered)
{
    // 50 m every 10 s, so that the outlier asks for no impossible acceleration: only the
    // scoring can tell it.
    std::vector<TrackPoint> points = Line(300, 50, 10);
    points[150] = Metres(150 * 50, 200, 1510);
    const auto track = boost::make_shared<CountingTrack>(points);
    Filter(track);
    const std::vector<Status> after = Statuses(*track);
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].valid, i != 150) << i << " reason " << after[i].reason;
    EXPECT_TRUE(IsLocalReason(after[150].reason)) << after[150].reason;
    ExpectCalculated(*track, "lateral outlier");
}

TEST_F(LocalFilterTest, TooFastFromStartToEnd)
{
    // 1 km a second: only the third stays, the others leave as too fast.
    const auto track = boost::make_shared<CountingTrack>(std::vector<TrackPoint>{
        Metres(0, 0, 1), Metres(1000, 0, 2), Metres(2000, 0, 3), Metres(3000, 0, 4)});
    Filter(track);
    const std::vector<Status> after = Statuses(*track);
    for (int i : {0, 1, 3}) {
        EXPECT_FALSE(after[i].valid) << i;
        EXPECT_EQ(after[i].reason, FilterReason::HIGH_SPEED) << i;
    }
    EXPECT_TRUE(after[2].valid);
}

// A file's segments seen as one sequence may meet at one time or overlap: equal times give
// infinite speeds and predictions that are no numbers, which must neither crash nor score.
TEST_F(LocalFilterTest, FileWhoseSegmentsMeetOrOverlapInTime)
{
    struct Seam
    {
        double east;     // where the second segment starts
        double overlap;  // seconds before the first segment's last time
    };
    for (const Seam seam : {Seam{395, 0}, Seam{400, 0}, Seam{400, 10}}) {
        std::vector<TrackPoint> first = Line(80);
        std::vector<TrackPoint> second;
        for (int i = 0; i < 80; ++i)
            second.push_back(Metres(seam.east + i * 5, 0, 80 - seam.overlap + i));
        second[40] = Metres(seam.east + 40 * 5, 2000, 80 - seam.overlap + 40);
        const auto source = FileOf({first, second});
        const DocumentFixtures::MergedFile merged = DocumentFixtures::Merge(m_holder, *source);
        const boost::shared_ptr<TrackI> file = m_holder.GetTrack(merged.file);
        const std::vector<Status> before = Statuses(*file);
        Filter(file);
        const std::string name =
            "at " + std::to_string(seam.east) + " m, " + std::to_string(seam.overlap) + " s early";
        EXPECT_GE(ExpectFilterKept(before, Statuses(*file), IsLocalReason, name), 1) << name;
        EXPECT_FALSE(Statuses(*m_holder.GetTrack(merged.segments[1]))[40].valid) << name;
        int valid = 0;
        for (int segment : merged.segments)
            valid += m_holder.GetTrack(segment)->GetNav().GetValidCount();
        EXPECT_EQ(file->GetNav().GetValidCount(), valid) << name;
    }
}

// The first segment holds every point the filter marks, the second only penalties: the marks
// of the first take the whole list of reasons, and the second still gets its penalties.
TEST_F(LocalFilterTest, FileWhoseMarksAllLieInItsFirstSegment)
{
    std::vector<TrackPoint> first = Line(80);
    first[40] = Metres(40 * 5, 2000, 40);
    std::vector<TrackPoint> second;
    for (int i = 0; i < 80; ++i)
        second.push_back(Metres(500 + i * 5, 0, 100 + i));
    const auto source = FileOf({first, second});
    const DocumentFixtures::MergedFile merged = DocumentFixtures::Merge(m_holder, *source);
    const boost::shared_ptr<TrackI> file = m_holder.GetTrack(merged.file);
    Filter(file);
    EXPECT_FALSE(Statuses(*m_holder.GetTrack(merged.segments[0]))[40].valid);
    EXPECT_EQ(m_holder.GetTrack(merged.segments[1])->GetNav().GetValidCount(), 80);
    EXPECT_EQ(file->GetNav().GetValidCount(),
              m_holder.GetTrack(merged.segments[0])->GetNav().GetValidCount() + 80);
}

TEST_F(LocalFilterTest, EveryGpxSampleKeepsTheRules)
{
    for (const char* name :
         {"gpx_garmin_extensions.gpx", "mtk_logger.gpx", "nmea.gpx", "wahoo-element-bolt.gpx"}) {
        const auto source = DocumentFixtures::LoadSample(name);
        const DocumentFixtures::MergedFile merged = DocumentFixtures::Merge(m_holder, *source);
        const boost::shared_ptr<TrackI> file = m_holder.GetTrack(merged.file);
        ASSERT_TRUE(file) << name;
        std::vector<Status> before = Statuses(*file);
        for (int segment : merged.segments)
            FilterManager(m_holder).FilterSpikes(m_holder.GetTrack(segment));
        m_holder.RelinkTrackFile(merged.file);
        std::vector<Status> after = Statuses(*file);
        ExpectFilterKept(before, after, IsSpikeReason, std::string(name) + " spikes");
        Filter(file);
        ExpectFilterKept(after, Statuses(*file), IsLocalReason, std::string(name) + " local");
    }
}
