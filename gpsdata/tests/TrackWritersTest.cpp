/*
 * Checks that tracks written as GPX or as PMGNTRK lines can be read back, and that the saver runs
 * such writers in the background. Some tests compare the written text itself, others pass it
 * through the matching reader and compare points and descriptions. What both writers owe their
 * caller is tested in loops over one table: an old file survives a failed write, odd file names
 * are kept, and progress starts afresh each time. The saver tests queue tasks, wait for the
 * finished events and then ask for each status by id.
 */
#include <sys/stat.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "FakeTrackIO.h"
#include "PimTestFiles.h"
#include "TrackReadContract.h"
#include "core/LocalPath.h"
#include "core/String.h"
#include "gpsdata/GpxTrackReader.h"
#include "gpsdata/GpxTrackWriter.h"
#include "gpsdata/NmeaTrackReader.h"
#include "gpsdata/NmeaTrackWriter.h"
#include "gpsdata/TrackSaver.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/GpxRootCheck.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// Points lie one second apart and drift east and south, with altitudes that cycle from 520.25 to
// 526.25. Every fifth point, starting with index 3, is invalid: 20 points have four such (3, 8, 13
// and 18), five have one, and two have none.
Pim::Track TrackOf(int count)
{
    Pim::Track track;
    const Time start(2024, 5, 1, 6, 0, 0, 0);
    for (int i = 0; i < count; ++i)
        track.AddPoint(GpsPoint(11.5 + i * 1e-5, 48.1 - i * 7e-6, 520.25 + i % 7,
                                start + TimeSpan::FromSeconds(i), i % 5 == 3 ? -1 : 1));
    return track;
}

struct WriterRow
{
    const char* name;
    // Makes a new writer on each call, so a progress callback set in one test does not reach the
    // next.
    std::function<std::unique_ptr<TrackWriter>()> make;
    TrackFormat format;
};

// The order counts: the test of odd file names pairs its readers with these rows by index.
std::vector<WriterRow> AllWriters()
{
    return {
        {"gpx", [] { return std::make_unique<GpxTrackWriter>(); }, TrackFormats::GpxXml()},
        {"pmgntrk", [] { return std::make_unique<Pim::NmeaTrackWriter>(); },
         TrackFormats::MagellanSdLog()},
    };
}

TEST(PimNmeaTrackWriter, TheLineOfAPoint)
{
    // Degrees and minutes are run together, with two digits of degrees for latitude and three for
    // longitude: 33.5 becomes 3330.0000 and 151.25 becomes 15115.0000. The sign turns into the
    // letter S or W.
    const GpsPoint point(151.25, -33.5, 12.9, Time(2008, 5, 12, 9, 30, 5, 0), 1);
    EXPECT_EQ(Pim::NmeaTrackWriter::FormatLine(point),
              "$PMGNTRK,3330.0000,S,15115.0000,E,12,M,093005.00,A,,120508*\r\n");
    // The altitude is cut towards zero, so 12.9 gives 12 above and -3.7 gives -3 here, not -4.
    // Small degrees are padded with zeros, and 250 ms show as .25.
    const GpsPoint west(-7.25, 4.125, -3.7, Time(2008, 5, 12, 23, 59, 58, 250), 1);
    EXPECT_EQ(Pim::NmeaTrackWriter::FormatLine(west),
              "$PMGNTRK,0407.5000,N,00715.0000,W,-3,M,235958.25,A,,120508*\r\n");
    GpsPoint flat = west;
    // Without an altitude the field stays empty but keeps its commas and its unit, so the later
    // fields do not move.
    flat.ClearAltitude();
    EXPECT_EQ(Pim::NmeaTrackWriter::FormatLine(flat),
              "$PMGNTRK,0407.5000,N,00715.0000,W,,M,235958.25,A,,120508*\r\n");
}

TEST(PimNmeaTrackWriter, ReadsBackWhatItWroteWithoutTheInvalidPoints)
{
    const std::string path = TestPaths::MakeTempDir() + "/track.log";
    const Pim::Track track = TrackOf(20);
    Pim::NmeaTrackWriter writer;
    // The writer takes this format as well as MagellanSdLog, which is used further down and in the
    // table above.
    ASSERT_EQ(writer.Write(Wide(path), TrackFormats::MagellanSd(), track), TrackConvTask::DONE);
    NmeaTrackReader reader;
    const ContractedRead read = ReadUnderContract(reader, TrackFormats::MagellanSd(), Wide(path));
    ASSERT_EQ(read.breach, "");
    ASSERT_EQ(read.status, TrackConvTask::DONE);
    // The points the file should hold: 16 of the 20, in their old order.
    GpsPoints valid;
    for (const GpsPoint& point : track.GetPoints()) {
        if (point.IsValid())
            valid.push_back(point);
    }
    const GpsPoints& back = read.tracks[0].GetPoints();
    // Has to stop the test on failure, since the loop indexes both lists together.
    ASSERT_EQ(back.size(), valid.size());
    for (size_t i = 0; i < back.size(); ++i) {
        // Four decimals of a minute are steps of about 1.67e-6 degrees. Rounding is off by half of
        // that at most, about 8.3e-7, and fits the tolerance; cutting off would not always.
        EXPECT_NEAR(back[i].latitude, valid[i].latitude, 1e-6);
        EXPECT_NEAR(back[i].longitude, valid[i].longitude, 1e-6);
        // Whole metres are all the line holds: 520.25 comes back as 520.
        EXPECT_EQ(back[i].altitude, static_cast<int>(valid[i].altitude));
        EXPECT_NEAR(back[i].time.GetAbsSeconds(), valid[i].time.GetAbsSeconds(), 0.01);
        EXPECT_TRUE(back[i].IsValid());
    }
    Pim::Track invalid;
    // With no valid point to write the result is still DONE, and the file of the first write is
    // replaced by an empty one.
    invalid.AddPoint(GpsPoint(1, 2, 3, Time(2008, 1, 1, 0, 0, 0, 0), -1));
    ASSERT_EQ(writer.Write(Wide(path), TrackFormats::MagellanSdLog(), invalid),
              TrackConvTask::DONE);
    EXPECT_EQ(TestFiles::Read(path), "");
}

Pim::Track DescribedTrack()
{
    Pim::Track track = TrackOf(5);
    // Splits the five points into three segments, so that the reading test can see them merged
    // into one.
    track.SetSegmentStarts({2, 4});
    Gpx::Metadata& metadata = track.GetMetadata();
    // Ampersand, angle brackets and quotes would break the XML unless the writer escapes them, and
    // must come back unchanged. The link below has an ampersand inside an attribute.
    metadata.name = L"Ride & <run> \"fast\"";
    metadata.desc = L"A day's ride";
    metadata.author.name = L"Some One";
    // Held in two parts, as the email element of GPX has separate id and domain attributes.
    metadata.author.email = Gpx::Email{L"some", L"example.org"};
    metadata.author.link.href = L"https://example.org/a?b=1&c=2";
    metadata.author.link.text = L"home";
    metadata.copyright.author = L"Some One";
    metadata.copyright.license = L"CC";
    metadata.copyright.year = 2008;
    metadata.links.push_back(Gpx::Link{L"text", L"text/html", L"https://example.org/"});
    metadata.time = Time(2008, 5, 12, 9, 30, 5, 0);
    metadata.keywords = L"ride, test";
    metadata.bounds = TAABox2<double>(TVector2<double>(11.5, 48.0), TVector2<double>(11.6, 48.1));
    Gpx::TrackAttributes& attributes = track.GetTrackAttributes();
    attributes.name = L"Track & <one> \"quoted\"";
    attributes.cmt = L"comment";
    attributes.desc = L"description";
    attributes.src = L"source";
    attributes.type = L"ride";
    attributes.links.push_back(Gpx::Link{L"t", L"", L"https://example.org/track"});
    return track;
}

TEST(GpxTrackWriter, ReadsBackAsOneSegmentWithItsDescriptionAndInvalidPoints)
{
    const std::string path = TestPaths::MakeTempDir() + "/track.gpx";
    Pim::Track track = DescribedTrack();
    GpsPoints points = track.GetPoints();
    points[1].ClearAltitude();  // written without <ele>, read back without altitude
    // GetPoints() gives no write access, so the changed copy goes back as a whole.
    track.SetPoints(points);
    GpxTrackWriter writer;
    ASSERT_EQ(writer.Write(Wide(path), TrackFormats::GpxXml(), track), TrackConvTask::DONE);
    GpxTrackReader reader;
    const ContractedRead read = ReadUnderContract(reader, TrackFormats::GpxXml(), Wide(path));
    ASSERT_EQ(read.breach, "");
    ASSERT_EQ(read.status, TrackConvTask::DONE);
    ASSERT_EQ(read.tracks.size(), 1u);
    const Pim::Track& back = read.tracks[0];
    // All points go into one trkseg: the segments come back as one.
    EXPECT_TRUE(back.GetSegmentStarts().empty());
    ASSERT_EQ(back.GetPoints().size(), track.GetPoints().size());
    for (size_t i = 0; i < back.GetPoints().size(); ++i) {
        const GpsPoint& a = track.GetPoints()[i];
        const GpsPoint& b = back.GetPoints()[i];
        EXPECT_NEAR(b.latitude, a.latitude, 1e-6);
        EXPECT_NEAR(b.longitude, a.longitude, 1e-6);
        // The tolerance allows for an altitude written with two decimals.
        EXPECT_NEAR(b.altitude, a.altitude, 0.005);
        EXPECT_EQ(b.hasAltitude, a.hasAltitude) << i;
        // Whole seconds survive the text exactly, so no tolerance is needed.
        EXPECT_EQ(b.time, a.time);
        // Unlike the PMGNTRK lines, GPX keeps invalid points, so the flag itself has to make the
        // way through the file.
        EXPECT_EQ(b.IsValid(), a.IsValid()) << i;
    }
    const Gpx::Metadata& metadata = back.GetMetadata();
    const Gpx::Metadata& original = track.GetMetadata();
    EXPECT_EQ(metadata.name, original.name);
    EXPECT_EQ(metadata.desc, original.desc);
    EXPECT_EQ(metadata.author.name, original.author.name);
    EXPECT_EQ(metadata.author.email.domain, L"example.org");
    EXPECT_EQ(metadata.author.link.href, original.author.link.href);
    EXPECT_EQ(metadata.copyright.author, L"Some One");
    EXPECT_EQ(metadata.copyright.license, L"CC");
    EXPECT_EQ(metadata.copyright.year, 2008);
    ASSERT_EQ(metadata.links.size(), 1u);
    EXPECT_EQ(metadata.links[0].type, L"text/html");
    EXPECT_EQ(metadata.time, original.time);
    EXPECT_EQ(metadata.keywords, original.keywords);
    // Compared exactly: the text must hold enough digits to give the same double again.
    EXPECT_EQ(metadata.bounds.max.y, 48.1);
    EXPECT_EQ(back.GetTrackAttributes().name, track.GetTrackAttributes().name);
    EXPECT_EQ(back.GetTrackAttributes().type, L"ride");
    EXPECT_EQ(back.GetTrackAttributes().links.size(), 1u);
}

TEST(GpxTrackWriter, DocumentLayout)
{
    const std::string folder = TestPaths::MakeTempDir();
    GpxTrackWriter writer;
    ASSERT_EQ(writer.Write(Wide(folder + "/full.gpx"), TrackFormats::GpxXml(), DescribedTrack()),
              TrackConvTask::DONE);
    const std::string full = TestFiles::Read(folder + "/full.gpx");
    EXPECT_NE(full.find("creator=\"Tarnuvell\""), std::string::npos);
    // An empty list means that the root element has no attribute beyond those GPX 1.1 allows.
    EXPECT_EQ(RootAttributesBeyondGpx11(full), std::vector<std::string>());
    EXPECT_NE(full.find("xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
                        "http://www.topografix.com/GPX/1/1/gpx.xsd\""),
              std::string::npos);
    // In the order of the GPX 1.1 schema, which other programs check.
    EXPECT_LT(full.find("<link href=\"https://example.org/track"), full.find("<type>ride</type>"));
    EXPECT_LT(full.find("<year>2008</year>"), full.find("<license>"));
    // GPX 1.1 has no element for a point's validity, so the flag goes into the extensions, where
    // other programs can pass over it.
    EXPECT_NE(full.find("<extensions>"), std::string::npos);
    EXPECT_NE(full.find("<valid>0</valid>"), std::string::npos);
    EXPECT_EQ(full.find("<number>"), std::string::npos);
    // The newline and the six characters of the closing tag make 7: nothing follows the root
    // element, not even a line end.
    EXPECT_EQ(full.substr(full.size() - 7), "\n</gpx>");

    Pim::Track plain = TrackOf(2);
    ASSERT_EQ(writer.Write(Wide(folder + "/plain.gpx"), TrackFormats::GpxXml(), plain),
              TrackConvTask::DONE);
    // A track without any description gets no metadata element at all, not an empty one.
    EXPECT_EQ(TestFiles::Read(folder + "/plain.gpx").find("<metadata"), std::string::npos);
    // Rounding to the millisecond keeps the calendar's last instant in its year 9999.
    plain.AddPoint(GpsPoint(11.5, 48.1, 0, Time(9999, 12, 31, 23, 59, 59, 999.9), 1));
    // The same instant goes through both places that write a time, the point and the metadata.
    plain.GetMetadata().time = plain.GetPoints().back().time;
    ASSERT_EQ(writer.Write(Wide(folder + "/last.gpx"), TrackFormats::GpxXml(), plain),
              TrackConvTask::DONE);
    const std::string last = TestFiles::Read(folder + "/last.gpx");
    EXPECT_EQ(last.find("0000-00-00"), std::string::npos);
    // The seconds are cut to hundredths. Rounding 59.9999 up would carry over into the year 10000,
    // which the four digits cannot hold.
    EXPECT_NE(last.find("<time>9999-12-31T23:59:59.99Z</time>\n\t\t</trkpt>"), std::string::npos);
    EXPECT_NE(last.find("<time>9999-12-31T23:59:59.99Z</time>\n</metadata>"), std::string::npos);
    plain = TrackOf(2);
    // A single filled field must bring no empty elements for the others.
    plain.GetMetadata().keywords = L"only";
    ASSERT_EQ(writer.Write(Wide(folder + "/keywords.gpx"), TrackFormats::GpxXml(), plain),
              TrackConvTask::DONE);
    const std::string keywords = TestFiles::Read(folder + "/keywords.gpx");
    const size_t start = keywords.find("<metadata>");
    const size_t end = keywords.find("</metadata>");
    ASSERT_NE(end, std::string::npos);
    // The opening tag is 10 characters long, so this takes just what lies between the tags. White
    // space is then removed, as the indentation does not matter here.
    std::string inside = keywords.substr(start + 10, end - start - 10);
    inside.erase(std::remove_if(inside.begin(), inside.end(), ::isspace), inside.end());
    EXPECT_EQ(inside, "<keywords>only</keywords>");
}

TEST(PimTrackWriters, AFailedOrCancelledWriteLeavesTheOldFileByteForByte)
{
    const std::string old = "the user's old file\r\n" + std::string(5000, 'x');
    const Pim::Track track = TrackOf(1000);
    for (const WriterRow& row : AllWriters()) {
        SCOPED_TRACE(row.name);
        const std::string folder = TestPaths::MakeTempDir();
        const std::string path = folder + "/track";
        std::unique_ptr<TrackWriter> writer = row.make();
        TestFiles::Write(path, old);

        // Returning false from a progress report asks the writer to stop.
        writer->SetProgressCallback([](const std::wstring&, double) { return false; });
        EXPECT_EQ(writer->Write(Wide(path), row.format, track), TrackConvTask::CANCELLED);
        EXPECT_EQ(TestFiles::Read(path), old);
        // An empty callback takes the refusing one away again; otherwise every write below would
        // end as cancelled.
        writer->SetProgressCallback(TrackProgressReporter::ProgressCallback());
        {
            // The limit holds until the end of the block and makes the write fail halfway, not at
            // the start. Even the shorter format exceeds it: 800 valid points at about 62 bytes a
            // line are some 49600 bytes.
            FileSizeLimit fullDisk(8192);
            EXPECT_EQ(writer->Write(Wide(path), row.format, track), TrackConvTask::CANNOT_OPEN);
        }
        EXPECT_EQ(TestFiles::Read(path), old);
        // Renaming a new file over this one would need rights on the folder only, so the writer
        // has to respect the write protection of the file itself.
        ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        EXPECT_EQ(writer->Write(Wide(path), row.format, track), TrackConvTask::CANNOT_OPEN);
        // Writable again, so that the cases below fail for their own reasons and the last write
        // can succeed.
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        EXPECT_EQ(TestFiles::Read(path), old);
        EXPECT_EQ(writer->Write(Wide(folder + "/missing/track"), row.format, track),
                  TrackConvTask::CANNOT_OPEN);
        // The format is checked as well as the path: a writer refuses one that is not its own, and
        // the old file is left alone.
        EXPECT_EQ(writer->Write(Wide(path), TrackFormat(L"Other", L""), track),
                  TrackConvTask::WRONG_FORMAT);
        EXPECT_EQ(TestFiles::ListFolder(folder), "track;") << "no temporary file is left";
        // After all the failures the same writer object still works, and this time the old content
        // has to go.
        EXPECT_EQ(writer->Write(Wide(path), row.format, track), TrackConvTask::DONE);
        EXPECT_NE(TestFiles::Read(path), old);
    }
}

// A name whose bytes are no UTF-8 is written under itself and read back from there.
TEST(PimTrackWriters, ANameOfAnyBytesIsSavedAndReadUnderItself)
{
    const Pim::Track track = TrackOf(10);
    // In the order of AllWriters(), since the loop below uses one index for both.
    const std::pair<TrackFormat, std::function<std::unique_ptr<TrackReader>()>> readers[] = {
        {TrackFormats::GpxXml(), [] { return std::make_unique<GpxTrackReader>(); }},
        {TrackFormats::MagellanSd(), [] { return std::make_unique<NmeaTrackReader>(); }},
    };
    const std::vector<WriterRow> writers = AllWriters();
    for (size_t i = 0; i < writers.size(); ++i) {
        SCOPED_TRACE(writers[i].name);
        const std::string folder = TestPaths::MakeTempDir();
        // The bytes 0xFF and 0xFE occur in no UTF-8 text. The dot ends the second escape; a hex
        // digit in its place would be read as part of it.
        const std::string local = folder + "/track-\xff\xfe.out";
        // The wide form must keep both bytes recoverable, since the writer and the reader each
        // turn it back into a file name.
        const std::wstring path = LocalPath::ToWide(local);
        ASSERT_EQ(writers[i].make()->Write(path, writers[i].format, track), TrackConvTask::DONE);
        // Lists the folder by its raw names, so a replaced or dropped byte would show, as would a
        // second file.
        EXPECT_EQ(TestFiles::ListFolder(folder), "track-\xff\xfe.out;");
        const std::unique_ptr<TrackReader> reader = readers[i].second();
        const ContractedRead read = ReadUnderContract(*reader, readers[i].first, path);
        EXPECT_EQ(read.breach, "");
        EXPECT_EQ(read.status, TrackConvTask::DONE);
        EXPECT_GT(read.points, 0u);
    }
}

TEST(PimTrackWriters, EveryWriteReportsItsPercentsAfresh)
{
    const Pim::Track track = TrackOf(1000);
    for (const WriterRow& row : AllWriters()) {
        SCOPED_TRACE(row.name);
        const std::string path = TestPaths::MakeTempDir() + "/track";
        std::unique_ptr<TrackWriter> writer = row.make();
        std::vector<double> percents;
        writer->SetProgressCallback([&percents](const std::wstring&, double percent) {
            // Collects every report and lets the write go on.
            percents.push_back(percent);
            return true;
        });
        ASSERT_EQ(writer->Write(Wide(path), row.format, track), TrackConvTask::DONE);
        const std::vector<double> first = percents;
        percents.clear();
        ASSERT_EQ(writer->Write(Wide(path), row.format, track), TrackConvTask::DONE);
        // The same writer object must send the same series again. One that remembered the last
        // percent it had shown would leave out reports on the second run.
        EXPECT_EQ(percents, first);
        // Has to stop the test on failure, because back() on an empty vector is undefined.
        ASSERT_FALSE(first.empty());
        // A writer's own reports end below 100. The end of a whole batch is announced by the
        // saver, as the last test shows.
        EXPECT_LT(first.back(), 100);
    }
}

TEST(TrackSaver, SavesWithoutAMonitorAndCopiesTheTrackWhenQueued)
{
    const std::string folder = TestPaths::MakeTempDir();
    // Declared before the saver and so destroyed after it: the saver's event holds a callback that
    // refers to this log.
    FinishedLog finished(2);
    TrackSaver saver;
    saver.GetFinishedEvent().connect([&finished](int id) { finished(id); });
    Pim::Track track = TrackOf(10);
    const int gpx = saver.Save(Wide(folder + "/a.gpx"), TrackFormats::GpxXml(), track);
    // The write may not have begun yet, so points found in the GPX file below prove that the copy
    // was made inside Save().
    track.ClearPoints();  // the saver holds its own copy
    // Saves the track now empty, which counts as done and not as an error.
    const int log = saver.Save(Wide(folder + "/a.log"), TrackFormats::MagellanSd(), track);
    ASSERT_TRUE(finished.Wait());
    TrackConvTask task;
    ASSERT_TRUE(saver.GetStatus(gpx, task));
    EXPECT_EQ(task.status, TrackConvTask::DONE);
    EXPECT_EQ(task.type, TrackConvTask::SAVE);
    EXPECT_NE(TestFiles::Read(folder + "/a.gpx").find("<trkpt"), std::string::npos);
    ASSERT_TRUE(saver.GetStatus(log, task));
    EXPECT_EQ(task.status, TrackConvTask::DONE);
    EXPECT_FALSE(saver.IsSaveInProgress());
    std::vector<std::wstring> names;
    for (const TrackFormat& format : saver.GetAcceptableFormats())
        names.push_back(format.GetName());
    // The formats the saver offers without any writer registered by the caller, GPX first.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"GPX XML", L"Magellan SD"}));
}

TEST(TrackSaver, ASaveCancelledThroughTheMonitorKeepsTheOldFile)
{
    const std::string path = TestPaths::MakeTempDir() + "/a.gpx";
    const std::string old = "the user's old file";
    TestFiles::Write(path, old);
    // Made with -1, this log refuses to go on, which is what cancels the save.
    ProgressLog progress(-1);
    FinishedLog finished(1);
    TrackSaver saver;
    // The result has to be handed back: it travels through the event to the writer, which stops on
    // false.
    saver.GetProgressEvent().connect([&progress](const std::wstring& shown, double percent) {
        return progress(shown, percent);
    });
    saver.GetFinishedEvent().connect([&finished](int id) { finished(id); });
    const int id = saver.Save(Wide(path), TrackFormats::GpxXml(), TrackOf(1000));
    ASSERT_TRUE(finished.Wait());
    TrackConvTask task;
    ASSERT_TRUE(saver.GetStatus(id, task));
    EXPECT_EQ(task.status, TrackConvTask::CANCELLED);
    // The cancelled save went through the saver's thread, yet the file is as untouched as after a
    // direct write.
    EXPECT_EQ(TestFiles::Read(path), old);
}

TEST(TrackSaver, FormatsWithoutAWriterAndAMonitoredBatch)
{
    Latch go;
    // Waits until all three saves are queued, so that the share of the first one is worked out
    // against a batch of three. It then reports half of its own work.
    FakeWriter writer([&go](FakeWriter& w, const std::wstring& path, const Pim::Track&) {
        go.Wait();
        return w.Report(path, 50) ? TrackConvTask::DONE : TrackConvTask::CANCELLED;
    });
    ProgressLog progress;
    FinishedLog finished(3);
    TrackSaver saver;
    // The saver is given a pointer, and the writer, declared earlier, outlives it.
    saver.RegisterWriter(&writer);
    saver.GetProgressEvent().connect(
        [&progress](const std::wstring& path, double percent) { return progress(path, percent); });
    saver.GetFinishedEvent().connect([&finished](int id) { finished(id); });
    const Pim::Track track = TrackOf(1);
    const int first =
        saver.Save(L"/a/long/folder/name/to/show/whole/first.out", FakeWriter::Format(), track);
    // Neither this format nor the next has a writer. Both tasks still get an id and a finished
    // event.
    const int unnamed = saver.Save(L"b.out", TrackFormat(), track);
    const int unknown = saver.Save(L"c.out", TrackFormat(L"Unknown", L"*.*"), track);
    go.CountDown();
    ASSERT_TRUE(finished.Wait());
    // The two failures wait for their turn: they finish after the held save, in the order of
    // queueing.
    EXPECT_EQ(finished.Ids(), (std::vector<int>{first, unnamed, unknown}));
    // Half of the first of three tasks is 50 / 3 = 16.67, shown as 16 along with the full path.
    // Tasks without a writer report nothing, and the batch closes with an empty path and 101.
    EXPECT_EQ(progress.Calls(),
              (std::vector<std::pair<std::wstring, double>>{
                  {L"/a/long/folder/name/to/show/whole/first.out", 16}, {L"", 101}}));
    TrackConvTask task;
    ASSERT_TRUE(saver.GetStatus(unnamed, task));
    EXPECT_EQ(task.status, TrackConvTask::NO_FORMAT);
    ASSERT_TRUE(saver.GetStatus(unknown, task));
    EXPECT_EQ(task.status, TrackConvTask::NO_FORMAT);
}

}  // namespace
