/*
 * Sets Qt's local sockets to abstract names and asks the kernel, through SO_PEERCRED, which user
 * is at the other end.
 */
#include "baseui/InstanceSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>

namespace InstanceSocket {

void Prepare(QLocalServer& server)
{
    server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
}

void Prepare(QLocalSocket& socket)
{
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
}

bool IsOwnUser(const QLocalSocket& socket)
{
    ucred peer{};
    socklen_t length = sizeof(peer);
    const int descriptor = static_cast<int>(socket.socketDescriptor());
    // A socket without a connection has descriptor -1; that and a failed query both count as a
    // foreign user.
    return descriptor >= 0 &&
           ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           peer.uid == ::geteuid();
}

}  // namespace InstanceSocket
