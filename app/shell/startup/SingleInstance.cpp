/*
 * Decides at start whether this process becomes the running copy, hands its files to one, or goes
 * on without a server. Check repeats TryLockAndListen and, while the name is taken,
 * InstanceHandOver::Send, until one settles the matter or the wait is over. In the first copy each
 * connection then runs from OnNewConnection through OnConnection, which gathers the bytes, to
 * OnMessage, which opens the files or keeps them until StartDelivering. Release undoes the lock
 * and the server and may run more than once.
 */
#include "app/shell/startup/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include "app/shell/shared/AppConstants.h"
#include "app/shell/startup/InstanceHandOver.h"
#include "app/shell/startup/InstanceMessage.h"
#include "baseui/HandlerGuard.h"
#include "baseui/InstanceSocket.h"
#include "baseui/MfcHelper.h"
#include "core/AppExit.h"
#include "core/Dir.h"
#include "core/Singleton.h"

namespace {

// A sender that neither finishes nor disconnects is dropped after this.
const int kMessageTimeoutMs = 10000;
const int kConnectMs = 300;
// The pause sets the pace of the rounds in Check: with the default wait of 5000 ms there are about
// fifty at most, fewer when connecting takes time too.
const int kRetryMs = 100;

struct ProgramInstance
{
    SingleInstance instance{AppConstants::kWindowClass, Dir::GetAppFilePath()};
};

}  // namespace

SingleInstance::SingleInstance(const std::wstring& className, const std::wstring& programPath)
    : m_serverName(MfcHelper::GetInstanceServerName(className, programPath))
{
    // m_exitConnection is a scoped connection, so the captured this is not called after the object
    // is gone.
    m_exitConnection = AppExit::GetSignal().connect([this](int stage) {
        if (stage == AppExit::Exiting)
            Release();
    });
}

SingleInstance::~SingleInstance()
{
    Release();
}

SingleInstance& SingleInstance::Get()
{
    return Singleton<ProgramInstance>::Instance().instance;
}

std::wstring SingleInstance::GetLockPath() const
{
    return MfcHelper::GetRuntimeFolder() + L"/" + m_serverName + L".lock";
}

bool SingleInstance::IsListening() const
{
    return m_server && m_server->isListening();
}

// The time is tested only after a full round, so even waitMs = 0 tries the lock and the hand-over
// once. Retrying covers a holder of the lock that does not listen yet, and one that is just ending
// and frees the name for this copy.
SingleInstance::Result SingleInstance::Check(const std::vector<std::wstring>& files, int waitMs)
{
    const std::string message = InstanceMessage::Encode(files, QDir::currentPath().toStdWString());
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        const Attempt attempt = TryLockAndListen();
        if (attempt == LISTENING)
            return FIRST;
        if (attempt == CANNOT_LISTEN)
            return ALONE;
        const InstanceHandOver::Result sent =
            InstanceHandOver::Send(m_serverName, message, kConnectMs);
        if (sent == InstanceHandOver::SENT)
            return HANDED_OVER;
        if (sent == InstanceHandOver::STRANGER) {
            m_problem = L"its name is taken by a program of another user";
            return ALONE;
        }
        if (elapsed.elapsed() >= waitMs)
            return FAILED;
        QThread::msleep(kRetryMs);
    }
}

// The QLockFile object outlives a failed attempt and is tried again in the next round; tryLock(0)
// does not block, as the waiting is done in Check.
SingleInstance::Attempt SingleInstance::TryLockAndListen()
{
    if (!m_lock)
        m_lock = std::make_unique<QLockFile>(QString::fromStdWString(GetLockPath()));
    // A lock file that cannot be written (a read-only runtime folder) leaves the name alone to
    // tell the copies apart.
    if (!m_lock->isLocked() && !m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError)
        return TAKEN;
    m_server = new QLocalServer(this);
    InstanceSocket::Prepare(*m_server);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    if (m_server->listen(QString::fromStdWString(m_serverName)))
        return LISTENING;
    // Without a server the lock would make later starts fail; let them run on their own.
    const bool taken = m_server->serverError() == QAbstractSocket::AddressInUseError;
    // The error text has to be copied before the server that holds it is deleted.
    m_problem = m_server->errorString().toStdWString();
    delete m_server;
    m_server = nullptr;
    if (m_lock->isLocked())
        m_lock->unlock();
    // A name in use counts as TAKEN even though this copy had the lock a moment ago, so Check goes
    // on to offer its files to whoever listens.
    return taken ? TAKEN : CANNOT_LISTEN;
}

void SingleInstance::OnNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied until it gives
    // null.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (InstanceSocket::IsOwnUser(*socket)) {
            OnConnection(socket);
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }
}

void SingleInstance::OnConnection(QLocalSocket* socket)
{
    struct Incoming
    {
        std::string bytes;
        bool dropped = false;  // too long, or the sender stalled
        bool done = false;
    };
    // The three lambdas share this state, which lives as long as the last of them.
    auto incoming = std::make_shared<Incoming>();
    const auto read = [socket, incoming] {
        const QByteArray bytes = socket->readAll();
        if (incoming->dropped)
            return;
        // A message of exactly kMaxBytes still passes; the limit is tested before appending, so
        // the buffer never grows past it.
        if (incoming->bytes.size() + bytes.size() > InstanceMessage::kMaxBytes) {
            // The flag is set before abort, because abort can emit disconnected at once and finish
            // must then find the message dropped.
            incoming->dropped = true;
            incoming->bytes.clear();
            socket->abort();
            return;
        }
        incoming->bytes.append(bytes.constData(), bytes.size());
    };
    const auto finish = [this, socket, incoming, read] {
        // finish can be reached both by the signal and by the direct call below; done makes the
        // message count once.
        if (incoming->done)
            return;
        // Takes the bytes that arrived together with the disconnect.
        read();
        incoming->done = true;
        // Deletion is deferred because this can run inside a signal of the same socket.
        socket->deleteLater();
        if (!incoming->dropped)
            OnMessage(incoming->bytes);
    };
    // As a child of the socket the timer dies with it. It is not restarted by arriving bytes, so
    // the limit holds for the whole message, not for a pause in it.
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, socket, [socket, incoming] {
        incoming->dropped = true;
        socket->abort();
    });
    timeout->start(kMessageTimeoutMs);
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, this, finish);
    // A sender that was quick enough to disconnect before the signals were connected will not emit
    // disconnected again, so its message is finished here.
    if (socket->state() != QLocalSocket::ConnectedState)
        finish();
}

void SingleInstance::OnMessage(const std::string& bytes)
{
    std::vector<std::wstring> files;
    if (!InstanceMessage::Decode(bytes, files))
        return;
    if (!m_open) {
        // Set even when the message names no files, so that a plain second start still brings the
        // window forward later.
        m_forwardKept = true;
        m_kept.insert(m_kept.end(), files.begin(), files.end());
        return;
    }
    HandlerGuard::Run([&] {
        if (m_forward)
            m_forward();
        for (const std::wstring& file : files)
            m_open(file);
    });
}

void SingleInstance::StartDelivering(OpenHandler open, ForwardHandler forward)
{
    m_open = std::move(open);
    m_forward = std::move(forward);
    std::vector<std::wstring> kept;
    // The kept names and the flag are taken out before any handler runs, so a message that arrives
    // during a handler goes straight to m_open and nothing is delivered twice.
    kept.swap(m_kept);
    const bool forwardKept = m_forwardKept;
    m_forwardKept = false;
    HandlerGuard::Run([&] {
        if (forwardKept && m_forward)
            m_forward();
        for (const std::wstring& file : kept)
            m_open(file);
    });
}

void SingleInstance::Release()
{
    // The server goes before the lock: a new copy that gets the lock should not find the name
    // still in use.
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
}
