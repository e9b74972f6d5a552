// The real program's command line and identity: --help, --version and a refused option end
// before any window (with no display to open one on), and the version it reports is the one its
// version record carries. Its icon comes from the data folder.
#include <QIcon>
#include <QProcess>

#include <gtest/gtest.h>

#include "BrvVersion.h"
#include "app/shell/startup/ProgramIcon.h"
#include "core/Version.h"
#include "core/VersionRecord.h"

namespace {

// A bound on a hang: the program ends at once when it works.
const int kStartWaitMs = 60000;

struct Ran
{
    int code;
    QString out;
    QString err;
};

// Runs the program where no window can open: the X platform without a display.
Ran RunWithoutDisplay(const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    process.start(BRV_PROGRAM, args);
    EXPECT_TRUE(process.waitForFinished(kStartWaitMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

TEST(ProgramStart, HelpVersionAndRefusalEndWithoutAWindow)
{
    const Ran help = RunWithoutDisplay({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: Brenvolt [-sWIDTHxHEIGHT]")) << help.out.toStdString();
    EXPECT_EQ(help.err, "");

    const Ran version = RunWithoutDisplay({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "Brenvolt " BRV_VERSION "\n");

    const Ran refused = RunWithoutDisplay({"a.gpx", "--open", "b.gpx"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(refused.err.startsWith("Brenvolt: unknown option \"--open\"\n\nUsage:"))
        << refused.err.toStdString();
}

TEST(ProgramStart, VersionRecordIsTheProjectsVersion)
{
    Version recorded;
    ASSERT_TRUE(LoadFileVersion(QString(BRV_PROGRAM).toStdWString(), recorded));
    EXPECT_EQ(recorded.ToString(), QString(BRV_VERSION).toStdWString());
}

TEST(ProgramStart, ProgramIconHasItsSizesFromTheDataFolder)
{
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 48, 256})
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(48, 48)) && sizes.contains(QSize(256, 256)));
}
