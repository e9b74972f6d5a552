#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>

#include <QObject>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One running copy of the program per executable path, user and runtime folder: the first start
// holds a lock file in the user's runtime folder and, from that moment, listens on the local
// server that MfcHelper::GetInstanceServerName names. A later start hands its files over and
// ends. A copy that cannot listen at all (or finds no lock file where it may write one and
// no copy listening) runs alone: a second start then runs too, rather than none.
//
// The first copy keeps the names it receives until its start message lets them through
// (StartDelivering), so that a second start during its start-up loses nothing. A message is
// read by the bytes received until the sender disconnects; one over 1 MiB, one that is not
// UTF-8 and its empty lines are dropped (InstanceMessage). Every message, an empty one too,
// brings the window forward. The lock and the server end at AppExit::Exiting, or with the
// object. GUI thread only.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum Result
    {
        FIRST,        // this is the first copy: the lock is held and the server listens
        HANDED_OVER,  // a running copy took the files; this one ends
        FAILED,       // another copy holds the lock or the name but took no files in the wait
        ALONE         // no server could listen: this copy runs without one (GetProblem says why)
    };

    typedef boost::function<void(const std::wstring&)> OpenHandler;
    typedef boost::function<void()> ForwardHandler;

    SingleInstance(const std::wstring& className, const std::wstring& programPath);
    ~SingleInstance() override;

    // The program's own copy, released at AppExit::Exiting.
    static SingleInstance& Get();

    // Takes the lock, or hands the files (made absolute against the current folder) to the
    // running copy; keeps trying both for waitMs before it fails.
    Result Check(const std::vector<std::wstring>& files, int waitMs = 5000);
    // From now on received names go to open, in order, those kept so far first.
    void StartDelivering(OpenHandler open, ForwardHandler forward);
    // Ends the server and frees the lock.
    void Release();

    bool IsListening() const;
    // Why the copy runs alone.
    const std::wstring& GetProblem() const { return m_problem; }
    // True when a message came before StartDelivering and waits for it.
    bool HasKept() const { return m_forwardKept; }
    const std::wstring& GetServerName() const { return m_serverName; }
    std::wstring GetLockPath() const;

private:
    enum Attempt
    {
        LISTENING,
        TAKEN,  // another copy holds the lock or the name
        CANNOT_LISTEN
    };

    Attempt TryLockAndListen();
    void OnConnection(QLocalSocket* socket);
    void OnNewConnection();
    void OnMessage(const std::string& bytes);

    std::wstring m_serverName;
    std::wstring m_problem;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    std::vector<std::wstring> m_kept;
    bool m_forwardKept = false;
    OpenHandler m_open;
    ForwardHandler m_forward;
    boost::signals2::scoped_connection m_exitConnection;
};
