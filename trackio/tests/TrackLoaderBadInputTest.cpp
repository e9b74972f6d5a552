/*
 * Feeds empty, random, overlong and trackless files to the track loaders and checks status, point
 * count and error text. Load writes the content to a temporary file, opens it through the loader
 * that LoadManager gives for the type and sums up the points. The tests are tables of rows, and
 * each row gets a new manager, tree and data set, so that points of one row are not counted in the
 * next.
 */
#include <random>
#include <set>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "TestFiles.h"
#include "core/String.h"
#include "testsupport/TestPaths.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/LoadManager.h"

namespace {

const long long kLongLine = 10 * 1024 * 1024;

// The seed is fixed, so the same bytes come on each run and a failing row can be repeated.
std::string Junk(size_t size)
{
    std::mt19937 random(42);
    std::string bytes(size, 0);
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// A line of records without line breaks: no piece of it may pass for a record.
std::string LongLineOf(const std::string& record)
{
    std::string line;
    // Whole records are added until the limit is reached, so the line may run over it by less than
    // one record.
    while (line.size() < kLongLine)
        line += record;
    return line + "\n";
}

struct Loaded
{
    TrackLoaderI::LoadStatus status;
    size_t points;
    std::wstring error;
};

Loaded Load(TrackFileType type, const std::string& content)
{
    const std::string path = TestPaths::MakeTempDir() + "/input";
    TestFiles::Write(path, content);
    LoadManager manager;
    TrackTree tree;
    auto dataSet = boost::make_shared<TrackDataSetImpl>();
    // The loader is a plain pointer got from the manager and is not deleted here, so its error
    // text is taken while the manager still lives.
    TrackLoaderI* loader = manager.GetTrackLoader(type);
    const TrackLoaderI::LoadStatus status =
        loader->OpenTrack(TestFiles::Wide(path), tree.GetCreator(), dataSet, nullptr);
    size_t points = 0;
    for (const auto& track : dataSet->GetAll())
        points += track.second->points.size();
    return {status, points, loader->GetErrorDesc()};
}

}  // namespace

TEST(TrackLoaderBadInput, ClearStatusAndNoCrash)
{
    const std::set<TrackLoaderI::LoadStatus> noTrack = {TrackLoaderI::LS_NO_TRACK,
                                                        TrackLoaderI::LS_BAD_FORMAT};
    // The long line rows cut off the record's newline with substr and repeat the rest, then add
    // one good line. Exactly 1 point shows that the long line gives none and that reading goes on
    // after it.
    const std::string tbv = "$PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224.00,A,,120508*\n";
    const std::string csv = "1210000000,48.1,11.5,520,3.2,90\n";
    const std::string fmc = "1\t11.5\t48.1\t1210000000\t36.5\t1210000005\n";
    // A raw record is four doubles, 32 bytes, so 31 bytes hold none; the 7 extra bytes of the long
    // junk are a tail after 327680 full records.
    const struct
    {
        const char* name;
        TrackFileType type;
        std::string content;
        int points;  // 0: the load must fail with 9 or 6; -1: any number, then 10
    } rows[] = {
        {"tbv empty", TFT_TBV, "", 0},
        {"tbv junk", TFT_TBV, Junk(65536), 0},
        {"tbv command only", TFT_TBV, "$PMGNCMD,END*3D\r\n", 0},
        {"tbv long line", TFT_TBV, LongLineOf(tbv.substr(0, tbv.size() - 1)) + tbv, 1},
        {"csv empty", TFT_CSV, "", 0},
        {"csv junk", TFT_CSV, Junk(65536), 0},
        {"csv header only", TFT_CSV, "time,lat,lon,ele,speed,course\r\n", 0},
        {"csv long line", TFT_CSV, LongLineOf(csv.substr(0, csv.size() - 1) + ",") + csv, 1},
        {"fmc empty", TFT_FMC, "", 0},
        {"fmc junk", TFT_FMC, Junk(65536), 0},
        {"fmc header only", TFT_FMC, "id\tx\ty\tdatetime\tspeed\tr_datetime\n", 0},
        {"fmc long line", TFT_FMC, LongLineOf(fmc.substr(0, fmc.size() - 1) + " ") + fmc, 1},
        {"raw empty", TFT_RAW, "", 0},
        // Raw records carry no check: random bytes may hold a few that fit every range.
        {"raw junk", TFT_RAW, Junk(65536), -1},
        {"raw long junk", TFT_RAW, Junk(kLongLine + 7), -1},
        {"raw one short record", TFT_RAW, Junk(31), 0},
    };
    for (const auto& row : rows) {
        const Loaded loaded = Load(row.type, row.content);
        // Rows with -1 skip the count, and the checks below go by the points that were loaded, so
        // they fit both outcomes.
        if (row.points >= 0) {
            EXPECT_EQ(loaded.points, static_cast<size_t>(row.points)) << row.name;
        }
        if (loaded.points == 0) {
            EXPECT_TRUE(noTrack.count(loaded.status)) << row.name << ": " << loaded.status;
            EXPECT_FALSE(loaded.error.empty()) << row.name << ": a refusal says why";
        } else
            EXPECT_EQ(loaded.status, TrackLoaderI::LS_OK) << row.name;
    }
}

// A refusal says why, and the right why: points without a position, a document without a track
// and a log of junk are each named for what they are.
TEST(TrackLoaderBadInput, ARefusalSaysTheRightWhy)
{
    // The gpx element is left open here; each row closes it after its own content.
    const std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">";
    const struct
    {
        const char* name;
        TrackFileType type;
        std::string content;
        const wchar_t* reason;
    } rows[] = {
        {"gpx points at 0, 0", TFT_GPX,
         gpx + "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"/><trkpt lat=\"0.0\" lon=\"0\"/></trkseg>"
               "</trk></gpx>",
         L"None of its 2 track points has a position (a point at 0\u00B0, 0\u00B0 is left out"},
        {"gpx without points", TFT_GPX, gpx + "<trk><trkseg/></trk></gpx>",
         L"Its tracks hold no track points."},
        {"gpx without tracks", TFT_GPX, gpx + "<wpt lat=\"1\" lon=\"2\"/></gpx>",
         L"The document holds no track"},
        {"nmea junk", TFT_NMEA, "$GPGGA,junk\r\n$GPRMC,no,fix\r\nnoise " + Junk(4096) + "\n",
         L"The file holds no track point with a position"},
        {"tbv at 0, 0", TFT_TBV, "$PMGNTRK,0000.0000,N,00000.0000,E,199,M,152224.00,A,,120508*\n",
         L"The file holds no track point with a position"},
    };
    for (const auto& row : rows) {
        const Loaded loaded = Load(row.type, row.content);
        EXPECT_EQ(loaded.status, TrackLoaderI::LS_NO_TRACK) << row.name;
        // Only a part of the message is compared, so its wording may go on after the row's text.
        // In the first row the count of 2 covers both spellings of zero, "0" and "0.0".
        EXPECT_NE(loaded.error.find(row.reason), std::wstring::npos)
            << row.name << ": " << String::WideToUtf8(loaded.error);
    }
}
