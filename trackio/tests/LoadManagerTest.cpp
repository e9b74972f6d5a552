/*
 * Checks how a file's format and size are judged before it is read, and how a load follows from
 * that judgement. Most tests hand LoadManager a small table, kRows, whose loaders only look for a
 * marker in the head of the file, so detection is tested apart from real parsing. Others use the
 * default constructor and so the program's own registry. Verify takes the type by reference:
 * TFT_UNKNOWN asks for detection and the type found is written back, while a given type is kept.
 */
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "TestFiles.h"
#include "core/String.h"
#include "testsupport/TestPaths.h"
#include "testsupport/WithoutFileOverride.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/GpxTrackLoader.h"
#include "trackio/LoadManager.h"

namespace {

// A loader that recognises a marker anywhere in the head, like the text formats do.
template <char... Marker>
class MarkerLoader : public TrackLoaderI
{
public:
    std::string GetDefaultExt() const override { return "t"; }
    bool Sniff(const char* head, int length) const override
    {
        // The characters of the template argument become a terminated string, one for each
        // instantiation, so GpxLike and NmeaLike have markers of their own.
        static const char marker[] = {Marker..., 0};
        // The string is built with an explicit length because the head need not be terminated and
        // may contain zero bytes. A search that stopped at the first zero would miss a marker
        // behind it.
        return std::string(head, length).find(marker) != std::string::npos;
    }

protected:
    // Reports success without touching its arguments, as the tests with this class stop at
    // detection and verification.
    LoadStatus Load(const std::wstring&, boost::shared_ptr<TrackTreeCreatorI>,
                    boost::shared_ptr<TrackDataSetI>,
                    boost::shared_ptr<OperationProgressI>) override
    {
        return LS_OK;
    }
};

using GpxLike = MarkerLoader<'<', 'g', 'p', 'x'>;
using NmeaLike = MarkerLoader<'$', 'G', 'P'>;

// Gives each loader class a plain function whose address can stand in the format table, so a
// loader is created through the base type.
template <class Loader>
std::unique_ptr<TrackLoaderI> Make()
{
    return std::make_unique<Loader>();
}

// Registered out of key order on purpose: detection must still try the keys in ascending order.
const std::vector<TrackFormatRow> kRows = {
    {TFT_GPX, &Make<GpxLike>, nullptr, 104857600},
    {TFT_RESERVED_2, nullptr, nullptr, 104857600},
    {TFT_NMEA, &Make<NmeaLike>, nullptr, 0},
};

}  // namespace

TEST(LoadManager, VerifyByTable)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string gpxHead = "<?xml version=\"1.0\"?>\n<gpx>";
    TestFiles::Write(folder + "/empty.gpx", "");
    TestFiles::Write(folder + "/junk.txt", "nothing known here");
    // The limit is inclusive: 104857600 bytes, which is 100 * 1024 * 1024, pass, and one byte more
    // is refused. WriteSparse sets the size without the test having to supply that much content.
    TestFiles::WriteSparse(folder + "/limit.gpx", gpxHead, 104857600);
    TestFiles::WriteSparse(folder + "/over.gpx", gpxHead, 104857601);
    // At twice the limit of the other rows this file still passes, because the limit 0 in the NMEA
    // row means that there is none.
    TestFiles::WriteSparse(folder + "/big.nmea", "$GPRMC,", 200LL * 1024 * 1024);
    // The format has no loader in the table, yet its size limit applies once the type is given.
    TestFiles::WriteSparse(folder + "/over.res2", "x", 104857601);
    // Both markers match here, and NMEA wins although GPX is registered first and its marker comes
    // first in the text: the lower key is tried first.
    TestFiles::Write(folder + "/both.txt", "<gpx>$GPRMC");
    ::mkdir((folder + "/folder.gpx").c_str(), 0755);

    const struct
    {
        const char* name;
        TrackFileType typeIn;
        TrackLoaderI::LoadStatus status;
        // The type is found before the size is checked, so a file that is too large still reports
        // its format. It stays TFT_UNKNOWN where the file is refused before or during detection.
        TrackFileType typeOut;
    } rows[] = {
        {"missing.gpx", TFT_UNKNOWN, TrackLoaderI::LS_NO_FILE, TFT_UNKNOWN},
        {"empty.gpx", TFT_UNKNOWN, TrackLoaderI::LS_NO_TRACK, TFT_UNKNOWN},
        {"junk.txt", TFT_UNKNOWN, TrackLoaderI::LS_BAD_FORMAT, TFT_UNKNOWN},
        {"limit.gpx", TFT_UNKNOWN, TrackLoaderI::LS_OK, TFT_GPX},
        {"over.gpx", TFT_UNKNOWN, TrackLoaderI::LS_TOO_LARGE, TFT_GPX},
        {"big.nmea", TFT_UNKNOWN, TrackLoaderI::LS_OK, TFT_NMEA},
        {"over.res2", TFT_RESERVED_2, TrackLoaderI::LS_TOO_LARGE, TFT_RESERVED_2},
        // A given type skips detection and is not checked against the registry.
        {"junk.txt", TFT_CSV, TrackLoaderI::LS_OK, TFT_CSV},
        {"both.txt", TFT_UNKNOWN, TrackLoaderI::LS_OK, TFT_NMEA},
        {"folder.gpx", TFT_UNKNOWN, TrackLoaderI::LS_CANNOT_OPEN, TFT_UNKNOWN},
    };
    LoadManager manager(kRows);
    for (const auto& row : rows) {
        // Verify writes to its argument, so each row works on a copy and the row itself keeps the
        // expected input.
        TrackFileType type = row.typeIn;
        EXPECT_EQ(manager.Verify(TestFiles::Wide(folder + "/" + row.name), type), row.status)
            << row.name;
        EXPECT_EQ(type, row.typeOut) << row.name;
    }
}

// Each path that cannot be read says why, at once: none is "blocked by another application".
TEST(LoadManager, WhatCannotBeReadSaysWhy)
{
    const std::string folder = TestPaths::MakeTempDir();
    TestFiles::Write(folder + "/locked.gpx", "<gpx>");
    ASSERT_EQ(::chmod((folder + "/locked.gpx").c_str(), 0), 0);
    // Opening a pipe for reading normally blocks until someone opens it for writing. The check has
    // to recognise the kind of file first, or this test would hang instead of failing.
    ASSERT_EQ(::mkfifo((folder + "/pipe.gpx").c_str(), 0644), 0);
    ::mkdir((folder + "/folder.gpx").c_str(), 0755);
    // A process with root rights can read a file even with mode 0, so the first row has meaning
    // only while that right is given up. The object is named so that it lives until the end of the
    // test, and the next line checks its effect.
    const WithoutFileOverride asAnyUser;
    ASSERT_FALSE(WithoutFileOverride::CanRead(folder + "/locked.gpx"));
    const struct
    {
        std::string path;
        const wchar_t* reason;
    } rows[] = {
        {folder + "/locked.gpx", L"You have no permission to read the file."},
        {folder + "/pipe.gpx", L"The path is a pipe, not a file: reading it could wait for ever."},
        {folder + "/folder.gpx", L"The path is a folder, not a file."},
        {"/dev/zero", L"The path is a device, not a file: reading it could go on for ever."},
    };
    const LoadManager manager(kRows);
    for (const auto& row : rows) {
        TrackFileType type = TFT_UNKNOWN;
        std::wstring reason;
        // The status is the same for every row; the reason text is what tells the cases apart, and
        // it is compared whole.
        EXPECT_EQ(manager.Verify(TestFiles::Wide(row.path), type, reason),
                  TrackLoaderI::LS_CANNOT_OPEN)
            << row.path;
        EXPECT_EQ(reason, row.reason) << row.path;
    }
}

TEST(LoadManager, DetectionLooksAtTheFirstThousandBytesOnly)
{
    const std::string folder = TestPaths::MakeTempDir();
    // The marker starts at index 1000, just past the bytes examined. In the next file its four
    // characters fill the indexes 996 to 999; the closing bracket falls outside but is not part of
    // the marker.
    TestFiles::Write(folder + "/late.txt", std::string(1000, ' ') + "<gpx>");
    TestFiles::Write(folder + "/edge.txt", std::string(996, ' ') + "<gpx>");
    LoadManager manager(kRows);
    TrackFileType late = TFT_UNKNOWN;
    EXPECT_EQ(manager.Verify(TestFiles::Wide(folder + "/late.txt"), late),
              TrackLoaderI::LS_BAD_FORMAT);
    TrackFileType edge = TFT_UNKNOWN;
    EXPECT_EQ(manager.Verify(TestFiles::Wide(folder + "/edge.txt"), edge), TrackLoaderI::LS_OK);
    EXPECT_EQ(edge, TFT_GPX);
}

TEST(LoadManager, GetTrackLoaderOnlyForRegisteredTypes)
{
    LoadManager manager(kRows);
    EXPECT_NE(manager.GetTrackLoader(TFT_GPX), nullptr);
    EXPECT_NE(manager.GetTrackLoader(TFT_NMEA), nullptr);
    // This type has a row, but without a loader function, while TFT_RESERVED_4 has no row at all.
    // Callers get a null pointer in both cases.
    EXPECT_EQ(manager.GetTrackLoader(TFT_RESERVED_2), nullptr);
    EXPECT_EQ(manager.GetTrackLoader(TFT_RESERVED_4), nullptr);
    EXPECT_EQ(manager.GetTrackLoader(TFT_UNKNOWN), nullptr);
}

TEST(LoadManager, DetectFormatByTable)
{
    const struct
    {
        std::string head;
        TrackFileType type;
    } rows[] = {{"<?xml version=\"1.0\"?><gpx>", TFT_GPX},
                {"$GPRMC,123519,A", TFT_NMEA},
                {"<gpx>$GPRMC", TFT_NMEA},  // the lower key wins where tests overlap
                {"", TFT_UNKNOWN},
                {"<gp", TFT_UNKNOWN},
                {std::string("\0<gpx", 5), TFT_GPX}};
    // The head is passed as pointer and length, never as a terminated string. That is what lets
    // the row with a leading zero byte be recognised: its five bytes are the zero and the whole
    // marker.
    LoadManager manager(kRows);
    for (const auto& row : rows)
        EXPECT_EQ(manager.DetectFormat(row.head.data(), static_cast<int>(row.head.size())),
                  row.type)
            << row.head;
}

// GPX is read as a stream: any file the program writes passes the size check, which reads no
// more than the head; what is read whole as XML keeps to 100 MB.
TEST(LoadManager, TheRegistryTakesGpxFilesAsLargeAsTheLoaderReads)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string head = "<?xml version=\"1.0\"?>\n<gpx>";
    const struct
    {
        const char* name;
        // A 64-bit type, so that the largest size plus one is held without overflow whatever the
        // width of int.
        long long size;
        TrackFileType type;
        TrackLoaderI::LoadStatus status;
    } rows[] = {
        {"saved.gpx", 104857601, TFT_UNKNOWN, TrackLoaderI::LS_OK},
        {"limit.gpx", GpxTrackLoader::MAX_FILE_SIZE, TFT_UNKNOWN, TrackLoaderI::LS_OK},
        {"over.gpx", GpxTrackLoader::MAX_FILE_SIZE + 1, TFT_UNKNOWN, TrackLoaderI::LS_TOO_LARGE},
        {"whole.res2", 104857601, TFT_RESERVED_2, TrackLoaderI::LS_TOO_LARGE},
    };
    // Without a table the manager uses the program's registry, so a change to the limits there
    // shows up in this test.
    const LoadManager manager;
    for (const auto& row : rows) {
        // The same GPX head is written for the last row too. It is not refused for its content, as
        // its given type skips detection and leaves the size to decide.
        TestFiles::WriteSparse(folder + "/" + row.name, head, row.size);
        TrackFileType type = row.type;
        std::wstring reason;
        EXPECT_EQ(manager.Verify(TestFiles::Wide(folder + "/" + row.name), type, reason),
                  row.status)
            << row.name;
        // Holds in both directions: a refusal must come with a reason, and a success must leave
        // the text empty.
        EXPECT_EQ(reason.empty(), row.status == TrackLoaderI::LS_OK) << row.name;
        // Removed at once, so that the large files do not exist side by side on file systems that
        // store them in full.
        std::remove((folder + "/" + row.name).c_str());
    }
}

TEST(LoadManager, TheRegistryReadsGpx)
{
    LoadManager manager;
    TrackFileType type = TFT_UNKNOWN;
    EXPECT_EQ(manager.Verify(TestFiles::Wide(TestPaths::Sample("nmea.gpx")), type),
              TrackLoaderI::LS_OK);
    EXPECT_EQ(type, TFT_GPX);
    ASSERT_NE(manager.GetTrackLoader(TFT_GPX), nullptr);
    EXPECT_EQ(manager.GetTrackLoader(TFT_GPX)->GetDefaultExt(), "gpx");
    // The registry has a size limit for this type, as the test above relies on, but no loader to
    // read it.
    EXPECT_EQ(manager.GetTrackLoader(TFT_RESERVED_2), nullptr);
    EXPECT_EQ(manager.GetTrackLoader(TFT_RESERVED_4), nullptr);
}

// Load is Verify, then the reader: a refusal keeps Verify's reason and reads nothing; a load
// gives the type found and the reader's own text.
TEST(LoadManager, LoadVerifiesThenReadsWithTheTypesReader)
{
    const std::string folder = TestPaths::MakeTempDir();
    TestFiles::Write(folder + "/junk.txt", "nothing known here");
    const std::string cut = TestFiles::Read(TestPaths::Sample("nmea.gpx"));
    // The first half of a valid file keeps the root element, so the format is still recognised,
    // and the document breaks off while points are being read.
    TestFiles::Write(folder + "/cut.gpx", cut.substr(0, cut.size() / 2));
    const struct
    {
        std::string path;
        TrackFileType typeIn;
        TrackLoaderI::LoadStatus status;
        TrackFileType typeOut;
        // Says whether a text is expected, not which one. A file that is cut off sets both flags:
        // the points read before the break are kept, and the reason tells that some are missing.
        bool reason;
        bool points;
    } rows[] = {
        {TestPaths::Sample("nmea.gpx"), TFT_UNKNOWN, TrackLoaderI::LS_OK, TFT_GPX, false, true},
        {folder + "/cut.gpx", TFT_UNKNOWN, TrackLoaderI::LS_CUT_OFF, TFT_GPX, true, true},
        {folder + "/missing.gpx", TFT_UNKNOWN, TrackLoaderI::LS_NO_FILE, TFT_UNKNOWN, true, false},
        {folder + "/junk.txt", TFT_UNKNOWN, TrackLoaderI::LS_BAD_FORMAT, TFT_UNKNOWN, true, false},
        {folder + "/junk.txt", TFT_RESERVED_2, TrackLoaderI::LS_BAD_FORMAT, TFT_RESERVED_2, false,
         false},
    };
    const LoadManager manager;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path + " as " + std::to_string(row.typeIn));
        // Tree and data set are new for each row, so the point count at the end cannot include
        // points from an earlier load.
        TrackTree tree;
        auto data = boost::make_shared<TrackDataSetImpl>();
        const LoadManager::Loaded loaded =
            manager.Load(TestFiles::Wide(row.path), row.typeIn, tree.GetCreator(), data);
        EXPECT_EQ(loaded.status, row.status);
        EXPECT_EQ(loaded.type, row.typeOut);
        EXPECT_EQ(!loaded.reason.empty(), row.reason) << String::WideToUtf8(loaded.reason);
        EXPECT_EQ(data->GetPointCount() > 0, row.points);
    }
}
