#pragma once

class QLocalServer;
class QLocalSocket;

// The local sockets through which copies of the program find each other. Their names live in
// the abstract namespace, so that a name fits whatever the runtime folder's length, and no file
// is left behind by a copy that crashed. Anyone on the machine may reach such a name: each side
// talks only to a peer of its own user.
namespace InstanceSocket {

// Before listen or connectToServer.
void Prepare(QLocalServer& server);
void Prepare(QLocalSocket& socket);
// The connected peer runs as this process's user.
bool IsOwnUser(const QLocalSocket& socket);

}  // namespace InstanceSocket
