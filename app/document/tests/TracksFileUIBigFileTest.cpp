// The file commands destroyed while a large file loads: the load is cancelled and joined at once.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/document/tests/TracksFileUIFixture.h"
#include "testsupport/CpuTime.h"
#include "testsupport/TestFiles.h"

namespace {

// A large recording like bench/make_big_gpx.py writes: 450,000 points, about 93 MB.
std::string BigGpx()
{
    std::string text =
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:gpxtpx=\""
        "http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">"
        "<trk><trkseg>\n";
    text.reserve(94000000);
    char line[256];
    for (int i = 0; i < 450000; ++i) {
        std::snprintf(line, sizeof line,
                      "      <trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.2f</ele>"
                      "<time>2024-05-%02dT%02d:%02d:%02dZ</time><extensions>"
                      "<gpxtpx:TrackPointExtension><gpxtpx:hr>%d</gpxtpx:hr>"
                      "</gpxtpx:TrackPointExtension></extensions></trkpt>\n",
                      48 + i * 1e-6, 11 + i * 1e-6, 500 + i % 100 * 0.5, 1 + i / 86400,
                      i / 3600 % 24, i / 60 % 60, i % 60, 100 + i % 50);
        text += line;
    }
    return text + "</trkseg></trk></gpx>\n";
}

}  // namespace

TEST_F(TracksFileUITest, DestroyedWhileABigFileLoadsItCancelsAndJoinsAtOnce)
{
    TestFiles::Write(m_dir + "big.gpx", BigGpx());
    m_files->GetQueue().OpenFile(Path("big.gpx"));
    m_files->GetQueue().Poll();
    ASSERT_EQ(m_files->GetQueue().GetState(), TrackOpenQueueImpl::BUSY);
    usleep(50000);
    m_files->GetQueue().Poll();
    EXPECT_EQ(m_files->GetQueue().GetQueueSize(), 1) << "the load ended before the test";
    const auto start = std::chrono::steady_clock::now();
    const long startCpu = ProcessCpuMs();
    m_files.reset();
    // A bound on a hang, not a speed figure: a load that ignores the cancel goes on for seconds
    // of work, which a loaded machine does not shorten; the clock only has to stay far from it.
    EXPECT_LT(ProcessCpuMs() - startCpu, 1000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    std::vector<int> files;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
    EXPECT_TRUE(files.empty());
}
