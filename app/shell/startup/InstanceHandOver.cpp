/*
 * Works in blocking steps, so it needs no running event loop: connect, check the other side's
 * user, write, drain, close.
 */
#include "app/shell/startup/InstanceHandOver.h"

#include <QLocalSocket>

#include "baseui/InstanceSocket.h"

namespace InstanceHandOver {

Result Send(const std::wstring& serverName, const std::string& message, int connectMs)
{
    QLocalSocket socket;
    InstanceSocket::Prepare(socket);
    socket.connectToServer(QString::fromStdWString(serverName));
    if (!socket.waitForConnected(connectMs))
        return NO_ANSWER;
    // File names go to no other user's program that took the name.
    if (!InstanceSocket::IsOwnUser(socket))
        return STRANGER;
    qint64 written = 0;
    while (written < static_cast<qint64>(message.size())) {
        const qint64 n = socket.write(message.data() + written, message.size() - written);
        if (n < 0)
            return NO_ANSWER;
        written += n;
    }
    // write() only queues the bytes. Each wait has its own 5 s limit, so a slow reader that keeps
    // taking bytes is not cut off.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(5000))
            return NO_ANSWER;
    }
    socket.disconnectFromServer();
    // waitForDisconnected is valid only while the socket is still closing.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(5000);
    return SENT;
}

}  // namespace InstanceHandOver
