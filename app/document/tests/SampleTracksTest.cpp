/*
 * Loads each listed GPX sample, builds a tree of track objects for what the loader added, and
 * checks that tree against its own segments. One test adds up the segments' counts, lengths and
 * boxes and compares the sums with the file's totals; the other walks the valid points and wants
 * strictly rising times in a segment. A LoadedFile is made afresh for each test from the sample
 * parameter. When the load added no file its object map stays empty, so a test has to look at that
 * before asking for the file.
 */
#include <cctype>
#include <map>
#include <ostream>
#include <string>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "app/document/model/Track.h"
#include "app/document/model/TrackX.h"
#include "app/document/tests/DocumentFixtures.h"

namespace {

struct Sample
{
    const char* name;
    TrackLoaderI::LoadStatus status;
};

// GoogleTest finds this overload through the argument's namespace and shows the sample's name in
// its messages.
void PrintTo(const Sample& sample, std::ostream* out)
{
    *out << sample.name;
}

// Two samples hold no usable track: every point of one lies at 0,0 (its file and empty folder
// stay), the other has waypoints only (nothing is added).
const Sample kGpxSamples[] = {{"garmin-vivosmart-hr.gpx", TrackLoaderI::LS_NO_TRACK},
                              {"gpx_garmin_extensions.gpx", TrackLoaderI::LS_OK},
                              {"metadata.gpx", TrackLoaderI::LS_NO_TRACK},
                              {"mtk_logger.gpx", TrackLoaderI::LS_OK},
                              {"nmea.gpx", TrackLoaderI::LS_OK},
                              {"wahoo-element-bolt.gpx", TrackLoaderI::LS_OK}};

// A loaded file with a track object for every node, made and linked bottom-up.
class LoadedFile
{
public:
    explicit LoadedFile(const Sample& sample)
        : m_source(DocumentFixtures::LoadSample(sample.name, sample.status)),
          m_reader(m_source->tree.GetReader()),
          m_alg(m_reader.get())
    {
        std::vector<int> files;
        m_reader->GetIds(TrackTreeElemI::FILE, files);
        // A non-fatal check, because the fatal ASSERT macros contain a return that a constructor
        // does not allow.
        EXPECT_LE(files.size(), 1u);
        if (files.empty())
            return;
        // Must be set before Make, which hands the file's id to each track object it creates.
        m_fileId = files.front();
        Make(m_fileId);
        // Done once the whole tree is linked, so that positions count from the file's first point;
        // the first test compares the segments' start indexes with a running count.
        objects[m_fileId]->SetStartIndex(0);
    }

    // Call only when objects is not empty: operator[] would otherwise insert a null pointer for
    // the id, and that would be dereferenced.
    TrackI& File() { return *objects[m_fileId]; }
    std::vector<int> Segments() const
    {
        std::vector<int> segments;
        m_alg.GetSubsegmentIds(m_fileId, segments);
        return segments;
    }

    std::map<int, boost::shared_ptr<TrackI>> objects;

private:
    // Recurses depth first, so a child is in objects, and already updated, before its parent takes
    // it as a member.
    void Make(int id)
    {
        if (m_reader->IsSegment(id)) {
            auto track = boost::make_shared<Track>(m_source->data->Get(id), id, m_fileId);
            track->Update(true);
            objects[id] = track;
            return;
        }
        auto composite = boost::make_shared<TrackX>(id, m_fileId);
        for (int child : m_alg.GetChildIds(id)) {
            Make(child);
            composite->AddMember(objects[child]);
        }
        // Comes after the loop, when the members it sums up are attached.
        composite->Update(true);
        objects[id] = composite;
    }

    // These three are initialised in this order, each from the one before; reordering the
    // declarations would read a member not yet made.
    boost::shared_ptr<DocumentFixtures::SourceFile> m_source;
    boost::shared_ptr<const TrackTreeReaderI> m_reader;
    TrackTreeAlg m_alg;
    int m_fileId = 0;
};

class SampleTracks : public ::testing::TestWithParam<Sample>
{
protected:
    LoadedFile loaded{GetParam()};
};

}  // namespace

TEST_P(SampleTracks, AFileIsItsSegmentsTogether)
{
    if (loaded.objects.empty())
        return;  // nothing was added
    TrackI& file = loaded.File();
    int count = 0, valid = 0;
    double length = 0;
    TrackBox box;
    for (int id : loaded.Segments()) {
        const TrackI& segment = *loaded.objects[id];
        // Compared before this segment is added, so count is the number of points in front of it:
        // segments of 5 and 3 points start at 0 and 5.
        EXPECT_EQ(segment.GetStartIndex(), count);
        count += segment.GetPointCount();
        valid += segment.GetNav().GetValidCount();
        length += segment.GetCalcData().GetLength();
        UniteBoundingBoxes(box, segment.GetCalcData().GetValidBox());
    }
    EXPECT_EQ(count > 0, GetParam().status == TrackLoaderI::LS_OK);
    EXPECT_EQ(file.GetPointCount(), count);
    EXPECT_EQ(file.GetNav().GetValidCount(), valid);
    // The tolerance is relative: a length of 1000 may differ by 0.001, and a length of 0 has to
    // match exactly.
    EXPECT_NEAR(file.GetCalcData().GetLength(), length, 1e-6 * length);
    const TrackBox fileBox = file.GetCalcData().GetValidBox();
    EXPECT_EQ(fileBox.min.x, box.min.x);
    EXPECT_EQ(fileBox.min.y, box.min.y);
    EXPECT_EQ(fileBox.max.x, box.max.x);
    EXPECT_EQ(fileBox.max.z, box.max.z);
    // Without a valid point there is no last valid index to look up.
    if (valid > 0) {
        TrackPointEx last;
        ASSERT_TRUE(file.GetPointEx(file.GetNav().GetLastValid(), last));
        // The distance at the last valid point equals the sum of the segments' lengths, so the
        // jump from one segment to the next adds nothing.
        EXPECT_NEAR(last.distanceFromStart, length, 1e-6 * length);
        EXPECT_GT(length, 0);
    }
}

TEST_P(SampleTracks, ValidTimesIncreaseWithinEverySegment)
{
    if (loaded.objects.empty())
        return;
    TrackI& file = loaded.File();
    for (int id : loaded.Segments()) {
        const TrackI& segment = *loaded.objects[id];
        const int end = segment.GetStartIndex() + segment.GetPointCount();
        // Starts afresh for each segment, so a later segment may begin earlier than the previous
        // one ended.
        Time previous;
        // Searching from one before the start lets the first point itself be found. The search
        // runs over the whole file, hence the check against end: a segment of 3 points starting at
        // 5 is searched from 4 and left at 8.
        for (int i = file.GetNav().GetNext(segment.GetStartIndex() - 1, TrackPtNavI::VALID);
             i >= 0 && i < end; i = file.GetNav().GetNext(i, TrackPtNavI::VALID)) {
            TrackPoint point;
            ASSERT_TRUE(file.GetPoint(i, point));
            ASSERT_FALSE(point.time.IsNull()) << i;
            // Strictly less, so two valid points of a segment with equal times fail.
            ASSERT_LT(previous, point.time) << i;
            previous = point.time;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Gpx, SampleTracks, ::testing::ValuesIn(kGpxSamples),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name: "nmea.gpx" becomes "nmea_gpx".
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values other than EOF.
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });
