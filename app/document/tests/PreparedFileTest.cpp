// What the open worker prepares gives the same track objects as the document's own merge, and
// the document adopts it instead of calculating again.
#include "app/document/model/PreparedFile.h"

#include <sstream>

#include <gtest/gtest.h>

#include "app/document/model/CalculatedData.h"
#include "app/document/model/TrackFileBuilder.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tests/FileCommandsTest.h"
#include "app/document/tree/TrackTreeHolder.h"

using namespace DocumentFixtures;

namespace {

// Each segment's counts, length and boxes, and every point's status and values.
std::string Describe(const TrackTreeHolder& holder, int fileId)
{
    std::vector<int> segments;
    TrackTreeAlg(holder.GetReader().get()).GetSubsegmentIds(fileId, segments);
    std::ostringstream text;
    // Nine significant digits tell any two floats apart; doubles that differ only beyond that read
    // the same.
    text.precision(9);
    for (int id : segments) {
        const TrackI& track = *holder.GetTrack(id);
        const CalcDataGeneralI& calc = track.GetCalcData();
        // The ids stay out of the text: the two files compared lie in one holder under different
        // ids.
        text << "segment " << track.GetNav().GetValidCount() << "/"
             << track.GetNav().GetFilteredCount() << " " << calc.GetLength() << " "
             << calc.GetValidBox().min.x << " " << calc.GetFilteredBox().max.y << " "
             << calc.GetMaxSpeed() << "\n";
        for (int i = 0; i < track.GetPointCount(); ++i) {
            TrackPoint point;
            track.GetPoint(i, point);
            const CalcTrackParams params = calc.GetParams(i);
            text << point.IsValid() << point.GetFilterReason() << " " << params.legLength << " "
                 << params.speed << " " << params.accelerationSize << " " << params.heading << " "
                 << params.distanceFromStart << "\n";
        }
    }
    return text.str();
}

TrackFileType TypeOf(const std::string& name)
{
    // Verify hands the type back through this variable; its return value is not looked at.
    TrackFileType type = TFT_UNKNOWN;
    LoadManager().Verify(String::Utf8ToWide(TestPaths::Sample(name)), type);
    return type;
}

// The segments whose track objects took the prepared values as they were made.
int Adopted(const TrackTreeHolder& holder, int fileId, const PreparedFile& prepared,
            const TrackTreeReaderI& source, const TrackDataSetI& data)
{
    std::vector<int> files, sourceSegments, segments;
    source.GetIds(TrackTreeElemI::FILE, files);
    TrackTreeAlg(&source).GetSubsegmentIds(files.front(), sourceSegments);
    TrackTreeAlg(holder.GetReader().get()).GetSubsegmentIds(fileId, segments);
    int adopted = 0;
    // Segments are paired by their position in the tree, because the holder's ids need not be
    // those of the source. The shorter list sets the end.
    for (size_t i = 0; i < segments.size() && i < sourceSegments.size(); ++i) {
        const PreparedSegment* ready =
            prepared.Find(sourceSegments[i], data.Get(sourceSegments[i]).get());
        // Compares addresses, not values: a track that calculated the same numbers again must not
        // count as adopted.
        adopted += ready && &holder.GetTrack(segments[i])->GetCalcData() == ready->calc.get();
    }
    return adopted;
}

}  // namespace

class PreparedFileTest : public FileCommandsTest
{
};

TEST_F(PreparedFileTest, EntersAsTheDocumentWouldMakeIt)
{
    int adopted = 0;
    for (const char* name :
         {"nmea.gpx", "gpx_garmin_extensions.gpx", "wahoo-element-bolt.gpx", "mtk_logger.gpx",
          "amod.nmea", "nmea-gga-rmc.nmea", "magellandate.log"}) {
        SCOPED_TRACE(name);
        const TrackFileType type = TypeOf(name);
        // Loaded twice, so that preparing one leaves the other untouched and plain shows what the
        // holder works out by itself.
        const auto plain = LoadSample(name);
        const auto ready = LoadSample(name);
        const std::unique_ptr<PreparedFile> prepared =
            PreparedFile::Prepare(ready->Reader(), *ready->data, type, [] { return false; });
        TrackTreeHolder holder;
        int plainFile = 0, readyFile = 0;
        // A GPX file enters with the tree it was loaded with. Other types are first cut into a
        // tree by a builder; the prepared file brings its own, already cut, and the plain one is
        // cut here.
        if (type == TFT_GPX) {
            plainFile = holder.AddFile(plain->Reader(), *plain->data).front();
            readyFile = holder.AddFile(ready->Reader(), *ready->data, prepared.get()).front();
            adopted += Adopted(holder, readyFile, *prepared, ready->Reader(), *ready->data);
        } else {
            TrackFileBuilder builder;
            ASSERT_TRUE(builder.LoadSingleTrack(plain->Reader(), *plain->data));
            ASSERT_TRUE(builder.BuildTree());
            plainFile = holder.AddFile(*builder.GetReader(), *builder.GetDataSet()).front();
            TrackFileBuilder* cut = prepared->GetBuilder();
            ASSERT_NE(cut, nullptr);
            readyFile =
                holder.AddFile(*cut->GetReader(), *cut->GetDataSet(), prepared.get()).front();
            // Adopted must be given the reader and data that went into AddFile, here those of the
            // cut tree, since prepared parts are found by their ids and point data.
            adopted += Adopted(holder, readyFile, *prepared, *cut->GetReader(), *cut->GetDataSet());
        }
        EXPECT_EQ(Describe(holder, readyFile), Describe(holder, plainFile));
    }
    // Equal descriptions alone would also pass if the holder ignored the prepared parts and
    // calculated everything again. The count runs over all samples, so a single sample may add
    // none.
    EXPECT_GT(adopted, 3);
}

// Times that call for the question on opening may be reset by it: nothing is prepared then,
// and a cancelled preparation prepares nothing more.
TEST_F(PreparedFileTest, NothingIsPreparedForTimesTheQuestionMayReset)
{
    const auto source = BuildFile();
    // One missing time in the second segment is enough: the loop below expects no part for any
    // segment of the file, not just for this one.
    source->data->Get(source->segments[1])->points[0].time.SetNull();
    const auto untimed =
        PreparedFile::Prepare(source->Reader(), *source->data, TFT_GPX, [] { return false; });
    const auto whole = BuildFile();
    // The callback asks for cancelling from its first call on.
    const auto cancelled =
        PreparedFile::Prepare(whole->Reader(), *whole->data, TFT_GPX, [] { return true; });
    for (size_t i = 0; i < source->segments.size(); ++i) {
        // The same id serves both files, which relies on BuildFile numbering its nodes alike each
        // time.
        const int id = source->segments[i];
        EXPECT_EQ(untimed->Find(id, source->data->Get(id).get()), nullptr);
        EXPECT_EQ(cancelled->Find(id, whole->data->Get(id).get()), nullptr);
    }
    // The counter-check: the same file, not cancelled, does get its parts, so the empty results
    // above come from the missing time and the cancelling.
    const auto prepared =
        PreparedFile::Prepare(whole->Reader(), *whole->data, TFT_GPX, [] { return false; });
    EXPECT_NE(prepared->Find(whole->segments[0], whole->data->Get(whole->segments[0]).get()),
              nullptr);
    // The id fits but the point data belongs to another object, so Find must look at both.
    EXPECT_EQ(prepared->Find(whole->segments[0], source->data->Get(source->segments[0]).get()),
              nullptr)
        << "parts made for other points";
}
