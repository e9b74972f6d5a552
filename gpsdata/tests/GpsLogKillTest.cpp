// A process logging fixes is killed with SIGKILL at moments spread over its work; after each
// kill a new log must resume every fix the killed one had logged, in order (the fix it was
// writing when it died may or may not be there), and write its own after them.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "gpsdata/GpsLogBackup.h"
#include "gpsdata/tests/GpsLogFixes.h"
#include "testsupport/SettingsTestEnv.h"

using GpsLogFixes::Fix;
using GpsLogFixes::SamePlaceAndTime;

namespace {

const int kKills = 30;

// The fix of the whole run's n-th point: one a second, 10 m apart.
NmeaData NthFix(size_t n)
{
    return Fix(static_cast<double>(n), 10.0 * static_cast<double>(n));
}

bool WriteInt(int fd, int value)
{
    return ::write(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

bool ReadInt(int fd, int& value)
{
    return ::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

// In the child: logs the run's fixes from the first on, reporting the number logged after
// each and waiting for the parent's go before the next; ends when the parent is gone.
[[noreturn]] void LogUntilKilled(GpsLogFixes::LogBench& bench, size_t first, int report, int go)
{
    auto log = bench.MakeLog();
    int logged = 0;
    int answer = 0;
    for (;;) {
        bench.Feed(NthFix(first + logged));
        if (!WriteInt(report, ++logged) || !ReadInt(go, answer))
            _exit(1);
    }
}

class GpsLogKillTest : public SettingsTest
{
protected:
    // Forks a logger and kills it right after the go for the fix after the given count, so the
    // kill lands while that fix is being logged. Returns the count confirmed before the kill.
    int LogAndKill(size_t first, int count)
    {
        int report[2], go[2];
        if (::pipe(report) != 0 || ::pipe(go) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return 0;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            // Never go on to kill: a pid of -1 would signal every process of the user.
            ADD_FAILURE() << "fork: " << std::strerror(errno);
            return 0;
        }
        if (child == 0) {
            ::close(report[0]);
            ::close(go[1]);
            LogUntilKilled(m_bench, first, report[1], go[0]);
        }
        ::close(report[1]);
        ::close(go[0]);
        int logged = 0;
        while (logged < count && ReadInt(report[0], logged))
            WriteInt(go[1], 1);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ::close(report[0]);
        ::close(go[1]);
        return logged;
    }

    GpsLogFixes::LogBench m_bench;
};

}  // namespace

TEST_F(GpsLogKillTest, NewLogResumesEveryFixLoggedBeforeTheKill)
{
    size_t expected = 0;  // fixes the backup must hold, in run order
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        // From the first fix of a new file to past a growth of the file (500 records).
        const int count = 1 + kill * 37 % 173;
        const int confirmed = LogAndKill(expected, count);
        ASSERT_EQ(confirmed, count);

        auto log = m_bench.MakeLog();
        ASSERT_TRUE(log->Resume());
        GpsPoints points = log->GetGpsPoints();
        ASSERT_GE(points.size(), expected + confirmed);
        ASSERT_LE(points.size(), expected + confirmed + 1);  // plus perhaps the one in flight
        for (size_t i = 0; i < points.size(); ++i)
            ASSERT_TRUE(SamePlaceAndTime(points[i], NthFix(i))) << "point " << i;

        expected = points.size();
        m_bench.Feed(NthFix(expected));  // this log's own fix goes after them
        ++expected;
        ASSERT_TRUE(log->Resume());
        ASSERT_EQ(log->GetGpsPoints().size(), expected);
    }
    EXPECT_GT(m_bench.BackupSize(), GpsLogBackup::GROW_STEP);
}
