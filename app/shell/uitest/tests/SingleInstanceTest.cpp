// Two copies of the program: this test holds the first copy's side in process and starts the
// real program as the second (or as a first that crashes), with a runtime folder of its own.
#include "app/shell/startup/SingleInstance.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include <atomic>
#include <thread>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/shell/shared/AppConstants.h"
#include "baseui/InstanceSocket.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"
#include "testsupport/UiTest.h"

namespace {

// The real program starts slowly in the sanitizer builds and on a busy machine. The waits on it
// are bounds on a hang: a wait whose condition holds ends at once.
const int kProgramWaitMs = 60000;

const char kSmallGpx[] =
    "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"test\" "
    "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
    "<trkpt lat=\"48.1\" lon=\"11.5\"><time>2020-05-01T10:00:00Z</time></trkpt>"
    "<trkpt lat=\"48.1001\" lon=\"11.5001\"><time>2020-05-01T10:00:01Z</time></trkpt>"
    "</trkseg></trk></gpx>";

}  // namespace

class SingleInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_runtime = TestPaths::MakeTempDir();
        chmod(m_runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        m_config = TestPaths::MakeTempDir();
        m_cwd = TestPaths::MakeTempDir();
    }

    // The program's own copy, as the real program names it.
    std::unique_ptr<SingleInstance> First()
    {
        const QString program = QFileInfo(BRV_PROGRAM).canonicalFilePath();
        return std::make_unique<SingleInstance>(AppConstants::kWindowClass, program.toStdWString());
    }

    QProcess* Launch(const QStringList& args)
    {
        auto* process = new QProcess(qApp);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_runtime));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(m_config));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(QString::fromStdString(m_cwd));
        process->start(BRV_PROGRAM, args);
        EXPECT_TRUE(process->waitForStarted(kProgramWaitMs));
        return process;
    }

    // Runs a second copy to its end while this one's event loop turns; its exit code.
    int RunSecond(const QStringList& args)
    {
        QProcess* process = Launch(args);
        EXPECT_TRUE(UiTest::WaitFor([&] { return process->state() == QProcess::NotRunning; },
                                    kProgramWaitMs));
        const int code = process->exitCode();
        m_stderr = process->readAllStandardError().toStdString();
        delete process;
        return code;
    }

    // Sends raw bytes to the first copy's server from a thread of its own, while this one's
    // event loop lets the server read.
    void SendRaw(const std::wstring& server, const QByteArray& bytes)
    {
        std::atomic<bool> done{false};
        std::thread sender([&] {
            QLocalSocket socket;
            InstanceSocket::Prepare(socket);
            socket.connectToServer(QString::fromStdWString(server));
            if (socket.waitForConnected(2000)) {
                socket.write(bytes);
                while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
                }
                socket.disconnectFromServer();
                if (socket.state() != QLocalSocket::UnconnectedState)
                    socket.waitForDisconnected(5000);
            }
            done = true;
        });
        EXPECT_TRUE(UiTest::WaitFor([&] { return done.load(); }));
        sender.join();
        QTest::qWait(50);
    }

    std::string m_runtime;
    std::string m_config;
    std::string m_cwd;
    std::string m_stderr;
};

TEST_F(SingleInstanceTest, ASecondStartHandsItsFilesOverInOrderAndAbsolute)
{
    std::unique_ptr<SingleInstance> first = First();
    ASSERT_EQ(first->Check({}, 0), SingleInstance::FIRST);
    // Names that arrive during start-up are kept for the start message.
    EXPECT_EQ(RunSecond({"-s800x600", "b.gpx", "/abs/a.gpx", "", "sub/../c d.nmea"}), 0);
    // The second copy may end before this one's loop has read what it sent.
    ASSERT_TRUE(UiTest::WaitFor([&] { return first->HasKept(); }));
    std::vector<std::wstring> opened;
    int forwards = 0;
    first->StartDelivering([&](const std::wstring& path) { opened.push_back(path); },
                           [&] { ++forwards; });
    const std::wstring cwd = String::Utf8ToWide(m_cwd);
    EXPECT_EQ(opened,
              (std::vector<std::wstring>{cwd + L"/b.gpx", L"/abs/a.gpx", cwd + L"/c d.nmea"}));
    EXPECT_EQ(forwards, 1);
    EXPECT_TRUE(TestFiles::ListFolder(m_config + "/").empty())
        << "the second copy wrote no setting: " << TestFiles::ListFolder(m_config + "/");

    // Later: delivered as they come; no files only brings the window forward.
    opened.clear();
    EXPECT_EQ(RunSecond({"/x/e.gpx"}), 0);
    EXPECT_TRUE(UiTest::WaitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"/x/e.gpx"}));
    opened.clear();
    EXPECT_EQ(RunSecond({}), 0);
    EXPECT_TRUE(UiTest::WaitFor([&] { return forwards == 3; }));
    EXPECT_TRUE(opened.empty());
}

TEST_F(SingleInstanceTest, EmptyOversizedAndBrokenMessagesAreIgnored)
{
    std::unique_ptr<SingleInstance> first = First();
    ASSERT_EQ(first->Check({}, 0), SingleInstance::FIRST);
    std::vector<std::wstring> opened;
    int forwards = 0;
    first->StartDelivering([&](const std::wstring& path) { opened.push_back(path); },
                           [&] { ++forwards; });
    const std::wstring server = first->GetServerName();
    SendRaw(server, '/' + QByteArray(1024 * 1024 + 10, 'a') + '\n');
    SendRaw(server, QByteArray("/a.gpx\n/\xFF\xFE.gpx\n"));
    SendRaw(server, QByteArray("relative.gpx\n"));
    SendRaw(server, QByteArray("\n\n"));
    SendRaw(server, QByteArray("/cut.gpx\n/la"));
    SendRaw(server, QByteArray("/last.gpx\n"));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"/cut.gpx", L"/last.gpx"}));
    EXPECT_EQ(forwards, 4) << "all but the oversized and the broken message";
}

TEST_F(SingleInstanceTest, AStartWhileTheFirstIsNotListeningYetWaitsForIt)
{
    std::unique_ptr<SingleInstance> first = First();
    QLockFile lock(QString::fromStdWString(first->GetLockPath()));
    ASSERT_TRUE(lock.tryLock(0));
    QProcess* second = Launch({"/x/late.gpx"});
    QThread::msleep(1000);
    // The first copy's server comes up a second late.
    QLocalServer server;
    InstanceSocket::Prepare(server);
    ASSERT_TRUE(server.listen(QString::fromStdWString(first->GetServerName())));
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QLocalSocket* socket = server.nextPendingConnection();
    QByteArray received;
    while (socket->state() == QLocalSocket::ConnectedState && socket->waitForReadyRead(5000))
        received += socket->readAll();
    received += socket->readAll();
    EXPECT_EQ(received, "/x/late.gpx\n");
    EXPECT_TRUE(
        UiTest::WaitFor([&] { return second->state() == QProcess::NotRunning; }, kProgramWaitMs));
    EXPECT_EQ(second->exitCode(), 0);
}

TEST_F(SingleInstanceTest, ACrashedFirstBlocksNothing)
{
    QProcess* crashed = Launch({});
    std::unique_ptr<SingleInstance> first = First();
    // Killed only once the lock names its owner: a copy killed between making the file and
    // writing it leaves a lock that counts as held until it is old.
    ASSERT_TRUE(UiTest::WaitFor(
        [&] { return QFileInfo(QString::fromStdWString(first->GetLockPath())).size() > 0; },
        kProgramWaitMs));
    crashed->kill();
    crashed->waitForFinished();
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdWString(first->GetLockPath())));
    EXPECT_EQ(first->Check({}, 5000), SingleInstance::FIRST);
    EXPECT_TRUE(first->IsListening());
}

TEST_F(SingleInstanceTest, AHeldLockWithoutAListenerFailsAfterTheWaitWithAMessage)
{
    std::unique_ptr<SingleInstance> first = First();
    QLockFile lock(QString::fromStdWString(first->GetLockPath()));
    ASSERT_TRUE(lock.tryLock(0));
    // A lock file untouched for 30 s counts as stale, and a second copy that starts slowly on a
    // busy machine would then take it over and stay: keep it fresh, as a live owner's would be.
    const std::string lockPath = String::WideToUtf8(first->GetLockPath());
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, [&] { utimes(lockPath.c_str(), nullptr); });
    refresh.start(1000);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(RunSecond({"/x/lost.gpx"}), 1);
    EXPECT_GE(elapsed.elapsed(), 4500);
    EXPECT_NE(m_stderr.find("Brenvolt"), std::string::npos) << m_stderr;
}

// The runtime folder decides nothing but which copies meet: one of 200 characters, or one named
// relative to the current folder, still lets the first copy start and take a second start's
// files; SIGTERM then ends it as a close.
TEST_F(SingleInstanceTest, LongAndRelativeRuntimeFoldersStillMeet)
{
    const std::string longFolder = m_runtime + "/" + std::string(200 - m_runtime.size() - 1, 'r');
    std::filesystem::create_directories(m_cwd + "/rel/run");
    for (const auto& runtime : {std::make_pair(longFolder, longFolder),
                                std::make_pair(std::string("rel/run"), m_cwd + "/rel/run")}) {
        SCOPED_TRACE(runtime.first);
        std::filesystem::create_directories(runtime.second);
        chmod(runtime.second.c_str(), 0700);
        m_runtime = runtime.first;
        QProcess* first = Launch({});
        ASSERT_TRUE(UiTest::WaitFor(
            [&] {
                for (const auto& entry : std::filesystem::directory_iterator(runtime.second)) {
                    if (entry.path().extension() == ".lock" && entry.file_size() > 0)
                        return true;
                }
                return first->state() == QProcess::NotRunning;
            },
            kProgramWaitMs));
        ASSERT_EQ(first->state(), QProcess::Running) << first->readAllStandardError().data();
        // A file that opens: what a refusal box does to the close is not this test's matter.
        TestFiles::Write(m_cwd + "/a.gpx", kSmallGpx);
        EXPECT_EQ(RunSecond({"a.gpx"}), 0) << m_stderr;
        first->terminate();
        EXPECT_TRUE(first->waitForFinished(kProgramWaitMs));
        EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first->exitCode(), 0);
        delete first;
    }
}

// A name held by a program of another user is no copy of ours: the start runs alone at once
// rather than wait for it or hand it the files.
TEST_F(SingleInstanceTest, ANameTakenByAnotherUserLeavesThisCopyAlone)
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody)
        GTEST_SKIP() << "needs root, to listen as the user nobody";
    std::unique_ptr<SingleInstance> first = First();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t stranger = fork();
    if (stranger == 0) {
        char listening = 0;
        QLocalServer server;  // listens until the process ends
        InstanceSocket::Prepare(server);
        if (setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0)
            listening = server.listen(QString::fromStdWString(first->GetServerName())) ? 1 : 0;
        [[maybe_unused]] const ssize_t n = write(ready[1], &listening, 1);
        pause();
        _exit(0);
    }
    char listening = 0;
    ASSERT_EQ(read(ready[0], &listening, 1), 1);
    ASSERT_EQ(listening, 1);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(first->Check({L"/x/secret.gpx"}, 5000), SingleInstance::ALONE);
    EXPECT_LT(elapsed.elapsed(), 4500) << "no wait for a copy that is not ours";
    EXPECT_FALSE(first->GetProblem().empty());
    kill(stranger, SIGKILL);
    waitpid(stranger, nullptr, 0);
}
