// The real program told to end by SIGTERM while it writes a large file: the save completes, no
// temporary file is left, and the program ends as after a close.
#include <sys/stat.h>

#include <csignal>
#include <cstdio>

#include <filesystem>
#include <fstream>

#include <QProcess>

#include <gtest/gtest.h>

#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"
#include "testsupport/UiTest.h"

namespace fs = std::filesystem;

namespace {

// The real program starts and loads slowly in the sanitizer builds and on a busy machine. The
// waits on it are bounds on a hang: a wait whose condition holds ends at once.
const int kSignalWaitMs = 120000;
// Large enough that the save is still being written when the test polls the folder and sends the
// signal. The same number is the count of points expected in the saved file.
const int kPoints = 400000;

void WriteRide(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
           "<trk><name>Ride</name><trkseg>\n";
    char time[32];
    for (int i = 0; i < kPoints; ++i) {
        // One point a second, carried into minutes, hours and days: the last, i = 399999, gives
        // day 1 + 4 and 15:06:39, so the times rise over five days without a repeat.
        std::snprintf(time, sizeof(time), "2024-05-%02dT%02d:%02d:%02dZ", 1 + i / 86400,
                      i / 3600 % 24, i / 60 % 60, i % 60);
        out << "<trkpt lat=\"" << 48.0 + i * 1e-6 << "\" lon=\"" << 11.0 + i * 1e-6
            << "\"><ele>500</ele><time>" << time << "</time></trkpt>\n";
    }
    out << "</trkseg></trk></gpx>\n";
}

// Looks at the folder's direct entries, not below them. The test uses it twice: to learn that the
// save has begun, and to check that nothing is left after the exit.
bool HasTemporary(const std::string& folder)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".tmp")
            return true;
    }
    return false;
}

}  // namespace

TEST(ExitSignal, SigtermDuringASaveLetsItCompleteAndEndsTheProgram)
{
    const std::string base = TestPaths::MakeTempDir();
    for (const char* folder : {"/config", "/data", "/runtime", "/hook", "/out"})
        fs::create_directories(base + folder);
    chmod((base + "/runtime").c_str(), 0700);
    const std::string ride = base + "/ride.gpx";
    WriteRide(ride);
    const std::string saved = base + "/out/saved.gpx";

    // The destructor of QProcess kills a process that still runs, so a failed assertion below
    // leaves no program behind.
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(base + "/config"));
    env.insert("XDG_DATA_HOME", QString::fromStdString(base + "/data"));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(base + "/runtime"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("BRV_UI_CHECK", QString::fromStdString(base + "/hook"));
    program.setProcessEnvironment(env);
    program.start(BRV_PROGRAM, {"-s1000x700", QString::fromStdString(ride)});
    ASSERT_TRUE(program.waitForStarted(kSignalWaitMs));
    TestFiles::Write(base + "/hook/commands",
                     "wait-files 1\nselect ride.gpx\ncommand 32802\n"
                     "answer-file " +
                         saved + "\n");
    // A program that ends early satisfies the wait too, so a crash is reported at once by the next
    // assertion instead of after two minutes.
    ASSERT_TRUE(UiTest::WaitFor(
        [&] { return HasTemporary(base + "/out") || program.state() == QProcess::NotRunning; },
        kSignalWaitMs))
        << "the save never began";
    // The signal needs a live process: once it has ended, processId() is 0, and kill(0, SIGTERM)
    // would go to the test's own process group.
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().data();
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);

    ASSERT_TRUE(program.waitForFinished(kSignalWaitMs));
    // A process that SIGTERM kills outright is reported as CrashExit, so NormalExit with code 0
    // means that the program left through its own shutdown.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().data();
    EXPECT_FALSE(HasTemporary(base + "/out"));
    ASSERT_TRUE(fs::exists(saved));
    const std::string written = TestFiles::Read(saved);
    EXPECT_NE(written.find("</gpx>"), std::string::npos) << "a whole document";
    size_t points = 0;
    for (size_t at = written.find("<trkpt"); at != std::string::npos;
         at = written.find("<trkpt", at + 1))
        ++points;
    EXPECT_EQ(points, size_t(kPoints));
}
