#include "app/shell/startup/InstanceHandOver.h"

#include <QLocalSocket>

namespace InstanceHandOver {

bool Send(const std::wstring& serverName, const std::string& message, int connectMs)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdWString(serverName));
    if (!socket.waitForConnected(connectMs))
        return false;
    qint64 written = 0;
    while (written < static_cast<qint64>(message.size())) {
        const qint64 n = socket.write(message.data() + written, message.size() - written);
        if (n < 0)
            return false;
        written += n;
    }
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(5000))
            return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(5000);
    return true;
}

}  // namespace InstanceHandOver
